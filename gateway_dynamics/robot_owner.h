// Ownership of the Robot record that one call of vandra decodes and evaluates.
#ifndef VANDRA_ROBOT_OWNER_H
#define VANDRA_ROBOT_OWNER_H

#include <cstdint>
#include <cstdlib>

#include "vandra.h"

// Owns a Robot record while the command works on it: the gravity block, the link array and the
// three blocks of every link built into it, on success and on every failure path. All of it goes
// back through free_robot, which walks n_links records; the owner hands it the number of records
// actually built, since a description may build more links than the n_links that the evaluation
// uses, and a failed decoding fewer.
class RobotOwner {
  public:
    RobotOwner() = default;
    ~RobotOwner() {
        Robot built = robot_;
        built.n_links = built_;
        free_robot(built);
    }
    RobotOwner(const RobotOwner&) = delete;
    RobotOwner& operator=(const RobotOwner&) = delete;

    Robot& robot() { return robot_; }
    int32_t built_links() const { return built_; }

    // Room for `count` link records; false when the allocation fails.
    bool reserve_links(int32_t count) {
        if (count == 0) {
            return true;
        }
        robot_.links = static_cast<Link*>(std::malloc(sizeof(Link) * static_cast<size_t>(count)));
        capacity_ = robot_.links != nullptr ? count : 0;
        return robot_.links != nullptr;
    }

    // Takes over a record from create_link_2, which leaves all three blocks null when it runs
    // out of memory; such a record is released at once and false returned.
    bool adopt_link(const Link& link) {
        if (link.r == nullptr || link.I == nullptr || link.Tc == nullptr || built_ >= capacity_) {
            std::free(link.r);
            std::free(link.I);
            std::free(link.Tc);
            return false;
        }
        robot_.links[built_++] = link;
        return true;
    }

    // Replaces the gravity vector by a new block holding xyz[0], xyz[1], xyz[2]; false, with the
    // old vector kept, when the allocation fails.
    bool set_gravity(const double* xyz) {
        Vect* gravity = static_cast<Vect*>(std::malloc(sizeof(Vect)));
        if (gravity == nullptr) {
            return false;
        }
        *gravity = Vect{xyz[0], xyz[1], xyz[2]};
        std::free(robot_.gravity);
        robot_.gravity = gravity;
        return true;
    }

  private:
    Robot robot_{0, nullptr, 0, nullptr};
    int32_t built_ = 0;
    int32_t capacity_ = 0;
};

#endif  // VANDRA_ROBOT_OWNER_H
