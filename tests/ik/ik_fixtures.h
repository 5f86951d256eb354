// Arms for the tests of the arm routines (vandra_ik.h): the bundled arms with their joint limits
// and the masks their joint counts call for, the seven-joint arm of the benchmarks, and random
// arms of both conventions with base, tool and limits; and an arm that owns its robot, limits and
// work area, with the library's forward kinematics and solvers as plain calls.
#ifndef VANDRA_TEST_IK_FIXTURES_H
#define VANDRA_TEST_IK_FIXTURES_H

#include <array>
#include <random>
#include <string>
#include <vector>

#include "arms.h"
#include "robots.h"
#include "vandra_ik.h"

using Transform = std::array<double, 16>;

Transform identity_transform();
// A transform of random rotation (uniform over the rotations) and a translation within `reach`.
Transform random_transform(std::mt19937_64& rng, double reach);

struct ArmCase {
    std::string name;
    std::vector<LinkSpec> links;
    int32_t dh = 0;
    std::vector<double> lo = {}, hi = {};  // joint limits, one per joint
    Transform base = identity_transform();
    Transform tool = identity_transform();
    std::array<double, 6> mask = {1, 1, 1, 1, 1, 1};
};

// The bundled arms with their joint ranges (arms/bundled_arms.h): the PUMA 560, the Stanford arm,
// the SCARA arm (position and the turn about z) and the planar two-link arm (x, y).
std::vector<ArmCase> bundled_arms();
ArmCase puma560();
// The seven-joint arm of arms/iiwa14_r820.h.
ArmCase iiwa14();
// Random arms of six and seven links with revolute and prismatic joints, in both conventions,
// with a base, a tool and limits (some infinite); a three-link arm with the position mask.
std::vector<ArmCase> random_mounted_arms();

class TestArm {
  public:
    explicit TestArm(const ArmCase& c);

    const ArmCase& spec() const { return spec_; }
    int n() const { return robot_.size(); }
    Robot* robot() { return robot_.get(); }
    VandraArm view();
    const double* qlim() const { return qlim_.data(); }
    void* work() { return work_.data(); }

    // The tool pose in the world of the library's forward kinematics.
    Transform pose(const Joints& q);
    // A joint vector uniform within the limits (those without a limit within +-pi, or +-0.5 m).
    Joints random_joints(std::mt19937_64& rng) const;
    bool within_limits(const Joints& q) const;
    // The masked pose error of q for the target.
    double error(const Joints& q, const Transform& target);

    struct Solution {
        Joints q;
        bool ok = false;
        double err = 0.0;
    };
    // vandra_ikine with the case's mask and these options (the defaults when none).
    Solution ikine(const Transform& target, const Joints* q0, VandraIkOptions options);
    VandraIkOptions options() const;

  private:
    ArmCase spec_;
    TestRobot robot_;
    std::vector<double> qlim_;
    std::vector<double> work_;
};

// The largest difference between two joint vectors.
double distance(const Joints& a, const Joints& b);

#endif
