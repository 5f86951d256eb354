// A rigid transform of the tests, 16 doubles column-major: the rotation Rz(yaw) Ry(pitch) Rx(roll)
// and the position (x, y, z).
#ifndef ZRL_TESTS_RIGID_TRANSFORM_H
#define ZRL_TESTS_RIGID_TRANSFORM_H

#include <array>
#include <cmath>

inline std::array<double, 16> rigid_transform(double roll, double pitch, double yaw, double x,
                                              double y, double z) {
    const double cr = std::cos(roll), sr = std::sin(roll), cp = std::cos(pitch),
                 sp = std::sin(pitch), cy = std::cos(yaw), sy = std::sin(yaw);
    return {cy * cp,
            sy * cp,
            -sp,
            0,
            cy * sp * sr - sy * cr,
            sy * sp * sr + cy * cr,
            cp * sr,
            0,
            cy * sp * cr + sy * sr,
            sy * sp * cr - cy * sr,
            cp * cr,
            0,
            x,
            y,
            z,
            1};
}

#endif  // ZRL_TESTS_RIGID_TRANSFORM_H
