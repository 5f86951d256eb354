// Private to libZerlane: the three extraction rules, written once each. The Transform and Rot
// entry points instantiate them with their layout's stride, so a pair cannot drift apart.
//
// Contract: the three outputs must not overlap one another or the input. Each output is written
// once, first angle first; nothing is validated.
#ifndef ZERLANE_ANGLE_EXTRACTION_H
#define ZERLANE_ANGLE_EXTRACTION_H

#include <cmath>
#include <limits>

#include "transform_layout.h"

namespace zerlane {

// Below the spacing of doubles at 1 an element counts as zero. Strict, and false for NaN, so a
// NaN element keeps the call in the regular branch.
inline bool is_negligible(double x) {
    return std::fabs(x) < std::numeric_limits<double>::epsilon();
}

template <int Stride>
inline double element(const double* m, int row, int col) {
    return m[element_index(Stride, row, col)];
}

// Z-Y-Z. Gimbal lock when R13 and R23 vanish (second angle 0 or pi): the first angle is set to
// 0 and the third takes the whole turn about z.
template <int Stride>
inline void extract_zyz(const double* m, double* a1, double* a2, double* a3) {
    const double r11 = element<Stride>(m, 1, 1);
    const double r21 = element<Stride>(m, 2, 1);
    const double r12 = element<Stride>(m, 1, 2);
    const double r22 = element<Stride>(m, 2, 2);
    const double r13 = element<Stride>(m, 1, 3);
    const double r23 = element<Stride>(m, 2, 3);
    const double r33 = element<Stride>(m, 3, 3);
    if (is_negligible(r13) && is_negligible(r23)) {
        *a1 = 0.0;
        *a2 = std::atan2(0.0, r33);
        *a3 = std::atan2(r21, r22);
        return;
    }
    const double first = std::atan2(r23, r13);
    *a1 = first;
    const double s = std::sin(first);
    const double c = std::cos(first);
    *a2 = std::atan2(r13 * c + r23 * s, r33);
    *a3 = std::atan2(-s * r11 + r21 * c, -s * r12 + r22 * c);
}

// Roll-pitch-yaw. Gimbal lock when R11 and R21 vanish (pitch +-pi/2): the roll is set to 0 and
// the yaw takes the whole turn.
template <int Stride>
inline void extract_rpy(const double* m, double* roll, double* pitch, double* yaw) {
    const double r11 = element<Stride>(m, 1, 1);
    const double r21 = element<Stride>(m, 2, 1);
    const double r31 = element<Stride>(m, 3, 1);
    const double r12 = element<Stride>(m, 1, 2);
    const double r22 = element<Stride>(m, 2, 2);
    const double r13 = element<Stride>(m, 1, 3);
    const double r23 = element<Stride>(m, 2, 3);
    if (is_negligible(r11) && is_negligible(r21)) {
        *roll = 0.0;
        *pitch = std::atan2(-r31, 0.0);
        *yaw = std::atan2(-r23, r22);
        return;
    }
    const double first = std::atan2(r21, r11);
    *roll = first;
    const double s = std::sin(first);
    const double c = std::cos(first);
    *pitch = std::atan2(-r31, r11 * c + r21 * s);
    *yaw = std::atan2(r13 * s - r23 * c, r22 * c - r12 * s);
}

// X-Y-Z. Gimbal lock when R33 and R23 vanish (second angle +-pi/2): the first angle is set to
// 0 and the third takes the whole turn.
template <int Stride>
inline void extract_eul(const double* m, double* a1, double* a2, double* a3) {
    const double r11 = element<Stride>(m, 1, 1);
    const double r21 = element<Stride>(m, 2, 1);
    const double r12 = element<Stride>(m, 1, 2);
    const double r22 = element<Stride>(m, 2, 2);
    const double r13 = element<Stride>(m, 1, 3);
    const double r23 = element<Stride>(m, 2, 3);
    const double r33 = element<Stride>(m, 3, 3);
    if (is_negligible(r33) && is_negligible(r23)) {
        *a1 = 0.0;
        *a2 = std::atan2(r13, 0.0);
        *a3 = std::atan2(r21, r22);
        return;
    }
    const double first = std::atan2(-r23, r33);
    *a1 = first;
    const double s = std::sin(first);
    const double c = std::cos(first);
    *a2 = std::atan2(r13, r33 * c - r23 * s);
    *a3 = std::atan2(-r12, r11);
}

}  // namespace zerlane

#endif  // ZERLANE_ANGLE_EXTRACTION_H
