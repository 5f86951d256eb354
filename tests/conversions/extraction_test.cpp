#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "conversion_test_support.h"

namespace zrl_test {
namespace {

// A Transform holding R whose position and row 4 are junk the extraction must not read.
Transform embed_with_junk(const Rot& R) {
    Transform T = transform_of(R);
    T[tr(4, 1)] = kNaN;
    T[tr(4, 2)] = -5.0;
    T[tr(4, 3)] = kInf;
    T[tr(1, 4)] = 11.0;
    T[tr(2, 4)] = kNaN;
    T[tr(3, 4)] = -13.0;
    T[tr(4, 4)] = kNaN;
    return T;
}

// Runs the Transform and the Rot function of a convention on the same rotation.
struct BothForms {
    Angles from_transform;
    Angles from_rot;
};

BothForms extract_both(const Convention& c, const Rot& R) {
    const Transform T = embed_with_junk(R);
    return {extract(c.from_transform, T.data()), extract(c.from_rot, R.data())};
}

std::string describe(const Angles& a) {
    return "(" + std::to_string(a[0]) + ", " + std::to_string(a[1]) + ", " + std::to_string(a[2]) +
           ")";
}

// Columns of the rotations used below.
const Rot kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const Rot kQuarterX = {1, 0, 0, 0, 0, 1, 0, -1, 0};
const Rot kHalfY = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
const Rot kQuarterY = {0, 0, -1, 0, 1, 0, 1, 0, 0};
const Rot kZero = {0, 0, 0, 0, 0, 0, 0, 0, 0};

Rot with_element(Rot R, int row, int col, double value) {
    R[rt(row, col)] = value;
    return R;
}

// Exact results, signed zeros included when `signs` is set.
struct ExactCase {
    const Convention* convention;
    const char* what;
    Rot input;
    Angles expected;
    bool signs;
};

const std::vector<ExactCase> kExactCases = {
    {&kZyz, "identity", kIdentity, {0, 0, 0}, true},
    {&kRpy, "identity", kIdentity, {0, -0.0, 0}, true},
    {&kEul, "identity", kIdentity, {-0.0, 0, -0.0}, true},
    {&kZyz, "quarter turn about x", kQuarterX, {-kHalfPi, kHalfPi, kHalfPi}, true},
    {&kRpy, "quarter turn about x", kQuarterX, {0, -0.0, kHalfPi}, true},
    {&kEul, "quarter turn about x", kQuarterX, {kHalfPi, 0, -0.0}, true},
    {&kZyz, "half turn about y", kHalfY, {0, kPi, 0}, true},
    {&kRpy, "half turn about y", kHalfY, {kPi, -0.0, kPi}, true},
    {&kEul, "half turn about y", kHalfY, {-kPi, 0, -kPi}, true},
    {&kZyz, "all zero", kZero, {0, 0, 0}, false},
    {&kRpy, "all zero", kZero, {0, 0, 0}, false},
    {&kEul, "all zero", kZero, {0, 0, 0}, false},
    // R13 at the threshold is not small; just below it is.
    {&kZyz, "R13 = 2^-52", with_element(kIdentity, 1, 3, 0x1p-52), {0, 0x1p-52, 0}, true},
    {&kZyz, "R13 = 2^-53", with_element(kIdentity, 1, 3, 0x1p-53), {0, 0, 0}, true},
};

TEST(ConversionExtraction, ExactCases) {
    for (const ExactCase& c : kExactCases) {
        const BothForms got = extract_both(*c.convention, c.input);
        for (const Angles& a : {got.from_transform, got.from_rot}) {
            for (int i = 0; i < 3; ++i) {
                const auto where = ::testing::Message()
                                   << c.convention->name << ", " << c.what << ", angle " << i + 1;
                if (c.signs) {
                    EXPECT_EQ(bits(a[i]), bits(c.expected[i]))
                        << where << ": " << a[i] << " expected " << c.expected[i];
                } else {
                    EXPECT_EQ(a[i], c.expected[i]) << where;
                }
            }
        }
    }
}

TEST(ConversionExtraction, TranslationIsIgnored) {
    const double x = 1.0, y = 2.0, z = 3.0;
    Transform T;
    xyz2tr(&x, &y, &z, T.data());
    const Angles a = extract(t2zyz, T.data());
    for (double v : a) {
        EXPECT_TRUE(is_positive_zero(v)) << v;
    }
}

// Gimbal lock: the first angle is +0 and the third takes the combined turn.
// Rebuilding loses only the rounding noise the lock test discarded, so it differs from the input
// rotation by less than that threshold.
struct LockCase {
    const Convention* convention;
    Angles input;
    Angles expected;
    double rebuild_tolerance;
};

const LockCase kLockCases[] = {
    {&kZyz, {0.3, 0.0, 0.5}, {0, 0, 0.8}, kEps},
    {&kZyz, {0.3, kPi, 0.5}, {0, kPi, 0.2}, kEps},
    {&kRpy, {0.3, kHalfPi, 0.5}, {0, kHalfPi, 0.2}, 2e-17},
    {&kRpy, {0.3, -kHalfPi, 0.5}, {0, -kHalfPi, 0.8}, 2e-17},
    {&kEul, {0.3, kHalfPi, 0.5}, {0, kHalfPi, 0.8}, kEps},
    {&kEul, {0.3, -kHalfPi, 0.5}, {0, -kHalfPi, 0.2}, kEps},
};

TEST(ConversionExtraction, GimbalLockPutsWholeTurnInThirdAngle) {
    for (const LockCase& c : kLockCases) {
        const Transform T = build(*c.convention, c.input);
        const Angles a = extract(c.convention->from_transform, T.data());
        const std::string where = std::string(c.convention->name) + " " + describe(c.input);
        EXPECT_TRUE(is_positive_zero(a[0])) << where;
        EXPECT_NEAR(a[1], c.expected[1], 1e-15) << where;
        EXPECT_NEAR(a[2], c.expected[2], 1e-15) << where;
        const Transform again = build(*c.convention, a);
        EXPECT_LT(max_difference(rotation_of(again), rotation_of(T)), c.rebuild_tolerance) << where;
    }
}

// zyz2tr(0.3, pi, 0.5) leaves R13 and R23 as rounding noise, not zeros: the threshold catches it.
TEST(ConversionExtraction, RoundingNoiseCountsAsGimbalLock) {
    const Transform T = build(kZyz, {0.3, kPi, 0.5});
    for (double v : {T[tr(1, 3)], T[tr(2, 3)]}) {
        EXPECT_NE(v, 0.0);
        EXPECT_LT(std::fabs(v), kEps);
    }
    EXPECT_NEAR(T[tr(1, 3)], 1.2e-16, 0.1e-16);
    EXPECT_NEAR(T[tr(2, 3)], 3.6e-17, 0.1e-17);
}

// A triple outside the regular ranges comes back as its equivalent inside them.
struct FoldCase {
    const Convention* convention;
    Angles input;
    Angles expected;
};

const FoldCase kFoldCases[] = {
    {&kZyz, {0.1, -0.2, 0.3}, {0.1 - kPi, 0.2, 0.3 - kPi}},
    {&kRpy, {0.1, 2.0, 0.3}, {0.1 - kPi, kPi - 2.0, 0.3 - kPi}},
    {&kEul, {0.1, 2.0, 0.3}, {0.1 - kPi, kPi - 2.0, 0.3 - kPi}},
};

TEST(ConversionExtraction, FoldsIntoRegularRanges) {
    for (const FoldCase& c : kFoldCases) {
        const BothForms got =
            extract_both(*c.convention, rotation_of(build(*c.convention, c.input)));
        for (const Angles& a : {got.from_transform, got.from_rot}) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(a[i], c.expected[i], 1e-15)
                    << c.convention->name << " " << describe(c.input) << " angle " << i + 1;
            }
        }
    }
}

class ExtractionConvention : public ::testing::TestWithParam<Convention> {};

// A rotation whose two tested elements are both exactly 0 (gimbal lock).
Rot locked_base(const Convention& c) {
    return c.axes[0] == c.axes[2] ? kIdentity : kQuarterY;
}

// Elements read only by the regular branch. Poisoned with NaN they make the regular branch show
// as a NaN third angle, while the singular branch stays finite.
std::vector<std::array<int, 2>> regular_only_elements(const Convention& c) {
    if (c.build == rpy2tr) {
        return {{1, 2}, {1, 3}};
    }
    return {{1, 1}, {1, 2}};
}

// Each probe changes one tested element while the other stays 0, so it also shows that one small
// element alone does not lock.
TEST_P(ExtractionConvention, SmallMeansStrictlyBelowTwoToMinus52) {
    const Convention& c = GetParam();
    const double just_below = std::nextafter(kEps, 0.0);
    struct Probe {
        double value;
        bool singular;
    };
    const Probe probes[] = {{0.0, true},         {-0.0, true},    {just_below, true},
                            {-just_below, true}, {0x1p-53, true}, {-0x1p-53, true},
                            {kEps, false},       {-kEps, false},  {1e-10, false},
                            {kNaN, false},       {kInf, false},   {-kInf, false}};
    Rot base = locked_base(c);
    for (const auto& e : regular_only_elements(c)) {
        base[rt(e[0], e[1])] = kNaN;
    }
    for (const auto& tested : c.tested) {
        for (const Probe& p : probes) {
            const Rot R = with_element(base, tested[0], tested[1], p.value);
            const BothForms got = extract_both(c, R);
            for (const Angles& a : {got.from_transform, got.from_rot}) {
                const auto where = ::testing::Message()
                                   << "R" << tested[0] << tested[1] << " = " << p.value;
                EXPECT_EQ(std::isfinite(a[2]), p.singular) << where;
                if (p.singular) {
                    EXPECT_TRUE(is_positive_zero(a[0])) << where;
                }
            }
        }
    }
}

TEST_P(ExtractionConvention, AllNaNGivesNaNAngles) {
    const Convention& c = GetParam();
    Rot R;
    R.fill(kNaN);
    const BothForms got = extract_both(c, R);
    for (const Angles& a : {got.from_transform, got.from_rot}) {
        for (double v : a) {
            EXPECT_TRUE(std::isnan(v));
        }
    }
}

// The elements a convention never reads, as (row, column) of the rotation.
std::vector<std::array<int, 2>> unread_elements(const Convention& c) {
    if (c.build == rpy2tr) {
        return {{3, 2}, {3, 3}};
    }
    return {{3, 1}, {3, 2}};
}

// The Transform and Rot functions agree to the bit, and neither looks at the position, row 4 or
// the rotation elements its rule does not use.
TEST_P(ExtractionConvention, TransformAndRotFormsAgreeBitForBit) {
    const Convention& c = GetParam();
    for (const Angles& input : sample_angles(c)) {
        const Rot R = rotation_of(build(c, input));
        Rot poisoned = R;
        for (const auto& e : unread_elements(c)) {
            poisoned[rt(e[0], e[1])] = kNaN;
        }
        const Angles reference = extract(c.from_rot, R.data());
        const BothForms got = extract_both(c, poisoned);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(bits(got.from_transform[i]), bits(reference[i]))
                << describe(input) << " angle " << i + 1;
            ASSERT_EQ(bits(got.from_rot[i]), bits(reference[i]))
                << describe(input) << " angle " << i + 1;
        }
    }
}

TEST_P(ExtractionConvention, ReturnsZero) {
    const Convention& c = GetParam();
    Angles a;
    const Transform T = transform_of(kQuarterX);
    EXPECT_EQ(c.from_transform(T.data(), &a[0], &a[1], &a[2]), 0);
    EXPECT_EQ(c.from_rot(kQuarterX.data(), &a[0], &a[1], &a[2]), 0);
}

INSTANTIATE_TEST_SUITE_P(Conversion, ExtractionConvention, ::testing::ValuesIn(kConventions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zrl_test
