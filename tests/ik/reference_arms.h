// The kinematics and joint limits of the arms that the inverse-kinematics tests and benchmarks
// share, written once: the PUMA 560's joint limits (its geometry is that of bench/puma560.h) and
// the seven-joint LBR iiwa 14 R820.
//
// PUMA 560 joint ranges in degrees, as commonly quoted for the standard DH frames
// of bench/puma560.h: -160..160, -225..45, -45..225, -110..170, -100..100, -266..266.
// LBR iiwa 14 R820 (KUKA): standard DH from the distances of its data sheet between the axes
// (base to axis 2: 360 mm, axis 2 to axis 4: 420 mm, axis 4 to axis 6: 400 mm, axis 6 to the
// flange: 126 mm), the axes alternating at right angles, and its joint ranges in degrees:
// +-170, +-120, +-170, +-120, +-170, +-120, +-175.
#ifndef VANDRA_TEST_REFERENCE_ARMS_H
#define VANDRA_TEST_REFERENCE_ARMS_H

#include <vector>

namespace vandra_arms {

// One revolute link in standard DH with its joint range (rad).
struct KinematicLink {
    double a, alpha, d;
    double lo, hi;
};

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr double kHalfPi = 3.14159265358979323846 / 2.0;

// [lo, hi] of the PUMA 560's six joints (rad).
inline std::vector<std::vector<double>> puma560_limits() {
    const double deg[6][2] = {{-160, 160}, {-225, 45},  {-45, 225},
                              {-110, 170}, {-100, 100}, {-266, 266}};
    std::vector<std::vector<double>> out;
    for (const auto& range : deg) {
        out.push_back({range[0] * kDegree, range[1] * kDegree});
    }
    return out;
}

inline std::vector<KinematicLink> iiwa14_r820() {
    const double range[7] = {170, 120, 170, 120, 170, 120, 175};
    const double alpha[7] = {-kHalfPi, kHalfPi, kHalfPi, -kHalfPi, -kHalfPi, kHalfPi, 0.0};
    const double d[7] = {0.36, 0.0, 0.42, 0.0, 0.40, 0.0, 0.126};
    std::vector<KinematicLink> out;
    for (int i = 0; i < 7; ++i) {
        out.push_back({0.0, alpha[i], d[i], -range[i] * kDegree, range[i] * kDegree});
    }
    return out;
}

}  // namespace vandra_arms

#endif
