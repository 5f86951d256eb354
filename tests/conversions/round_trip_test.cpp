/*
 * Builds a transform from sample angles, extracts angles from it and builds a second transform
 * from those. The two rotations are compared instead of the angles, because near lock different
 * triples can give the same rotation. The test body runs once for each convention in kConventions,
 * and the angles themselves are compared only where the helpers find the triple unique.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "conversion_test_support.h"

namespace zrl_test {
namespace {

class RoundTrip : public ::testing::TestWithParam<Convention> {};

bool second_angle_in_range(const Convention& c, double a2) {
    const bool zyz = c.axes[0] == c.axes[2];
    return zyz ? (a2 >= 0.0 && a2 <= kPi) : (a2 >= -kHalfPi && a2 <= kHalfPi);
}

// Far from gimbal lock and inside the regular ranges the angles themselves come back.
bool well_conditioned(const Convention& c, const Angles& a) {
    const bool zyz = c.axes[0] == c.axes[2];
    // This sine or cosine goes to 0 at lock, where the first and third angles stop being separate:
    // for a repeated axis, a2 = 0.0005 gives about 0.0005, below 1e-3, so the angles are not
    // compared.
    const double lock_distance = zyz ? std::fabs(std::sin(a[1])) : std::fabs(std::cos(a[1]));
    // The bound at pi is strict because -pi and pi are the same turn and either may come back.
    return lock_distance > 1e-3 && second_angle_in_range(c, a[1]) && std::fabs(a[0]) < kPi &&
           std::fabs(a[2]) < kPi;
}

// angles -> transform -> angles -> transform reproduces the rotation, near gimbal lock too.
TEST_P(RoundTrip, RebuildsTheSameRotation) {
    const Convention& c = GetParam();
    for (const Angles& a : sample_angles(c)) {
        const Transform first = build(c, a);
        const Angles back = extract(c.from_transform, first.data());
        const Transform second = build(c, back);
        const auto where = ::testing::Message()
                           << "(" << a[0] << ", " << a[1] << ", " << a[2] << ") -> (" << back[0]
                           << ", " << back[1] << ", " << back[2] << ")";
        EXPECT_LT(max_difference(rotation_of(first), rotation_of(second)), 1e-15) << where;
        EXPECT_LE(std::fabs(back[0]), kPi) << where;
        EXPECT_LE(std::fabs(back[2]), kPi) << where;
        EXPECT_TRUE(second_angle_in_range(c, back[1])) << where;
        if (well_conditioned(c, a)) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(back[i], a[i], 1e-12) << where << " angle " << i + 1;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Conversion, RoundTrip, ::testing::ValuesIn(kConventions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zrl_test
