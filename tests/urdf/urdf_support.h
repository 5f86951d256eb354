// What the URDF tests share besides their files: libVandra's robot of a reading evaluated with
// its base and tool, as the add-on's users see it, and comparisons of its results.
#ifndef VANDRA_URDF_TEST_SUPPORT_H
#define VANDRA_URDF_TEST_SUPPORT_H

#include <array>
#include <string>
#include <vector>

#include "arms.h"  // Joints, random_joints, max_abs
#include "urdf_files.h"
#include "vandra.h"
#include "vandra_urdf.h"

using Pose16 = std::array<double, 16>;  // 4x4, column-major

Pose16 compose(const Pose16& a, const Pose16& b);
Pose16 pose16_of(const double* T);

// libVandra's robot of the reader's links. Gravity is given in the root link's frame, as the
// acceleration of the base (the opposite of gravity), and turned into the first DH frame.
class Evaluated {
  public:
    Evaluated(const VandraUrdfRobot& robot, Vect gravity_in_root);
    Evaluated(const Evaluated&) = delete;
    Evaluated& operator=(const Evaluated&) = delete;
    ~Evaluated();

    int size() const { return robot_.n_links; }
    Pose16 tip_pose(const Joints& q);  // base * A1 ... An * tool
    Joints torques(const Joints& q, const Joints& qd, const Joints& qdd);
    Joints friction(const Joints& qd);
    std::vector<double> mass(const Joints& q);  // n x n, column-major

  private:
    void place(const Joints& q);
    Robot robot_{};
    Pose16 base_{}, tool_{};
};

// Elements equal to `relative` times the largest magnitude of the expected ones.
void expect_near_all(const std::vector<double>& expected, const std::vector<double>& actual,
                     double relative, const std::string& what);
// Poses: rotations to `tolerance`, positions to `tolerance` times (1 + the largest |p|).
void expect_same_pose(const Pose16& expected, const Pose16& actual, double tolerance,
                      const std::string& what);

#endif  // VANDRA_URDF_TEST_SUPPORT_H
