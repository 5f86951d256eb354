// The seven-joint arm of the inverse-kinematics tests and benchmarks: the LBR iiwa 14 R820
// (KUKA), its kinematics and joint ranges as its data sheet gives them, written once for both.
// Standard DH from the distances between its axes (base to axis 2: 360 mm, axis 2 to axis 4:
// 420 mm, axis 4 to axis 6: 400 mm, axis 6 to the flange: 126 mm), consecutive axes at right
// angles; joint ranges +-170, +-120, +-170, +-120, +-170, +-120, +-175 degrees. Not a bundled arm:
// no masses.
#ifndef ZRL_IIWA14_R820_H
#define ZRL_IIWA14_R820_H

#include <cmath>

#include "bundled_arms.h"

namespace zrl_arms {

inline Arm iiwa14_r820() {
    const double alpha[7] = {-kHalfPi, kHalfPi, kHalfPi, -kHalfPi, -kHalfPi, kHalfPi, 0.0};
    const double d[7] = {0.36, 0.0, 0.42, 0.0, 0.40, 0.0, 0.126};
    const double range[7] = {170, 120, 170, 120, 170, 120, 175};
    Arm arm{"iiwa14", {}, {0, 0, 9.81}};
    for (int k = 0; k < 7; ++k) {
        ArmLink link;
        link.alpha = alpha[k];
        link.d = d[k];
        link.qlim = {-range[k] * M_PI / 180, range[k] * M_PI / 180};
        arm.links.push_back(link);
    }
    return arm;
}

}  // namespace zrl_arms

#endif  // ZRL_IIWA14_R820_H
