// Robots and joint data for the fuzz checks of libVandra, shared by the checks of newton_euler
// and those of the joint-space terms, forward dynamics and kinematics.
#ifndef ZRL_FUZZ_ROBOT_FIXTURES_H
#define ZRL_FUZZ_ROBOT_FIXTURES_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "vandra.h"

namespace zrl_fuzz {

constexpr int kMaxLinks = 40;

std::unique_ptr<double[]> heap_values(FuzzInput& in, std::size_t count, bool moderate = false);
// Equal bits, or both NaN.
bool same_vect_result(const Vect& a, const Vect& b);
bool is_zero_vect(const Vect& v);
// The records' bytes are equal outside [begin1, begin1 + size1) and [begin2, begin2 + size2).
bool same_outside(const Link& a, const Link& b, std::size_t begin1, std::size_t size1,
                  std::size_t begin2, std::size_t size2);
// A DH convention: mostly 0 or 1, sometimes any other value.
std::int32_t convention(FuzzInput& in);
// The 25 parameters of a link as a caller may write them; moderate values and a whole joint type
// when moderate.
std::unique_ptr<double[]> link_parameters(FuzzInput& in, bool moderate);

// A robot built the way the dynamics command builds one, released on destruction.
class OwnedRobot {
  public:
    OwnedRobot(FuzzInput& in, std::int32_t n, bool moderate, std::int32_t dh);
    // A copy with blocks of its own, frames and state included.
    explicit OwnedRobot(const Robot& original) {
        const std::int32_t n = original.n_links;
        std::vector<Link> records(original.links, original.links + (n > 0 ? n : 0));
        for (Link& L : records) {
            L.r = duplicate(L.r, 1);
            L.I = duplicate(L.I, 9);
            L.Tc = duplicate(L.Tc, 2);
        }
        robot_ =
            create_robot(n > 0 ? records.data() : nullptr, n, original.gravity, original.dh_type);
    }
    ~OwnedRobot() { free_robot(robot_); }
    OwnedRobot(const OwnedRobot&) = delete;
    OwnedRobot& operator=(const OwnedRobot&) = delete;

    Robot* get() { return &robot_; }
    Link& link(std::int32_t i) { return robot_.links[i]; }

    static double value(FuzzInput& in, bool moderate) {
        return moderate ? in.moderate() : in.value();
    }

  private:
    template <class T>
    static T* duplicate(const T* block, std::size_t count) {
        if (block == nullptr) {
            return nullptr;
        }
        T* copy = static_cast<T*>(std::malloc(count * sizeof(T)));
        std::memcpy(copy, block, count * sizeof(T));
        return copy;
    }

    Robot robot_;
};

// The frames of one sample: rot_mat with the joint coordinate for revolute and prismatic links;
// a locked link keeps the frame of its constructor or gets a fixed one.
void place(FuzzInput& in, OwnedRobot& robot, std::int32_t n, bool moderate);
// Overwrites the state newton_euler computes, which it must not read before writing.
void scramble_state(FuzzInput& in, OwnedRobot& robot, std::int32_t n);

// Joint data of n joints laid out with a stride: entry i at base[i * stride] of a heap block of
// exactly the entries a call may touch.
struct Strided {
    Strided(std::int32_t n, std::int32_t stride)
        : step(stride),
          size(n > 0 ? static_cast<std::size_t>(n - 1) * std::abs(stride) + 1 : 0),
          block(new double[size > 0 ? size : 1]),
          first(stride < 0 ? static_cast<std::size_t>(n - 1) * -stride : 0) {}

    double* base() { return block.get() + first; }
    double& at(std::int32_t i) { return base()[static_cast<std::ptrdiff_t>(i) * step]; }
    bool is_joint_entry(std::size_t k, std::int32_t n) const {
        for (std::int32_t i = 0; i < n; ++i) {
            if (static_cast<std::ptrdiff_t>(first) + static_cast<std::ptrdiff_t>(i) * step ==
                static_cast<std::ptrdiff_t>(k)) {
                return true;
            }
        }
        return false;
    }

    std::int32_t step;
    std::size_t size;
    std::unique_ptr<double[]> block;
    std::size_t first;
};

}  // namespace zrl_fuzz

#endif
