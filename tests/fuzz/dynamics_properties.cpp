// libVandra under arbitrary inputs: the vector operations, the link frame, the record
// constructors and destructors, newton_euler on robots of any size, convention and joint types,
// the joint-space terms, forward dynamics and kinematics of vandra_dynamics.h, every batch
// against its per-sample routine, and the printers. Every array the library is handed is a heap
// block of exactly the size the routine may use, so that AddressSanitizer reports any access past
// it.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "conversion_test_support.h"
#include "failing_malloc.h"
#include "fuzz_check.h"
#include "library_properties.h"
#include "link_frame.h"
#include "vandra.h"
#include "vandra_dynamics.h"

namespace zrl_fuzz {
namespace {

constexpr int kParameterCount = 25;  // entries 0 to 24 of a link parameter vector are read
constexpr int kMaxLinks = 40;
constexpr double kEps = 0x1p-52;

std::unique_ptr<Vect> heap_vect(FuzzInput& in) {
    return std::unique_ptr<Vect>(new Vect{in.value(), in.value(), in.value()});
}

std::unique_ptr<double[]> heap_values(FuzzInput& in, std::size_t count, bool moderate = false) {
    std::unique_ptr<double[]> values(new double[count]);
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = moderate ? in.moderate() : in.value();
    }
    return values;
}

bool same_vect(const Vect& a, const Vect& b) {
    return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.z, b.z);
}

bool same_vect_result(const Vect& a, const Vect& b) {
    return same_result(a.x, b.x) && same_result(a.y, b.y) && same_result(a.z, b.z);
}

bool is_zero_vect(const Vect& v) {
    return same_vect(v, Vect{0.0, 0.0, 0.0});
}

}  // namespace

// ---- Vector operations -------------------------------------------------------------------

void check_vector_operations(FuzzInput& in) {
    const std::unique_ptr<Vect> a = heap_vect(in);
    const std::unique_ptr<Vect> b = heap_vect(in);
    const std::unique_ptr<double[]> R = heap_values(in, 9);
    const double s = in.value();
    std::unique_ptr<Vect> r(new Vect{marker(1), marker(2), marker(3)});

    vect_cross(r.get(), a.get(), b.get());
    const Vect cross{a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                     a->x * b->y - a->y * b->x};
    ZRL_FUZZ_CHECK(same_vect_result(*r, cross), "vect_cross is not a x b");
    Vect swapped;
    vect_cross(&swapped, b.get(), a.get());
    ZRL_FUZZ_CHECK(same_value(swapped.x, -r->x) && same_value(swapped.y, -r->y) &&
                       same_value(swapped.z, -r->z),
                   "b x a is not -(a x b)");

    const double dot = vect_dot(a.get(), b.get());
    ZRL_FUZZ_CHECK(same_result(dot, (a->x * b->x + a->y * b->y) + a->z * b->z), "vect_dot order");
    ZRL_FUZZ_CHECK(same_result(dot, vect_dot(b.get(), a.get())), "vect_dot is not symmetric");

    vect_add(r.get(), a.get(), b.get());
    ZRL_FUZZ_CHECK(same_vect_result(*r, Vect{a->x + b->x, a->y + b->y, a->z + b->z}), "vect_add");
    Vect sum = *a;
    vect_add(&sum, &sum, b.get());  // accumulation in place
    ZRL_FUZZ_CHECK(same_vect(sum, *r), "vect_add in place differs");

    scal_mult(r.get(), a.get(), s);
    ZRL_FUZZ_CHECK(same_vect_result(*r, Vect{a->x * s, a->y * s, a->z * s}), "scal_mult");
    Vect scaled = *a;
    scal_mult(&scaled, &scaled, s);
    ZRL_FUZZ_CHECK(same_vect(scaled, *r), "scal_mult in place differs");

    const double* M = R.get();
    rot_vect_mult(r.get(), M, a.get());
    const Vect product{M[0] * a->x + M[3] * a->y + M[6] * a->z,
                       M[1] * a->x + M[4] * a->y + M[7] * a->z,
                       M[2] * a->x + M[5] * a->y + M[8] * a->z};
    ZRL_FUZZ_CHECK(same_vect_result(*r, product), "rot_vect_mult is not R v, column-major");
    Vect same;
    mat_vect_mult(&same, M, a.get());
    ZRL_FUZZ_CHECK(same_vect_result(same, product), "mat_vect_mult differs from rot_vect_mult");
    const double transposed[9] = {M[0], M[3], M[6], M[1], M[4], M[7], M[2], M[5], M[8]};
    Vect back;
    rot_trans_vect_mult(&back, M, a.get());
    rot_vect_mult(r.get(), transposed, a.get());
    ZRL_FUZZ_CHECK(same_vect_result(back, *r), "rot_trans_vect_mult is not R' v");
}

// ---- Link frame --------------------------------------------------------------------------

namespace {

std::int32_t convention(FuzzInput& in) {
    return in.flag() ? in.in_range(0, 1) : in.int32();
}

// The record's bytes outside [begin, begin + size) of each given range are equal.
bool same_outside(const Link& a, const Link& b, std::size_t begin1, std::size_t size1,
                  std::size_t begin2, std::size_t size2) {
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = 0; i < sizeof(Link); ++i) {
        const bool skipped =
            (i >= begin1 && i < begin1 + size1) || (i >= begin2 && i < begin2 + size2);
        if (!skipped && x[i] != y[i]) {
            return false;
        }
    }
    return true;
}

void check_frame_geometry(const Link& link, double theta, std::int32_t dh) {
    if (!std::isfinite(theta) || !std::isfinite(link.alpha)) {
        return;
    }
    zrl_test::Rot R;
    std::memcpy(R.data(), link.rot, sizeof link.rot);
    const zrl_test::Rot z = zrl_test::elementary('z', theta);
    const zrl_test::Rot x = zrl_test::elementary('x', link.alpha);
    const zrl_test::Rot model = dh == 0 ? zrl_test::multiply(z, x) : zrl_test::multiply(x, z);
    const double off = zrl_test::max_difference(R, model);
    ZRL_FUZZ_CHECK(off <= 4 * kEps, "rot_mat(theta %.17g, alpha %.17g, dh %d) %.3g off the model",
                   theta, link.alpha, dh, off);
}

}  // namespace

void check_link_frame(FuzzInput& in) {
    const std::unique_ptr<double[]> params = heap_values(in, kParameterCount);
    Link* link = create_link(params.get());
    ZRL_FUZZ_CHECK(link != nullptr, "create_link failed");
    const double theta = in.value();
    const double d = in.value();
    const std::int32_t dh = convention(in);
    const Link before = *link;

    watch_allocations(-1);
    rot_mat(link, theta, d, dh);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "rot_mat allocated memory");

    const std::size_t disp_at = offsetof(Link, disp);
    const std::size_t rot_at = offsetof(Link, rot);
    if (dh != 0 && dh != 1) {
        ZRL_FUZZ_CHECK(std::memcmp(&before, link, sizeof(Link)) == 0,
                       "rot_mat with convention %d wrote the record", dh);
        free_link(link);
        return;
    }
    ZRL_FUZZ_CHECK(same_outside(before, *link, disp_at, sizeof(Vect), rot_at, sizeof(Rot)),
                   "rot_mat wrote outside rot and disp");
    const double sa = std::sin(link->alpha);
    const double ca = std::cos(link->alpha);
    const Vect disp = dh == 0 ? Vect{link->a, d * sa, d * ca} : Vect{link->a, -d * sa, d * ca};
    ZRL_FUZZ_CHECK(same_vect_result(link->disp, disp), "rot_mat: disp of convention %d", dh);
    ZRL_FUZZ_CHECK(same_bits(link->rot[dh == 0 ? 2 : 6], 0.0), "rot_mat: the fixed zero");
    check_frame_geometry(*link, theta, dh);

    // The inline form with the sines and cosines given gives the same frame, to the bit.
    Link inline_form = before;
    vandra::set_link_frame(&inline_form, std::sin(theta), std::cos(theta), sa, ca, d, dh);
    bool same_frame = same_vect_result(inline_form.disp, link->disp);
    for (int k = 0; k < 9; ++k) {
        same_frame = same_frame && same_result(inline_form.rot[k], link->rot[k]);
    }
    ZRL_FUZZ_CHECK(same_frame, "set_link_frame differs from rot_mat");
    free_link(link);
}

// ---- Records -----------------------------------------------------------------------------

namespace {

// Truncation toward zero, saturated to the int32 range, NaN as 0.
std::int32_t truncated(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double t = std::trunc(v);
    if (t > 2147483647.0) {
        return INT32_MAX;
    }
    if (t < -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(t);
}

// Joint types as a caller may write them: the two valid ones, fractions, others, non-finite.
double joint_type_value(FuzzInput& in) {
    static const double kTypes[] = {0.0, 1.0, -0.0, 0.9, -0.5, 1.5, 2.0, -1.0, 3e9, -3e9};
    return in.flag() ? in.pick(kTypes) : in.value();
}

std::unique_ptr<double[]> link_parameters(FuzzInput& in, bool moderate) {
    std::unique_ptr<double[]> p = heap_values(in, kParameterCount, moderate);
    p[4] = moderate ? std::trunc(joint_type_value(in)) : joint_type_value(in);
    if (moderate && !std::isfinite(p[4])) {
        p[4] = 0.0;
    }
    return p;
}

void check_state_is_defined(const Link& L) {
    static const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZRL_FUZZ_CHECK(same_bits(L.rot, kIdentity, 9), "a new link's rot is not the identity");
    for (const Vect* v :
         {&L.disp, &L.ang_vel, &L.ang_acc, &L.lin_acc, &L.com_acc, &L.force, &L.moment}) {
        ZRL_FUZZ_CHECK(is_zero_vect(*v), "a new link's state is not zero");
    }
}

void check_described_link(const Link& L, const double* p) {
    ZRL_FUZZ_CHECK(same_bits(L.a, p[0]) && same_bits(L.alpha, p[1]) && same_bits(L.d, p[2]) &&
                       same_bits(L.theta, p[3]) && same_bits(L.q_offset, p[6]) &&
                       same_bits(L.m, p[7]),
                   "geometry or mass not taken from the parameters");
    ZRL_FUZZ_CHECK(L.joint_type == truncated(p[4]), "joint type %d from %.17g", L.joint_type, p[4]);
    ZRL_FUZZ_CHECK(L.aux == truncated(p[5]), "aux %d from %.17g", L.aux, p[5]);
    ZRL_FUZZ_CHECK(L.r && L.I && L.Tc, "a block is missing");
    ZRL_FUZZ_CHECK(same_vect(*L.r, Vect{p[8], p[9], p[10]}), "centre of mass");
    ZRL_FUZZ_CHECK(same_bits(L.I, p + 11, 9), "inertia");
    ZRL_FUZZ_CHECK(same_bits(L.Jm, p[20]) && same_bits(L.G, p[21]) && same_bits(L.Bm, p[22]),
                   "drive parameters");
    ZRL_FUZZ_CHECK(same_bits(L.Tc, p + 23, 2), "Coulomb friction");
    check_state_is_defined(L);
}

void check_default_link() {
    Link* L = cre_def_p_link();
    ZRL_FUZZ_CHECK(L != nullptr, "cre_def_p_link failed");
    for (double v : {L->alpha, L->a, L->d, L->theta, L->q_offset, L->m, L->Jm, L->G, L->Bm}) {
        ZRL_FUZZ_CHECK(same_bits(v, 0.0), "a default parameter is not +0");
    }
    ZRL_FUZZ_CHECK(L->joint_type == 0 && L->aux == 0, "default joint type or aux");
    ZRL_FUZZ_CHECK(!L->r && !L->I, "a default link has an r or I block");
    ZRL_FUZZ_CHECK(L->Tc && L->Tc[0] == 0.0 && L->Tc[1] == 0.0, "default Coulomb friction");
    check_state_is_defined(*L);
    free_link(L);
}

void check_robot_record(FuzzInput& in) {
    const std::int32_t n = in.in_range<std::int32_t>(-3, kMaxLinks);
    const std::int32_t count = n > 0 ? n : 0;
    std::vector<Link> records;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::unique_ptr<double[]> p = link_parameters(in, false);
        records.push_back(create_link_2(p.get()));
        check_described_link(records.back(), p.get());
    }
    std::unique_ptr<Vect> gravity = heap_vect(in);
    const Vect given = *gravity;
    const std::int32_t dh = in.int32();
    // An empty array of records is passed as a null pointer when there are none.
    Robot robot = create_robot(count ? records.data() : nullptr, n, gravity.get(), dh);
    *gravity = Vect{marker(1), marker(2), marker(3)};

    ZRL_FUZZ_CHECK(robot.n_links == count && robot.dh_type == dh, "robot header");
    ZRL_FUZZ_CHECK(
        robot.gravity && robot.gravity != gravity.get() && same_vect(*robot.gravity, given),
        "the robot's gravity is not its own copy");
    if (count == 0) {
        ZRL_FUZZ_CHECK(robot.links == nullptr, "a robot without links has a link array");
    } else {
        ZRL_FUZZ_CHECK(std::memcmp(robot.links, records.data(), count * sizeof(Link)) == 0,
                       "the records were not copied whole");
    }
    free_robot(robot);
}

// The blocks of a record made by create_link_2, which its owner releases.
void release_blocks(Link& L) {
    std::free(L.r);
    std::free(L.I);
    std::free(L.Tc);
}

// The allocation of index fail_at fails: nothing is left half-built, nothing leaks.
void check_allocation_failure(FuzzInput& in) {
    const int fail_at = in.in_range(0, 3);
    const std::unique_ptr<double[]> p = link_parameters(in, false);
    switch (in.in_range(0, 3)) {
        case 0: {  // the record, r, I, Tc
            watch_allocations(fail_at);
            Link* L = create_link(p.get());
            watch_allocations(-1);
            ZRL_FUZZ_CHECK(L == nullptr, "create_link: allocation %d failed, a link came back",
                           fail_at);
            break;
        }
        case 1: {  // the record, Tc
            watch_allocations(fail_at);
            Link* L = cre_def_p_link();
            watch_allocations(-1);
            ZRL_FUZZ_CHECK((L == nullptr) == (fail_at < 2), "cre_def_p_link, allocation %d failed",
                           fail_at);
            free_link(L);
            break;
        }
        case 2: {  // r, I, Tc
            watch_allocations(fail_at);
            Link L = create_link_2(p.get());
            watch_allocations(-1);
            if (fail_at < 3) {
                ZRL_FUZZ_CHECK(!L.r && !L.I && !L.Tc, "create_link_2 kept a block");
                print_full_Link(&L);  // every block printed as missing
            } else {
                check_described_link(L, p.get());
                release_blocks(L);
            }
            break;
        }
        default: {  // gravity, the link array
            const std::int32_t n = in.in_range<std::int32_t>(0, 5);
            std::vector<Link> records;
            for (std::int32_t i = 0; i < n; ++i) {
                records.push_back(create_link_2(p.get()));
            }
            const Vect gravity{in.value(), in.value(), in.value()};
            const std::int32_t dh = in.int32();
            watch_allocations(fail_at);
            Robot robot = create_robot(n ? records.data() : nullptr, n, &gravity, dh);
            watch_allocations(-1);
            const int needed = n > 0 ? 2 : 1;
            if (fail_at < needed) {
                ZRL_FUZZ_CHECK(
                    robot.n_links == 0 && !robot.gravity && robot.dh_type == dh && !robot.links,
                    "create_robot: allocation %d failed, robot not empty", fail_at);
                for (Link& L : records) {  // still the caller's
                    release_blocks(L);
                }
            } else {
                free_robot(robot);
            }
            break;
        }
    }
}

}  // namespace

void check_records(FuzzInput& in) {
    switch (in.in_range(0, 4)) {
        case 0: {
            const std::unique_ptr<double[]> p = link_parameters(in, false);
            Link* L = create_link(p.get());
            ZRL_FUZZ_CHECK(L != nullptr, "create_link failed");
            check_described_link(*L, p.get());
            free_link(L);
            break;
        }
        case 1:
            check_default_link();
            free_link(nullptr);
            break;
        case 2:
            check_allocation_failure(in);
            break;
        default:
            check_robot_record(in);
            break;
    }
}

// ---- Newton-Euler ------------------------------------------------------------------------

namespace {

// A robot built the way the dynamics command builds one, released on destruction.
class OwnedRobot {
  public:
    OwnedRobot(FuzzInput& in, std::int32_t n, bool moderate, std::int32_t dh) {
        std::vector<Link> records;
        for (std::int32_t i = 0; i < n; ++i) {
            records.push_back(create_link_2(link_parameters(in, moderate).get()));
        }
        const Vect gravity{value(in, moderate), value(in, moderate), value(in, moderate)};
        robot_ = create_robot(n ? records.data() : nullptr, n, &gravity, dh);
    }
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
void place(FuzzInput& in, OwnedRobot& robot, std::int32_t n, bool moderate) {
    const std::int32_t dh = robot.get()->dh_type;
    for (std::int32_t i = 0; i < n; ++i) {
        Link& L = robot.link(i);
        const double q = OwnedRobot::value(in, moderate);
        if (L.joint_type == 0) {
            rot_mat(&L, L.q_offset + q, L.d, dh);
        } else if (L.joint_type == 1) {
            rot_mat(&L, L.theta, q + L.q_offset, dh);
        } else if (in.flag()) {
            rot_mat(&L, L.theta, L.d, dh);
        }
    }
}

// Overwrites the state newton_euler computes, which it must not read before writing.
void scramble_state(FuzzInput& in, OwnedRobot& robot, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
        Link& L = robot.link(i);
        for (Vect* v : {&L.ang_vel, &L.ang_acc, &L.lin_acc, &L.com_acc, &L.force, &L.moment}) {
            *v = Vect{in.value(), marker(i), in.value()};
        }
    }
}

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

std::vector<double> run_strided(Robot* robot, Strided& tau, Strided& qd, Strided& qdd,
                                const double* fext, std::uint64_t tag) {
    for (std::size_t k = 0; k < tau.size; ++k) {
        tau.block[k] = marker(tag + k);
    }
    newton_euler(robot, tau.base(), qd.base(), qdd.base(), fext, tau.step);
    std::vector<double> out;
    const std::int32_t n = robot->n_links;
    for (std::int32_t i = 0; i < n; ++i) {
        out.push_back(tau.at(i));
    }
    // Only the joints' entries are written.
    for (std::size_t k = 0; k < tau.size; ++k) {
        if (!tau.is_joint_entry(k, n)) {
            ZRL_FUZZ_CHECK(same_bits(tau.block[k], marker(tag + k)), "entry %zu written", k);
        }
    }
    return out;
}

// A locked joint's force holds the drive terms only.
double drive_terms(const Link& L, double qd, double qdd) {
    const double G = L.G;
    double t = 0.0;
    t = qdd * ((G * G) * L.Jm) + t;
    t = qd * ((G * G) * L.Bm) + t;
    const double c_pos = qd > 0.0 ? L.Tc[0] : 0.0;
    const double c_neg = qd < 0.0 ? L.Tc[1] : 0.0;
    return (c_neg + c_pos) * std::fabs(G) + t;
}

// Nothing is read or written, not even the joint data: a robot built without links, or a
// record claiming a negative count.
void check_without_links(FuzzInput& in) {
    Vect gravity{1.0, 2.0, 3.0};
    const std::int32_t n = in.flag() ? 0 : in.in_range<std::int32_t>(INT32_MIN, -1);
    if (in.flag()) {
        Robot robot = create_robot(nullptr, n, &gravity, in.int32());
        newton_euler(&robot, nullptr, nullptr, nullptr, nullptr, in.int32());
        free_robot(robot);
    } else {
        Robot robot{n, &gravity, in.int32(), nullptr};
        newton_euler(&robot, nullptr, nullptr, nullptr, nullptr, in.int32());
    }
}

}  // namespace

void check_newton_euler(FuzzInput& in) {
    if (in.in_range(0, 15) == 0) {
        check_without_links(in);
        return;
    }
    const std::int32_t n = in.in_range<std::int32_t>(1, kMaxLinks);
    const bool moderate = in.flag();
    const std::int32_t dh = convention(in);
    OwnedRobot robot(in, n, moderate, dh);
    place(in, robot, n, moderate);

    std::int32_t stride = in.in_range<std::int32_t>(-4, 8);
    Strided tau(n, stride), qd(n, stride), qdd(n, stride);
    for (std::size_t k = 0; k < qd.size; ++k) {
        qd.block[k] = OwnedRobot::value(in, moderate);
        qdd.block[k] = OwnedRobot::value(in, moderate);
    }
    std::unique_ptr<double[]> fext;
    if (in.flag()) {
        fext = heap_values(in, 6, moderate);
    }

    watch_allocations(-1);
    const std::vector<double> first = run_strided(robot.get(), tau, qd, qdd, fext.get(), 0);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "newton_euler allocated memory");
    // Every joint's entry is written, and from this call's inputs alone.
    scramble_state(in, robot, n);
    const std::vector<double> second = run_strided(robot.get(), tau, qd, qdd, fext.get(), 1000);
    ZRL_FUZZ_CHECK(same_bits(first.data(), second.data(), n), "results depend on earlier state");

    // The same joint data with stride 1 give the same forces.
    Strided tau1(n, 1), qd1(n, 1), qdd1(n, 1);
    for (std::int32_t i = 0; i < n; ++i) {
        qd1.at(i) = qd.at(i);
        qdd1.at(i) = qdd.at(i);
    }
    const std::vector<double> unit = run_strided(robot.get(), tau1, qd1, qdd1, fext.get(), 2000);
    if (stride != 0) {
        ZRL_FUZZ_CHECK(same_bits(unit.data(), first.data(), n), "stride %d changes the result",
                       stride);
    } else {
        ZRL_FUZZ_CHECK(same_bits(unit[n - 1], first[0]), "stride 0: the last joint's force");
    }

    if (!fext) {  // no load and a zero load are the same
        const double zeros[6] = {0, 0, 0, 0, 0, 0};
        const std::vector<double> loaded = run_strided(robot.get(), tau1, qd1, qdd1, zeros, 3000);
        ZRL_FUZZ_CHECK(same_bits(loaded.data(), unit.data(), n), "null and zero loads differ");
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const Link& L = robot.link(i);
        if (L.joint_type != 0 && L.joint_type != 1) {
            ZRL_FUZZ_CHECK(same_result(unit[i], drive_terms(L, qd1.at(i), qdd1.at(i))),
                           "locked joint %d: %.17g is not its drive terms", i, unit[i]);
        }
    }
    if (moderate) {
        ZRL_FUZZ_CHECK(all_finite(unit.data(), n), "moderate inputs gave a non-finite force");
    }
}

// ---- Link frames, joint-space terms, forward dynamics and kinematics ----------------------

namespace {

constexpr std::int32_t kMaxSamples = 9;             // lane groups of 2 and 4 with every remainder
const std::size_t kStateAt = offsetof(Link, disp);  // frame and state fields, to the end

// A robot of 0 to kMaxLinks links; often one the vector lanes take (joint types 0 and 1 only),
// with frames set as rot_mat sets them and locked links' frames of their own.
std::unique_ptr<OwnedRobot> fuzzed_robot(FuzzInput& in, bool moderate, std::int32_t min_links) {
    const std::int32_t n = in.in_range<std::int32_t>(min_links, kMaxLinks);
    const std::int32_t dh = convention(in);
    std::unique_ptr<OwnedRobot> robot(new OwnedRobot(in, n, moderate, dh));
    if (in.flag()) {
        for (std::int32_t i = 0; i < n; ++i) {
            robot->link(i).joint_type = in.flag() ? 1 : 0;
        }
    }
    place(in, *robot, n, moderate);
    return robot;
}

bool is_locked(const Link& L) {
    return L.joint_type != 0 && L.joint_type != 1;
}

// The link records as bytes, to tell what a call changed.
std::vector<Link> records_of(OwnedRobot& robot) {
    const std::int32_t n = robot.get()->n_links;
    return std::vector<Link>(robot.get()->links, robot.get()->links + n);
}

bool descriptions_kept(OwnedRobot& robot, const std::vector<Link>& before) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (std::memcmp(&robot.link(i), &before[i], kStateAt) != 0) {
            return false;
        }
    }
    return true;
}

bool records_kept(OwnedRobot& robot, const std::vector<Link>& before) {
    return before.empty() ||
           std::memcmp(robot.get()->links, before.data(), before.size() * sizeof(Link)) == 0;
}

bool frames_finite(OwnedRobot& robot) {
    for (std::int32_t i = 0; i < robot.get()->n_links; ++i) {
        const Link& L = robot.link(i);
        if (!all_finite(L.rot, 9) || !all_finite(&L.disp.x, 3)) {
            return false;
        }
    }
    return true;
}

// A result block of exactly the doubles a call may write, each holding a marker of its own.
struct Marked {
    Marked(std::size_t count, std::uint64_t tag)
        : count(count), tag(tag), values(new double[count > 0 ? count : 1]) {
        for (std::size_t k = 0; k < (count > 0 ? count : 1); ++k) {
            values[k] = marker(tag + k);
        }
    }
    double* data() { return values.get(); }
    bool untouched(std::size_t k) const { return same_bits(values[k], marker(tag + k)); }

    std::size_t count;
    std::uint64_t tag;
    std::unique_ptr<double[]> values;
};

// A work area of vandra_workspace_size bytes, holding garbage that no call may depend on.
struct WorkArea {
    WorkArea(FuzzInput& in, std::int32_t n)
        : size(vandra_workspace_size(n)), bytes(new unsigned char[size > 0 ? size : 1]) {
        static const unsigned char kFills[] = {0x00, 0xff, 0x7f, 0xa5};
        std::memset(bytes.get(), in.pick(kFills), size > 0 ? size : 1);
    }
    void* get() { return bytes.get(); }

    std::size_t size;
    std::unique_ptr<unsigned char[]> bytes;
};

Strided strided_values(FuzzInput& in, std::int32_t n, std::int32_t stride, bool moderate) {
    Strided data(n, stride);
    for (std::size_t k = 0; k < data.size; ++k) {
        data.block[k] = OwnedRobot::value(in, moderate);
    }
    return data;
}

Strided unit_stride_copy(Strided& data, std::int32_t n) {
    Strided unit(n, 1);
    for (std::int32_t i = 0; i < n; ++i) {
        unit.at(i) = data.at(i);
    }
    return unit;
}

// A per-sample routine that writes joint entries with a stride: the joints' values, after
// checking that it allocated nothing and wrote nothing but joint entries.
template <class Call>
std::vector<double> strided_call(Strided& out, std::int32_t n, std::uint64_t tag, const char* name,
                                 Call call) {
    for (std::size_t k = 0; k < out.size; ++k) {
        out.block[k] = marker(tag + k);
    }
    watch_allocations(-1);
    call(out.base());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "%s allocated memory", name);
    for (std::size_t k = 0; k < out.size; ++k) {
        if (!out.is_joint_entry(k, n)) {
            ZRL_FUZZ_CHECK(same_bits(out.block[k], marker(tag + k)), "%s wrote entry %zu", name, k);
        }
    }
    std::vector<double> values;
    for (std::int32_t i = 0; i < n; ++i) {
        values.push_back(out.at(i));
    }
    return values;
}

bool all_written(const std::vector<double>& values, std::uint64_t tag, const Strided& out) {
    for (std::size_t k = 0; k < out.size; ++k) {
        if (out.is_joint_entry(k, static_cast<std::int32_t>(values.size())) &&
            same_bits(out.block[k], marker(tag + k))) {
            return false;
        }
    }
    return true;
}

// ---- Link frames

// The frames as vandra_set_frames documents them, through rot_mat.
void set_frames_by_rot_mat(OwnedRobot& robot, Strided& q) {
    const Robot& r = *robot.get();
    for (std::int32_t k = 0; k < r.n_links; ++k) {
        Link& L = robot.link(k);
        if (L.joint_type == 0) {
            rot_mat(&L, L.q_offset + q.at(k), L.d, r.dh_type);
        } else if (L.joint_type == 1) {
            rot_mat(&L, L.theta, q.at(k) + L.q_offset, r.dh_type);
        }
    }
}

bool same_frames(OwnedRobot& a, OwnedRobot& b) {
    for (std::int32_t k = 0; k < a.get()->n_links; ++k) {
        const Link& x = a.link(k);
        const Link& y = b.link(k);
        bool same = same_vect_result(x.disp, y.disp);
        for (int e = 0; e < 9; ++e) {
            same = same && same_result(x.rot[e], y.rot[e]);
        }
        if (!same) {
            return false;
        }
    }
    return true;
}

void check_frame_constants(OwnedRobot& robot, const Marked& constants) {
    for (std::int32_t k = 0; k < robot.get()->n_links; ++k) {
        const Link& L = robot.link(k);
        const double* c = constants.values.get() + 4 * k;
        ZRL_FUZZ_CHECK(
            same_result(c[0], std::sin(L.alpha)) && same_result(c[1], std::cos(L.alpha)) &&
                same_result(c[2], std::sin(L.theta)) && same_result(c[3], std::cos(L.theta)),
            "frame constants of link %d", k);
    }
    if (robot.get()->n_links == 0) {
        ZRL_FUZZ_CHECK(constants.untouched(0), "frame constants of a robot without links");
    }
}

}  // namespace

void check_link_frames(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    Marked constants(static_cast<std::size_t>(VANDRA_FRAME_CONSTANTS_PER_LINK) * n, 0);
    watch_allocations(-1);
    vandra_frame_constants(robot->get(), constants.data());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_frame_constants allocated memory");
    check_frame_constants(*robot, constants);

    // A negative stride needs a last joint to start from.
    Strided q = strided_values(in, n, n > 0 ? in.in_range<std::int32_t>(-4, 8) : 1, moderate);
    OwnedRobot by_rot_mat(*robot->get());
    OwnedRobot with_constants(*robot->get());
    OwnedRobot without_constants(*robot->get());
    const std::vector<Link> before_with = records_of(with_constants);
    const std::vector<Link> before_without = records_of(without_constants);
    set_frames_by_rot_mat(by_rot_mat, q);
    watch_allocations(-1);
    vandra_set_frames(with_constants.get(), q.base(), q.step, constants.data());
    vandra_set_frames(without_constants.get(), q.base(), q.step, nullptr);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_set_frames allocated memory");

    ZRL_FUZZ_CHECK(same_frames(with_constants, by_rot_mat),
                   "frames with constants are not rot_mat's");
    ZRL_FUZZ_CHECK(same_frames(without_constants, by_rot_mat),
                   "frames without constants are not rot_mat's");
    for (std::int32_t k = 0; k < n; ++k) {
        ZRL_FUZZ_CHECK(same_outside(with_constants.link(k), before_with[k], offsetof(Link, disp),
                                    sizeof(Vect), offsetof(Link, rot), sizeof(Rot)),
                       "vandra_set_frames wrote link %d outside rot and disp", k);
        const std::int32_t dh = robot->get()->dh_type;
        if (is_locked(before_without[k]) || (dh != 0 && dh != 1)) {
            ZRL_FUZZ_CHECK(
                std::memcmp(&without_constants.link(k), &before_without[k], sizeof(Link)) == 0,
                "vandra_set_frames changed the frame of link %d", k);
        }
    }
}

// ---- Joint space, per sample

namespace {

void check_mass_matrix(OwnedRobot& robot, FuzzInput& in) {
    const std::int32_t n = robot.get()->n_links;
    const std::int32_t ld = n + in.in_range<std::int32_t>(0, 3);
    Marked M(static_cast<std::size_t>(n - 1) * ld + n, 0);
    const std::vector<Link> before = records_of(robot);
    watch_allocations(-1);
    vandra_mass_matrix(robot.get(), M.data(), ld);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_mass_matrix allocated memory");
    ZRL_FUZZ_CHECK(records_kept(robot, before), "vandra_mass_matrix changed the robot");
    const bool finite_frames = frames_finite(robot);
    for (std::int32_t j = 0; j < n; ++j) {
        for (std::int32_t i = 0; i < ld && j * ld + i < static_cast<std::int32_t>(M.count); ++i) {
            const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * ld;
            if (i >= n) {
                ZRL_FUZZ_CHECK(M.untouched(at), "M: (%d, %d) between the columns written", i, j);
                continue;
            }
            ZRL_FUZZ_CHECK(!M.untouched(at), "M(%d, %d) not written", i, j);
            const double mirrored = M.values[j + static_cast<std::size_t>(i) * ld];
            ZRL_FUZZ_CHECK(same_bits(M.values[at], mirrored), "M(%d, %d) is not M(%d, %d)", i, j, j,
                           i);
            const Link& L = robot.link(i);
            if (is_locked(L) && finite_frames) {
                const double expected = i == j ? (L.G * L.G) * L.Jm : 0.0;
                ZRL_FUZZ_CHECK(same_value(M.values[at], expected),
                               "locked joint %d: M(%d, %d) = %.17g", i, i, j, M.values[at]);
            }
        }
    }
}

void scramble_work(WorkArea& work) {
    std::memset(work.get(), 0x5a, work.size);
}

void check_gravity_torque(OwnedRobot& robot, FuzzInput& in, WorkArea& work) {
    const std::int32_t n = robot.get()->n_links;
    Strided tau(n, in.in_range<std::int32_t>(-4, 8));
    auto call = [&](Strided& out, std::uint64_t tag) {
        return strided_call(out, n, tag, "vandra_gravity_torque", [&](double* base) {
            vandra_gravity_torque(robot.get(), base, out.step, work.get());
        });
    };
    const std::vector<double> first = call(tau, 0);
    ZRL_FUZZ_CHECK(all_written(first, 0, tau), "vandra_gravity_torque left a joint unwritten");
    scramble_state(in, robot, n);
    scramble_work(work);
    Strided unit(n, 1);
    const std::vector<double> again = call(unit, 100);
    if (tau.step != 0) {
        ZRL_FUZZ_CHECK(same_bits(first.data(), again.data(), n),
                       "vandra_gravity_torque depends on stride, state or work area");
    }
}

void check_velocity_product(OwnedRobot& robot, FuzzInput& in, WorkArea& work, bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    const std::int32_t stride = in.in_range<std::int32_t>(-4, 8);
    Strided qd = strided_values(in, n, stride, moderate);
    Strided tau(n, stride);
    const std::vector<Link> before = records_of(robot);
    const std::vector<double> first =
        strided_call(tau, n, 0, "vandra_velocity_product", [&](double* base) {
            vandra_velocity_product(robot.get(), base, qd.base(), stride, work.get());
        });
    ZRL_FUZZ_CHECK(records_kept(robot, before), "vandra_velocity_product changed the robot");
    ZRL_FUZZ_CHECK(all_written(first, 0, tau), "vandra_velocity_product left a joint unwritten");
    if (stride == 0) {
        return;
    }
    Strided qd1 = unit_stride_copy(qd, n);
    Strided tau1(n, 1);
    scramble_work(work);
    const std::vector<double> unit =
        strided_call(tau1, n, 100, "vandra_velocity_product", [&](double* base) {
            vandra_velocity_product(robot.get(), base, qd1.base(), 1, work.get());
        });
    ZRL_FUZZ_CHECK(same_bits(first.data(), unit.data(), n),
                   "vandra_velocity_product depends on stride or work area");
}

double documented_friction(const Link& L, double qd) {
    const double G = L.G;
    const double c_pos = qd > 0.0 ? L.Tc[0] : 0.0;
    const double c_neg = qd < 0.0 ? L.Tc[1] : 0.0;
    return qd * ((G * G) * L.Bm) + (c_neg + c_pos) * std::fabs(G);
}

void check_friction_torque(OwnedRobot& robot, FuzzInput& in, bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    const std::int32_t stride = in.in_range<std::int32_t>(-4, 8);
    Strided qd = strided_values(in, n, stride, moderate);
    Strided tau(n, stride);
    const std::vector<Link> before = records_of(robot);
    const std::vector<double> got = strided_call(
        tau, n, 0, "vandra_friction_torque",
        [&](double* base) { vandra_friction_torque(robot.get(), base, qd.base(), stride); });
    ZRL_FUZZ_CHECK(records_kept(robot, before), "vandra_friction_torque changed the robot");
    if (stride == 0) {
        return;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const double expected = documented_friction(robot.link(i), qd.at(i));
        ZRL_FUZZ_CHECK(same_result(got[i], expected), "friction of joint %d: %.17g, not %.17g", i,
                       got[i], expected);
    }
}

}  // namespace

void check_joint_space(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 1);
    WorkArea work(in, robot->get()->n_links);
    ZRL_FUZZ_CHECK(vandra_workspace_size(-in.in_range<std::int32_t>(0, 3)) == 0,
                   "a work area for no links");
    check_mass_matrix(*robot, in);
    check_gravity_torque(*robot, in, work);
    check_velocity_product(*robot, in, work, moderate);
    check_friction_torque(*robot, in, moderate);
}

// ---- Forward dynamics, per sample

namespace {

// Links whose inertias are those of bodies (mass and inertia tensor positive semidefinite, motor
// inertia not negative): their mass matrix is positive semidefinite, so that an LDL^T
// factorisation that succeeds is backward stable.
void make_physical(OwnedRobot& robot) {
    for (std::int32_t i = 0; i < robot.get()->n_links; ++i) {
        Link& L = robot.link(i);
        L.m = std::fabs(L.m);
        L.Jm = std::fabs(L.Jm);
        const double diagonal[3] = {std::fabs(L.I[0]), std::fabs(L.I[4]), std::fabs(L.I[8])};
        for (int e = 0; e < 9; ++e) {
            L.I[e] = e % 4 == 0 ? diagonal[e / 4] : 0.0;
        }
    }
}

double abs_sum(const double* values, int count) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        sum += std::fabs(values[k]);
    }
    return sum;
}

// A bound on the magnitude of every force and moment newton_euler forms for these joint data
// (unit stride), so that its rounding and that of the factorisation stay far below it.
double force_bound(OwnedRobot& robot, const double* qd, const double* qdd, const double* fext) {
    const Robot& r = *robot.get();
    double length = 1.0, mass = 0.0, inertia = 0.0, drives = 0.0, speed = 0.0, accel = 0.0;
    for (std::int32_t i = 0; i < r.n_links; ++i) {
        const Link& L = robot.link(i);
        length += abs_sum(&L.disp.x, 3) + abs_sum(&L.r->x, 3);
        mass += std::fabs(L.m);
        inertia += abs_sum(L.I, 9);
        speed += std::fabs(qd[i]);
        accel += std::fabs(qdd[i]);
        drives += (L.G * L.G) * (std::fabs(L.Jm * qdd[i]) + std::fabs(L.Bm * qd[i])) +
                  std::fabs(L.G) * (std::fabs(L.Tc[0]) + std::fabs(L.Tc[1]));
    }
    const double rates = accel + speed * speed;
    const double force =
        mass * (rates * length + abs_sum(&r.gravity->x, 3)) + (fext ? abs_sum(fext, 3) : 0.0);
    const double moment = length * force + inertia * rates + (fext ? abs_sum(fext + 3, 3) : 0.0);
    return moment + force + drives;
}

// The accelerations fed back into newton_euler give the torques again, within rounding.
void check_inverse_of_newton_euler(OwnedRobot& robot, Strided& q, Strided& qd1, Strided& tau1,
                                   const std::vector<double>& qdd, const double* fext) {
    const std::int32_t n = robot.get()->n_links;
    vandra_set_frames(robot.get(), q.base(), q.step, nullptr);
    std::vector<double> back(n);
    newton_euler(robot.get(), back.data(), qd1.base(), qdd.data(), fext, 1);
    const double bound = force_bound(robot, qd1.base(), qdd.data(), fext) + abs_sum(tau1.base(), n);
    if (!std::isfinite(bound) || !all_finite(back.data(), n)) {
        return;
    }
    const double tolerance = 1e-10 * bound;  // rounding stays near n * 2^-52 of it
    for (std::int32_t i = 0; i < n; ++i) {
        ZRL_FUZZ_CHECK(std::fabs(back[i] - tau1.at(i)) <= tolerance,
                       "joint %d: newton_euler of the accelerations gives %.17g, not %.17g "
                       "(tolerance %.3g)",
                       i, back[i], tau1.at(i), tolerance);
    }
}

}  // namespace

void check_forward_dynamics(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 1);
    const bool physical = moderate && in.flag();
    if (physical) {
        make_physical(*robot);
    }
    const std::int32_t n = robot->get()->n_links;
    Strided q = strided_values(in, n, 1, moderate);
    vandra_set_frames(robot->get(), q.base(), 1, nullptr);
    const std::int32_t stride = in.in_range<std::int32_t>(-4, 8);
    Strided qd = strided_values(in, n, stride, moderate);
    Strided tau = strided_values(in, n, stride, moderate);
    std::unique_ptr<double[]> fext;
    if (in.flag()) {
        fext = heap_values(in, 6, moderate);
    }
    WorkArea work(in, n);

    std::int32_t status = -1;
    Strided qdd(n, stride);
    const std::vector<double> first =
        strided_call(qdd, n, 0, "vandra_forward_dynamics", [&](double* base) {
            status = vandra_forward_dynamics(robot->get(), base, qd.base(), tau.base(), fext.get(),
                                             stride, work.get());
        });
    ZRL_FUZZ_CHECK(status >= 0 && status <= n, "vandra_forward_dynamics returned %d", status);
    if (status != 0) {
        for (std::size_t k = 0; k < qdd.size; ++k) {
            ZRL_FUZZ_CHECK(same_bits(qdd.block[k], marker(k)), "singular joint %d: qdd written",
                           status);
        }
        return;
    }
    ZRL_FUZZ_CHECK(all_written(first, 0, qdd), "vandra_forward_dynamics left a joint unwritten");
    if (stride == 0) {
        return;
    }
    // The same from unit strides, other state and another work area.
    Strided qd1 = unit_stride_copy(qd, n);
    Strided tau1 = unit_stride_copy(tau, n);
    Strided qdd1(n, 1);
    scramble_state(in, *robot, n);
    scramble_work(work);
    const std::vector<double> unit =
        strided_call(qdd1, n, 100, "vandra_forward_dynamics", [&](double* base) {
            status = vandra_forward_dynamics(robot->get(), base, qd1.base(), tau1.base(),
                                             fext.get(), 1, work.get());
        });
    ZRL_FUZZ_CHECK(status == 0 && same_bits(first.data(), unit.data(), n),
                   "vandra_forward_dynamics depends on stride, state or work area");
    if (physical) {
        check_inverse_of_newton_euler(*robot, q, qd1, tau1, unit, fext.get());
    }
}

// ---- Kinematics, per sample

namespace {

bool is_bottom_row(const double* T) {
    return T[3] == 0.0 && T[7] == 0.0 && T[11] == 0.0 && T[15] == 1.0;
}

// The axis of joint k and a point on it: z and the origin of link frame k - 1 (standard; the
// base frame for k = 0) or of link frame k (modified), from the link poses.
void joint_axis(const double* poses, std::int32_t k, bool modified, Vect& z, Vect& origin) {
    const std::int32_t frame = modified ? k : k - 1;
    if (frame < 0) {
        z = Vect{0.0, 0.0, 1.0};
        origin = Vect{0.0, 0.0, 0.0};
        return;
    }
    const double* T = poses + 16 * frame;
    z = Vect{T[8], T[9], T[10]};
    origin = Vect{T[12], T[13], T[14]};
}

bool near(const Vect& a, const Vect& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// Columns in the base frame: the axes as the link poses give them, to the bit; the linear part
// of a revolute joint z x (p - o) within rounding for moderate values.
void check_base_jacobian(OwnedRobot& robot, const double* J, std::int32_t ld, const double* poses,
                         bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    const bool modified = robot.get()->dh_type == 1;
    const double* tip = poses + 16 * (n - 1) + 12;
    const double tolerance = 1e-9 * (1.0 + abs_sum(poses, 16 * n));
    for (std::int32_t k = 0; k < n; ++k) {
        const double* c = J + static_cast<std::ptrdiff_t>(k) * ld;
        const Vect linear{c[0], c[1], c[2]};
        const Vect angular{c[3], c[4], c[5]};
        Vect z, o;
        joint_axis(poses, k, modified, z, o);
        const Link& L = robot.link(k);
        if (is_locked(L)) {
            ZRL_FUZZ_CHECK(is_zero_vect(linear) && is_zero_vect(angular),
                           "locked joint %d has a Jacobian column", k);
        } else if (L.joint_type == 1) {
            ZRL_FUZZ_CHECK(same_vect_result(linear, z) && is_zero_vect(angular),
                           "prismatic joint %d: column is not (z, 0)", k);
        } else {
            ZRL_FUZZ_CHECK(same_vect_result(angular, z), "revolute joint %d: angular part", k);
            const Vect arm{tip[0] - o.x, tip[1] - o.y, tip[2] - o.z};
            Vect expected;
            vect_cross(&expected, &z, &arm);
            ZRL_FUZZ_CHECK(!moderate || near(linear, expected, tolerance),
                           "revolute joint %d: linear part is not z x (p - o)", k);
        }
    }
}

// In the tool frame each half of a column is R' times the base frame's.
void check_tool_jacobian(std::int32_t n, const double* tool, const double* base,
                         const double* pose) {
    if (!all_finite(pose, 16) || !all_finite(base, 6 * static_cast<std::size_t>(n))) {
        return;
    }
    const double R[9] = {pose[0], pose[1], pose[2], pose[4], pose[5],
                         pose[6], pose[8], pose[9], pose[10]};
    const double tolerance = 1e-9 * (1.0 + abs_sum(base, 6 * n));
    for (std::int32_t k = 0; k < 2 * n; ++k) {
        const Vect in_base{base[3 * k], base[3 * k + 1], base[3 * k + 2]};
        Vect rotated;
        rot_trans_vect_mult(&rotated, R, &in_base);
        const Vect got{tool[3 * k], tool[3 * k + 1], tool[3 * k + 2]};
        ZRL_FUZZ_CHECK(near(got, rotated, tolerance), "tool-frame Jacobian, half-column %d", k);
    }
}

void check_poses(OwnedRobot& robot, Marked& tool, Marked& poses) {
    const std::int32_t n = robot.get()->n_links;
    for (std::size_t k = 0; k < 16; ++k) {
        ZRL_FUZZ_CHECK(!tool.untouched(k), "tool pose element %zu not written", k);
    }
    ZRL_FUZZ_CHECK(is_bottom_row(tool.data()), "tool pose: last row not 0 0 0 1");
    if (n == 0) {
        static const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (int k = 0; k < 16; ++k) {
            ZRL_FUZZ_CHECK(tool.values[k] == kIdentity[k], "no links: tool pose not the identity");
        }
        ZRL_FUZZ_CHECK(poses.untouched(0), "no links: a link pose written");
        return;
    }
    for (std::size_t k = 0; k < poses.count; ++k) {
        ZRL_FUZZ_CHECK(!poses.untouched(k), "link pose element %zu not written", k);
    }
    for (std::int32_t k = 0; k < n; ++k) {
        ZRL_FUZZ_CHECK(is_bottom_row(poses.data() + 16 * k), "link pose %d: last row", k);
    }
    const double* last = poses.data() + 16 * (n - 1);
    for (int k = 0; k < 16; ++k) {
        ZRL_FUZZ_CHECK(same_result(tool.values[k], last[k]), "tool pose is not the last link's");
    }
}

Marked jacobian_in(OwnedRobot& robot, std::int32_t ld, std::int32_t frame, std::uint64_t tag) {
    const std::int32_t n = robot.get()->n_links;
    Marked J(n > 0 ? static_cast<std::size_t>(n - 1) * ld + 6 : 0, tag);
    watch_allocations(-1);
    vandra_jacobian(robot.get(), J.data(), ld, frame);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_jacobian allocated memory");
    for (std::size_t k = 0; k < J.count; ++k) {
        ZRL_FUZZ_CHECK(J.untouched(k) == (static_cast<std::int32_t>(k % ld) >= 6),
                       "Jacobian entry %zu (ld %d) written wrongly", k, ld);
    }
    return J;
}

// The columns of ld-spaced storage packed 6 apart.
std::vector<double> packed_columns(const Marked& J, std::int32_t n, std::int32_t ld) {
    std::vector<double> packed;
    for (std::int32_t k = 0; k < n; ++k) {
        packed.insert(packed.end(), J.values.get() + k * ld, J.values.get() + k * ld + 6);
    }
    return packed;
}

}  // namespace

void check_kinematics(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    const std::vector<Link> before = records_of(*robot);
    Marked tool(16, 0);
    Marked poses(16 * static_cast<std::size_t>(n), 100);
    watch_allocations(-1);
    vandra_tool_pose(robot->get(), tool.data());
    vandra_link_poses(robot->get(), poses.data());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "the poses allocated memory");
    check_poses(*robot, tool, poses);
    if (n == 0) {
        return;
    }
    const std::int32_t ld = 6 + in.in_range<std::int32_t>(0, 3);
    const std::int32_t other = in.flag() ? in.int32() : VANDRA_IN_TOOL_FRAME;
    const Marked base = jacobian_in(*robot, ld, VANDRA_IN_BASE_FRAME, 1000);
    const Marked in_other = jacobian_in(*robot, 6, other, 2000);
    ZRL_FUZZ_CHECK(records_kept(*robot, before), "the kinematics changed the robot");
    const std::vector<double> packed = packed_columns(base, n, ld);
    check_base_jacobian(*robot, base.values.get(), ld, poses.data(), moderate);
    if (other != VANDRA_IN_TOOL_FRAME) {
        ZRL_FUZZ_CHECK(same_bits(packed.data(), in_other.values.get(), 6 * n),
                       "frame %d is not the base frame", other);
    } else if (moderate) {
        check_tool_jacobian(n, in_other.values.get(), packed.data(), tool.data());
    }
}

// ---- Many samples

namespace {

// The joint data of a batch: column-major samples x n matrices.
struct Samples {
    std::int32_t count;
    std::unique_ptr<double[]> q, qd, third;  // third: qdd (newton_euler) or tau (forward dynamics)
    std::unique_ptr<double[]> fext;
    std::int32_t frame;
};

// How a per-sample reference sets the frames of a sample.
enum class Frames { kSetFrames, kRotMat, kNone };

// A batch routine beside the per-sample routine it must equal, sample by sample, to the bit.
struct BatchedTerm {
    const char* name;
    std::size_t (*doubles_per_sample)(std::int32_t n);
    bool rows;  // samples x n, joint k of sample j at [j + k * samples]; else a block per sample
    Frames frames;
    std::int32_t (*batch)(Robot*, const Samples&, double* out, void* work, std::int32_t* joint);
    std::int32_t (*sample)(Robot*, const Samples&, std::int32_t j, double* out, void* work);
};

std::size_t one_row(std::int32_t n) {
    return static_cast<std::size_t>(n);
}

std::ptrdiff_t block_at(const Robot* r, std::int32_t j, std::size_t per_link) {
    return static_cast<std::ptrdiff_t>(j) * r->n_links * per_link;
}

const BatchedTerm kBatchedTerms[] = {
    {"mass matrix", [](std::int32_t n) { return static_cast<std::size_t>(n) * n; }, false,
     Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_mass_matrix_batch(r, s.q.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples&, std::int32_t j, double* out, void*) {
         vandra_mass_matrix(r, out + block_at(r, j, r->n_links), r->n_links);
         return 0;
     }},
    {"gravity torque", one_row, true, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_gravity_torque_batch(r, s.q.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         vandra_gravity_torque(r, out + j, s.count, work);
         return 0;
     }},
    {"velocity product", one_row, true, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_velocity_product_batch(r, s.q.get(), s.qd.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         vandra_velocity_product(r, out + j, s.qd.get() + j, s.count, work);
         return 0;
     }},
    {"friction torque", one_row, true, Frames::kNone,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_friction_torque_batch(r, s.qd.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void*) {
         vandra_friction_torque(r, out + j, s.qd.get() + j, s.count);
         return 0;
     }},
    {"forward dynamics", one_row, true, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void* work, std::int32_t* joint) {
         return vandra_forward_dynamics_batch(r, s.q.get(), s.qd.get(), s.third.get(), s.fext.get(),
                                              s.count, out, work, joint);
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         return vandra_forward_dynamics(r, out + j, s.qd.get() + j, s.third.get() + j, s.fext.get(),
                                        s.count, work);
     }},
    {"tool pose", [](std::int32_t) { return std::size_t{16}; }, false, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_tool_pose_batch(r, s.q.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples&, std::int32_t j, double* out, void*) {
         vandra_tool_pose(r, out + 16 * static_cast<std::ptrdiff_t>(j));
         return 0;
     }},
    {"link poses", [](std::int32_t n) { return std::size_t{16} * n; }, false, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_link_poses_batch(r, s.q.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples&, std::int32_t j, double* out, void*) {
         vandra_link_poses(r, out + block_at(r, j, 16));
         return 0;
     }},
    {"Jacobian", [](std::int32_t n) { return std::size_t{6} * n; }, false, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_jacobian_batch(r, s.q.get(), s.count, s.frame, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void*) {
         vandra_jacobian(r, out + block_at(r, j, 6), 6, s.frame);
         return 0;
     }},
    {"newton_euler", one_row, true, Frames::kRotMat,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         newton_euler_batch(r, s.q.get(), s.qd.get(), s.third.get(), s.fext.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void*) {
         newton_euler(r, out + j, s.qd.get() + j, s.third.get() + j, s.fext.get(), s.count);
         return 0;
     }},
};

// The frames newton_euler_batch documents: a revolute link's from its angle, any other link's
// as a prismatic one's.
void set_frames_for_newton_euler(Robot* robot, const double* q, std::int32_t stride) {
    for (std::int32_t k = 0; k < robot->n_links; ++k) {
        Link& L = robot->links[k];
        const double coordinate = q[static_cast<std::ptrdiff_t>(k) * stride];
        if (L.joint_type == 0) {
            rot_mat(&L, L.q_offset + coordinate, L.d, robot->dh_type);
        } else {
            rot_mat(&L, L.theta, coordinate + L.q_offset, robot->dh_type);
        }
    }
}

void set_sample_frames(const BatchedTerm& term, Robot* robot, const Samples& s, std::int32_t j,
                       const double* constants) {
    switch (term.frames) {
        case Frames::kSetFrames:
            vandra_set_frames(robot, s.q.get() + j, s.count, constants);
            break;
        case Frames::kRotMat:
            set_frames_for_newton_euler(robot, s.q.get() + j, s.count);
            break;
        case Frames::kNone:
            break;
    }
}

// The per-sample routine over the samples up to the first that fails: that sample, or -1, and
// the status it gave.
struct Reference {
    std::int32_t failed_sample = -1;
    std::int32_t status = 0;
};

Reference per_sample(const BatchedTerm& term, OwnedRobot& robot, const Samples& s, Marked& out,
                     void* work, const double* constants) {
    Reference ref;
    for (std::int32_t j = 0; j < s.count; ++j) {
        set_sample_frames(term, robot.get(), s, j, constants);
        const std::int32_t status = term.sample(robot.get(), s, j, out.data(), work);
        if (status != 0) {
            ref.failed_sample = j;
            ref.status = status;
            break;
        }
    }
    return ref;
}

// The indices of the results of samples 0 .. samples-1.
std::vector<std::size_t> indices_of_samples(const BatchedTerm& term, std::int32_t n,
                                            std::int32_t count, std::int32_t samples) {
    std::vector<std::size_t> indices;
    if (term.rows) {
        for (std::int32_t k = 0; k < n; ++k) {
            for (std::int32_t j = 0; j < samples; ++j) {
                indices.push_back(static_cast<std::size_t>(k) * count + j);
            }
        }
    } else {
        for (std::size_t k = 0; k < term.doubles_per_sample(n) * samples; ++k) {
            indices.push_back(k);
        }
    }
    return indices;
}

// With no samples or no links nothing is read (null data) nor written.
void check_empty_batch(const BatchedTerm& term, OwnedRobot& robot, std::int32_t samples) {
    Samples none{samples, nullptr, nullptr, nullptr, nullptr, VANDRA_IN_BASE_FRAME};
    const std::vector<Link> before = records_of(robot);
    std::int32_t joint = -7;
    watch_allocations(-1);
    const std::int32_t status = term.batch(robot.get(), none, nullptr, nullptr, &joint);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "%s batch allocated memory", term.name);
    ZRL_FUZZ_CHECK(status == 0 && joint == -7, "%s batch of nothing reported %d", term.name,
                   status);
    ZRL_FUZZ_CHECK(records_kept(robot, before), "%s batch of nothing changed the robot", term.name);
}

Samples fuzzed_samples(FuzzInput& in, std::int32_t count, std::int32_t n, bool moderate) {
    const std::size_t size = static_cast<std::size_t>(count) * n;
    Samples s{count,
              heap_values(in, size, moderate),
              heap_values(in, size, moderate),
              heap_values(in, size, moderate),
              nullptr,
              0};
    if (in.flag()) {
        s.fext = heap_values(in, 6, moderate);
    }
    s.frame = in.flag() ? in.in_range(0, 1) : in.int32();
    return s;
}

void compare_batch(const BatchedTerm& term, const Reference& ref, std::int32_t status,
                   std::int32_t joint, Marked& expected, Marked& got, std::int32_t n,
                   std::int32_t count) {
    ZRL_FUZZ_CHECK(status == ref.failed_sample + 1, "%s batch: status %d, per sample %d", term.name,
                   status, ref.failed_sample + 1);
    if (status != 0) {
        ZRL_FUZZ_CHECK(joint == ref.status, "%s batch: joint %d, per sample %d", term.name, joint,
                       ref.status);
        for (std::int32_t k = 0; k < n; ++k) {
            ZRL_FUZZ_CHECK(
                expected.untouched(static_cast<std::size_t>(k) * count + ref.failed_sample),
                "the failed sample's accelerations were written");
        }
    }
    const std::int32_t evaluated = status != 0 ? ref.failed_sample : count;
    for (std::size_t k : indices_of_samples(term, n, count, evaluated)) {
        ZRL_FUZZ_CHECK(!got.untouched(k), "%s batch: result %zu not written", term.name, k);
        ZRL_FUZZ_CHECK(same_result(got.values[k], expected.values[k]),
                       "%s batch: result %zu is %a, per sample %a", term.name, k, got.values[k],
                       expected.values[k]);
    }
}

}  // namespace

void check_batches(FuzzInput& in) {
    const BatchedTerm& term = in.pick(kBatchedTerms);
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    const std::int32_t count = in.in_range<std::int32_t>(-2, kMaxSamples);
    if (count <= 0 || n == 0) {
        check_empty_batch(term, *robot, count);
        return;
    }
    const Samples s = fuzzed_samples(in, count, n, moderate);
    std::unique_ptr<double[]> constants;
    if (in.flag()) {
        constants.reset(new double[static_cast<std::size_t>(VANDRA_FRAME_CONSTANTS_PER_LINK) * n]);
        vandra_frame_constants(robot->get(), constants.get());
    }
    WorkArea reference_work(in, n);
    WorkArea batch_work(in, n);
    const std::size_t size = term.doubles_per_sample(n) * count;
    Marked expected(size, 0);
    Marked got(size, 1u << 20);

    OwnedRobot reference(*robot->get());
    const Reference ref =
        per_sample(term, reference, s, expected, reference_work.get(), constants.get());
    const std::vector<Link> before = records_of(*robot);
    std::int32_t joint = -7;
    watch_allocations(-1);
    const std::int32_t status = term.batch(robot->get(), s, got.data(), batch_work.get(), &joint);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "%s batch allocated memory", term.name);
    if (term.frames == Frames::kNone) {
        ZRL_FUZZ_CHECK(records_kept(*robot, before), "%s batch changed the robot", term.name);
    } else {
        ZRL_FUZZ_CHECK(descriptions_kept(*robot, before), "%s batch changed a link's description",
                       term.name);
    }
    compare_batch(term, ref, status, joint, expected, got, n, count);
}

// ---- Printers ----------------------------------------------------------------------------

void check_printers(FuzzInput& in) {
    const std::unique_ptr<double[]> p = link_parameters(in, false);
    Link* described = create_link(p.get());
    Link* blank = cre_def_p_link();
    print_Link(described);
    print_full_Link(described);
    print_full_Link(blank);

    const std::int32_t n = in.in_range<std::int32_t>(0, 4);
    std::vector<Link> records;
    for (std::int32_t i = 0; i < n; ++i) {
        records.push_back(create_link_2(link_parameters(in, false).get()));
    }
    const std::unique_ptr<Vect> gravity = heap_vect(in);
    Robot robot = create_robot(n ? records.data() : nullptr, n, gravity.get(), in.int32());
    Vect* own_gravity = robot.gravity;
    if (in.flag()) {
        robot.gravity = nullptr;  // printed as missing
    }
    print_robot(&robot);
    robot.gravity = own_gravity;
    free_robot(robot);

    const std::string name = in.text(32);
    vect_print(name.c_str(), gravity.get());
    const std::unique_ptr<double[]> R = heap_values(in, 9);
    rot_print(name.c_str(), R.get());
    free_link(described);
    free_link(blank);
}

}  // namespace zrl_fuzz
