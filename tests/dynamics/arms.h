// Arms for the joint-space and kinematics tests (the bundled PUMA 560, random arms
// with mixed joints), an independent forward kinematics and kinetic energy, and a robot with its
// work area whose methods return the library's results as plain vectors.
#ifndef VANDRA_TEST_ARMS_H
#define VANDRA_TEST_ARMS_H

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "robots.h"
#include "vandra_dynamics.h"

using Joints = std::vector<double>;

// The bundled PUMA 560 (arms/bundled_arms.h) in standard DH without its drives; with the drives
// of these tests when asked.
std::vector<LinkSpec> six_axis_arm(bool drives);
// A random arm of `links` links with revolute and prismatic joints, twists, offsets and full
// inertia tensors, in standard DH; with drives when asked.
std::vector<LinkSpec> random_arm(int links, unsigned seed, bool drives);

struct NamedArm {
    std::string name;
    std::vector<LinkSpec> standard;
};
// The four-joint arm of robots.h, the six-axis arm and random arms of 3 to 7 links.
std::vector<NamedArm> test_arms(bool drives);

// The derivative of f at 0 by a fourth-order central difference of step h.
double derivative(const std::function<double(double)>& f, double h);
// q + s qd.
Joints along(const Joints& q, const Joints& qd, double s);

// A random joint vector, uniform in [-range, range].
Joints random_joints(int n, unsigned seed, double range);

// Every link's pose in the base frame, from the DH parameters by rotations and shifts.
std::vector<Pose> dh_poses(const std::vector<LinkSpec>& links, int32_t dh, const Joints& q);
// Kinetic energy from the link poses alone: each body's velocity by finite differences along qd.
double kinetic_energy(const std::vector<LinkSpec>& links, int32_t dh, const Joints& q,
                      const Joints& qd);

// A column-major n x n matrix.
struct Matrix {
    int n = 0;
    std::vector<double> e;
    double operator()(int r, int c) const { return e[r + c * n]; }
};
Joints operator*(const Matrix& M, const Joints& v);
Joints operator+(const Joints& a, const Joints& b);
double max_abs(const Joints& v);

// A robot with its work area, evaluated through the library one sample at a time (stride 1).
class Model {
  public:
    Model(const std::vector<LinkSpec>& links, Vect gravity, int32_t dh_type);

    Robot* robot() { return robot_.get(); }
    int size() const { return robot_.size(); }

    void place(const Joints& q);  // vandra_set_frames
    Joints inverse(const Joints& q, const Joints& qd, const Joints& qdd,
                   const double* fext = nullptr);  // newton_euler
    Matrix mass(const Joints& q);
    Joints gravity(const Joints& q);
    Joints velocity_product(const Joints& q, const Joints& qd);
    Joints friction(const Joints& qd);
    // The status of vandra_forward_dynamics; qdd is left as it was when it fails.
    int32_t forward(const Joints& q, const Joints& qd, const Joints& tau, Joints& qdd,
                    const double* fext = nullptr);
    std::array<double, 16> tool(const Joints& q);
    std::vector<double> link_poses(const Joints& q);
    std::vector<double> jacobian(const Joints& q, int32_t frame);  // 6 x n, ld 6

    void* work() { return work_.data(); }

  private:
    TestRobot robot_;
    std::vector<double> work_;  // doubles, so that it is aligned for them
};

#endif
