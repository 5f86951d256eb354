// Forward-mode derivatives of libVandra's own sweeps, as an oracle for the analytical ones: the
// Newton-Euler sweeps and the forward dynamics are templates over their element type, and here
// they run on dual numbers a + b e (e^2 = 0), whose second part carries the derivative along one
// direction exactly up to rounding. The direction is set by the seeds: a joint angle (or a
// prismatic offset), a velocity, an acceleration or a torque.
#ifndef VANDRA_TEST_DUAL_ORACLE_H
#define VANDRA_TEST_DUAL_ORACLE_H

#include <cmath>
#include <cstdint>
#include <vector>

#include "kernels/lanes.h"

struct Dual {
    double v = 0.0;
    double d = 0.0;
    Dual() = default;
    Dual(double value) : v(value) {}  // implicit: a constant
    Dual(double value, double slope) : v(value), d(slope) {}

    friend Dual operator+(Dual a, Dual b) { return {a.v + b.v, a.d + b.d}; }
    friend Dual operator-(Dual a, Dual b) { return {a.v - b.v, a.d - b.d}; }
    friend Dual operator*(Dual a, Dual b) { return {a.v * b.v, a.v * b.d + a.d * b.v}; }
    friend Dual operator/(Dual a, Dual b) {
        return {a.v / b.v, (a.d * b.v - a.v * b.d) / (b.v * b.v)};
    }
    friend Dual operator-(Dual a) { return {-a.v, -a.d}; }
};

inline Dual sin(Dual a) {
    return {std::sin(a.v), std::cos(a.v) * a.d};
}
inline Dual cos(Dual a) {
    return {std::cos(a.v), -std::sin(a.v) * a.d};
}
// The selections of the drive terms and the factorisation, on the value; constant in between.
inline Dual where_positive(Dual x, double value) {
    return Dual(x.v > 0.0 ? value : 0.0);
}
inline Dual where_negative(Dual x, double value) {
    return Dual(x.v < 0.0 ? value : 0.0);
}
inline Dual greater_of(Dual x, Dual y) {
    return x.v > y.v ? x : y;
}

namespace vandra {
namespace {

// A dual number is two doubles in a row, value then slope: rows of dual numbers are pairs, read
// and written with stride 2, which the kernels see as a width of two.
template <>
struct Lanes<Dual> {
    static constexpr int kWidth = 2;
    static Dual load(const double* row) { return {row[0], row[1]}; }
    static void store(double* row, Dual value) {
        row[0] = value.v;
        row[1] = value.d;
    }
};

}  // namespace
}  // namespace vandra

#include "vandra.h"

// The direction of a derivative: joint `joint`'s coordinate, velocity, acceleration or torque.
struct Seed {
    enum Kind { kPosition, kVelocity, kAcceleration, kTorque } kind;
    int joint;
};

// The derivative along the seed of newton_euler's torques at (q, qd, qdd), the frames set as
// vandra_set_frames sets them (a locked joint keeps the frame its link holds).
std::vector<double> dual_inverse_dynamics(const Robot& robot, const std::vector<double>& q,
                                          const std::vector<double>& qd,
                                          const std::vector<double>& qdd, Seed seed);
// The derivative along the seed of vandra_forward_dynamics' accelerations at (q, qd, tau).
std::vector<double> dual_forward_dynamics(const Robot& robot, const std::vector<double>& q,
                                          const std::vector<double>& qd,
                                          const std::vector<double>& tau, Seed seed);

#endif  // VANDRA_TEST_DUAL_ORACLE_H
