// Rotations that are orthonormal only to rounding, at gimbal lock and next to it: unit elements
// one step of the double grid off 1 (1 + 2^-52, 1 - 2^-53) and zeros that are rounding noise.
// Rules built on asin or acos would give NaN for an element of magnitude 1 + 2^-52; the
// extraction's atan2 forms give the exact angles. Both layouts, every rule.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "conversion_test_support.h"

namespace zrl_test {
namespace {

constexpr double kAbove = 1.0 + kEps;      // the double after 1
constexpr double kBelow = 1.0 - kEps / 2;  // the double before 1
constexpr double kNoise = 0x1p-53;         // below the lock threshold 2^-52
constexpr double kFaintNoise = 0x1p-60;
constexpr double kExact = 0.0;  // tolerance: the same bits, signed zeros included

// A rotation written row by row, stored column-major.
Rot rows(double r11, double r12, double r13, double r21, double r22, double r23, double r31,
         double r32, double r33) {
    return {r11, r21, r31, r12, r22, r32, r13, r23, r33};
}

struct NearLockCase {
    const Convention* convention;
    const char* what;
    Rot input;
    Angles expected;
    Angles tolerance;
};

// Expected values from the rules' atan2 forms on these elements: atan2(y, +0) is +-pi/2 by the
// sign of y, atan2(+-0, x) is +-0 for x > 0 and +-pi for x < 0. Next to lock (a tested element at
// 2^-52, so the regular branch) the second angle is atan2(1 + 2^-52, 2^-52) = pi/2 - 2^-52 or
// atan2(2^-52, 1 + 2^-52) = 2^-52, each to within one step of the double grid.
const std::vector<NearLockCase> kCases = {
    // Z-Y-Z: R13 and R23 tested; singular a2 = atan2(0, R33), a3 = atan2(R21, R22).
    {&kZyz,
     "identity",
     rows(kAbove, 0, 0, 0, kAbove, 0, 0, 0, kAbove),
     {0, 0, 0},
     {kExact, kExact, kExact}},
    {&kZyz,
     "half turn about y",
     rows(-kAbove, 0, 0, 0, kAbove, 0, 0, 0, -kAbove),
     {0, kPi, 0},
     {kExact, kExact, kExact}},
    {&kZyz,
     "quarter turn about z",
     rows(0, -kAbove, 0, kAbove, 0, 0, 0, 0, kAbove),
     {0, 0, kHalfPi},
     {kExact, kExact, kExact}},
    {&kZyz,
     "quarter turn about z, noise in R13 and R23",
     rows(0, -kBelow, kNoise, kBelow, 0, -kFaintNoise, 0, 0, kBelow),
     {0, 0, kHalfPi},
     {kExact, kExact, kExact}},
    {&kZyz,
     "identity, R13 = 2^-52",
     rows(kAbove, 0, kEps, 0, kAbove, 0, 0, 0, kAbove),
     {0, kEps, 0},
     {kExact, 0x1p-104, kExact}},
    // Roll-pitch-yaw: R11 and R21 tested; singular a2 = atan2(-R31, 0), a3 = atan2(-R23, R22).
    {&kRpy,
     "pitch pi/2",
     rows(0, 0, kAbove, 0, kAbove, 0, -kAbove, 0, 0),
     {0, kHalfPi, -0.0},
     {kExact, kExact, kExact}},
    {&kRpy,
     "pitch -pi/2, roll plus yaw pi/2",
     rows(0, -kAbove, 0, 0, 0, -kAbove, kAbove, 0, 0),
     {0, -kHalfPi, kHalfPi},
     {kExact, kExact, kExact}},
    {&kRpy,
     "pitch -pi/2, noise in R11 and R21",
     rows(kNoise, -kBelow, 0, -kFaintNoise, 0, -kBelow, kBelow, 0, 0),
     {0, -kHalfPi, kHalfPi},
     {kExact, kExact, kExact}},
    {&kRpy,
     "pitch pi/2, R11 = 2^-52",
     rows(kEps, 0, kAbove, 0, kAbove, 0, -kAbove, 0, 0),
     {0, kHalfPi - kEps, 0},
     {kExact, kEps, kExact}},
    // X-Y-Z: R33 and R23 tested; singular a2 = atan2(R13, 0), a3 = atan2(R21, R22).
    {&kEul,
     "a2 = pi/2",
     rows(0, 0, kAbove, 0, kAbove, 0, -kAbove, 0, 0),
     {0, kHalfPi, 0},
     {kExact, kExact, kExact}},
    {&kEul,
     "a2 = -pi/2, a3 - a1 = pi/2",
     rows(0, 0, -kAbove, kAbove, 0, 0, 0, -kAbove, 0),
     {0, -kHalfPi, kHalfPi},
     {kExact, kExact, kExact}},
    {&kEul,
     "a2 = -pi/2, noise in R33 and R23",
     rows(0, 0, -kBelow, kBelow, 0, kFaintNoise, 0, -kBelow, -kNoise),
     {0, -kHalfPi, kHalfPi},
     {kExact, kExact, kExact}},
    {&kEul,
     "a2 = pi/2, R33 = 2^-52",
     rows(0, 0, kAbove, 0, kAbove, 0, -kAbove, 0, kEps),
     {-0.0, kHalfPi - kEps, -0.0},
     {kExact, kEps, kExact}},
};

// The Transform holds the rotation with a position and a row 4 that are not read.
Transform with_position(const Rot& R) {
    Transform T = transform_of(R);
    T[tr(1, 4)] = 4.0;
    T[tr(2, 4)] = -5.0;
    T[tr(3, 4)] = 6.0;
    T[tr(4, 1)] = kNaN;
    return T;
}

void expect_angles(const Angles& got, const NearLockCase& c, const char* layout) {
    for (int i = 0; i < 3; ++i) {
        const auto where = ::testing::Message() << c.convention->name << ", " << c.what << ", "
                                                << layout << ", angle " << i + 1;
        ASSERT_FALSE(std::isnan(got[i])) << where;
        if (c.tolerance[i] == kExact) {
            EXPECT_EQ(bits(got[i]), bits(c.expected[i]))
                << where << ": " << got[i] << " expected " << c.expected[i];
        } else {
            EXPECT_NEAR(got[i], c.expected[i], c.tolerance[i]) << where;
        }
    }
}

TEST(NearGimbalLock, UnitElementsOffByRoundingGiveTheExactAngles) {
    for (const NearLockCase& c : kCases) {
        const Transform T = with_position(c.input);
        expect_angles(extract(c.convention->from_transform, T.data()), c, "4x4");
        expect_angles(extract(c.convention->from_rot, c.input.data()), c, "3x3");
    }
}

// The angles found at and next to lock build the input rotation again, to rounding.
TEST(NearGimbalLock, AnglesRebuildTheRotation) {
    for (const NearLockCase& c : kCases) {
        const Angles a = extract(c.convention->from_rot, c.input.data());
        EXPECT_LT(max_difference(rotation_of(build(*c.convention, a)), c.input), 4 * kEps)
            << c.convention->name << ", " << c.what;
    }
}

// The X-Y-Z rule's third angle is atan2(-R12, R11), not formed through the first angle as in the
// other two rules. Next to lock R11, R12 and the tested elements are all of the size of the lock
// distance, so rounding noise in them sets the first and third angles independently: for this
// rotation (rows (0 0 1), (-1 0 0), (0 -1 0), whose X-Y-Z angles are 0, pi/2, -pi/2, with noise
// of 2^-52 and 2^-51 in three zeros) the rule gives -pi, about pi/2 and -0, which build another
// rotation. This is the rule's result, kept to the bit; the angles are finite and in range.
TEST(NearGimbalLock, XyzThirdAngleComesFromR11AndR12Alone) {
    const Rot R = rows(0x1p-51, 0, 1, -1, kEps, 0, 0, -1, -kEps);
    for (const Angles& a : {extract(t2eul, with_position(R).data()), extract(r2eul, R.data())}) {
        EXPECT_EQ(bits(a[0]), bits(-kPi));  // atan2(-0, -2^-52)
        EXPECT_NEAR(a[1], kHalfPi - kEps, kEps);
        EXPECT_EQ(bits(a[2]), bits(-0.0));  // atan2(-0, 2^-51)
    }
}

}  // namespace
}  // namespace zrl_test
