/*
 * Checks the functions that turn three angles or a position into a 4x4 column-major transform.
 * Angle constructors run through build(), which prefills the buffer with 7, and the results are
 * held against hand-picked elements, a product of elementary turns and written-out formulas. The
 * product shows that the right rotation comes out, while the formulas pin its rounding.
 * Parameterized tests run the same bodies for the zyz, rpy and eul conventions; xyz2tr takes a
 * position instead, so it has separate tests at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "conversion_test_support.h"

namespace zrl_test {
namespace {

// All three angles 0 give the identity; which zeros come out negative follows from the order of
// the products (for instance R31 of zyz2tr is -0 * 1).
struct IdentityCase {
    const Convention* convention;
    Transform expected;
};

const IdentityCase kIdentityCases[] = {
    {&kZyz, {1, 0, -0.0, 0, -0.0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    {&kRpy, {1, 0, -0.0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    {&kEul, {1, 0, 0, 0, -0.0, 1, 0, 0, 0, -0.0, 1, 0, 0, 0, 0, 1}},
};

TEST(ConversionConstructors, ZeroAnglesGiveIdentityWithSignedZeros) {
    for (const IdentityCase& c : kIdentityCases) {
        const Transform T = build(*c.convention, {0.0, 0.0, 0.0});
        for (int i = 0; i < 16; ++i) {
            // Bit patterns are compared because -0.0 == 0.0 is true, so a plain comparison would
            // miss a changed sign of zero.
            EXPECT_EQ(bits(T[i]), bits(c.expected[i])) << c.convention->name << " index " << i;
        }
    }
}

// Selected elements of particular turns. A tolerance of 0 means exact.
struct Element {
    int row, col;
    double value;
    double tolerance;
};

struct ElementCase {
    const Convention* convention;
    Angles angles;
    std::vector<Element> elements;
};

// Must stay above kElementCases: both are initialized at run time in order of definition, and the
// table copies this value.
const double kCosHalfPi = std::cos(kHalfPi);  // about 6.1e-17, not 0

const std::vector<ElementCase> kElementCases = {
    // A pure turn about z by 0.3 + 0.5: sin 0 is exactly 0.
    {&kZyz,
     {0.3, 0.0, 0.5},
     {{1, 3, 0, 0},
      {2, 3, 0, 0},
      {3, 1, 0, 0},
      {3, 2, 0, 0},
      {3, 3, 1, 0},
      {1, 1, std::cos(0.8), 2e-16},
      {2, 1, std::sin(0.8), 2e-16}}},
    // Quarter turn about z: the roll turns about z.
    {&kRpy,
     {kHalfPi, 0.0, 0.0},
     {{2, 1, 1, 0}, {1, 2, -1, 0}, {3, 3, 1, 0}, {1, 1, kCosHalfPi, 0}, {2, 2, kCosHalfPi, 0}}},
    // Quarter turn about x, once as yaw and once as the first X-Y-Z angle.
    {&kRpy,
     {0.0, 0.0, kHalfPi},
     {{1, 1, 1, 0}, {3, 2, 1, 0}, {2, 3, -1, 0}, {2, 2, kCosHalfPi, 0}, {3, 3, kCosHalfPi, 0}}},
    {&kEul,
     {kHalfPi, 0.0, 0.0},
     {{1, 1, 1, 0}, {3, 2, 1, 0}, {2, 3, -1, 0}, {2, 2, kCosHalfPi, 0}, {3, 3, kCosHalfPi, 0}}},
    // Quarter turn about y.
    {&kZyz, {0.0, kHalfPi, 0.0}, {{2, 2, 1, 0}, {1, 3, 1, 0}, {3, 1, -1, 0}}},
    {&kEul, {0.0, kHalfPi, 0.0}, {{2, 2, 1, 0}, {1, 3, 1, 0}, {3, 1, -1, 0}}},
};

TEST(ConversionConstructors, ElementaryTurnsHaveExactElements) {
    // The table expects this residue exactly, so first make sure that std::cos gives the tiny
    // nonzero value and not a clean 0.
    ASSERT_NE(kCosHalfPi, 0.0);
    ASSERT_NEAR(kCosHalfPi, 6.1e-17, 0.1e-17);
    for (const ElementCase& c : kElementCases) {
        const Transform T = build(*c.convention, c.angles);
        for (const Element& e : c.elements) {
            // tr() takes row and column from 1 and gives the column-major index: R13 is (1 - 1) +
            // 4 * (3 - 1) = 8.
            const double actual = T[tr(e.row, e.col)];
            const auto where = ::testing::Message()
                               << c.convention->name << " (" << c.angles[0] << ", " << c.angles[1]
                               << ", " << c.angles[2] << ") R" << e.row << e.col;
            if (e.tolerance == 0) {
                // Compares by value, so a -0 passes where 0 is expected, as for R31 = -s2 * c3 in
                // the zyz turn about z.
                EXPECT_EQ(actual, e.value) << where;
            } else {
                EXPECT_NEAR(actual, e.value, e.tolerance) << where;
            }
        }
    }
}

class ConstructorConvention : public ::testing::TestWithParam<Convention> {};

// The defining formulas, products left to right and sums in written order, pin every bit.
Rot defining_formula(const Convention& c, const Angles& a) {
    // Regrouping a product, say c1 * (c2 * c3) for c1 * c2 * c3, can change the last bit and break
    // the exact comparison.
    const double s1 = std::sin(a[0]), c1 = std::cos(a[0]);
    const double s2 = std::sin(a[1]), c2 = std::cos(a[1]);
    const double s3 = std::sin(a[2]), c3 = std::cos(a[2]);
    // The convention is recognized by its constructor pointer, and the values are listed by
    // column: R11, R21, R31, then R12 and so on.
    if (c.build == zyz2tr) {
        return {c1 * c2 * c3 - s1 * s3,
                c1 * s3 + s1 * c2 * c3,
                -s2 * c3,
                -c1 * c2 * s3 - s1 * c3,
                c1 * c3 - s1 * c2 * s3,
                s2 * s3,
                c1 * s2,
                s1 * s2,
                c2};
    }
    if (c.build == rpy2tr) {
        return {c1 * c2,
                s1 * c2,
                -s2,
                c1 * s2 * s3 - s1 * c3,
                c1 * c3 + s1 * s2 * s3,
                c2 * s3,
                s1 * s3 + c1 * s2 * c3,
                s1 * s2 * c3 - c1 * s3,
                c2 * c3};
    }
    // Reached for any constructor other than the two above, so a further convention needs its own
    // branch before this.
    return {c2 * c3,
            c1 * s3 + s1 * s2 * c3,
            s1 * s3 - c1 * s2 * c3,
            -c2 * s3,
            c1 * c3 - s1 * s2 * s3,
            s1 * c3 + c1 * s2 * s3,
            s2,
            -s1 * c2,
            c1 * c2};
}

// The model multiplies whole matrices and rounds differently from the constructors, hence a
// tolerance of a few units of rounding instead of equal bits.
TEST_P(ConstructorConvention, MatchesProductOfElementaryTurns) {
    const Convention& c = GetParam();
    for (const Angles& a : sample_angles(c)) {
        const Transform T = build(c, a);
        EXPECT_LT(max_difference(rotation_of(T), model_rotation(c, a)), 5e-16)
            << "(" << a[0] << ", " << a[1] << ", " << a[2] << ")";
    }
}

TEST_P(ConstructorConvention, IsBitExactToDefiningFormulas) {
    const Convention& c = GetParam();
    for (const Angles& a : sample_angles(c)) {
        const Rot R = rotation_of(build(c, a));
        const Rot expected = defining_formula(c, a);
        for (int i = 0; i < 9; ++i) {
            // ASSERT ends the test at the first mismatch, since the samples run to thousands of
            // triples.
            ASSERT_EQ(bits(R[i]), bits(expected[i]))
                << "(" << a[0] << ", " << a[1] << ", " << a[2] << ") index " << i;
        }
    }
}

// Checks the elements that no angle may affect: row 4 at indices 3, 7 and 11, the position at 12
// to 14, and the corner at 15. A negative zero fails here.
void expect_fixed_part(const Transform& T, const char* what) {
    for (int col = 1; col <= 3; ++col) {
        EXPECT_TRUE(is_positive_zero(T[tr(4, col)])) << what << " row 4, column " << col;
    }
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(is_positive_zero(T[tr(row, 4)])) << what << " position " << row;
    }
    EXPECT_EQ(T[15], 1.0) << what;
}

// An element is NaN exactly when its turn depends on a non-finite angle; the rest of the buffer
// (prefilled with 7) is still fully written. Dependence comes from the elementary-turn model.
TEST_P(ConstructorConvention, NonFiniteAnglesReachOnlyDependentElements) {
    const Convention& c = GetParam();
    const Angles base = {0.3, -0.7, 1.1};
    for (int k = 0; k < 3; ++k) {
        Angles moved = base;
        // Moving one angle by 1 shows which elements depend on it. For zyz and the first angle,
        // row 3 stays put, so Rot indices 2, 5 and 8 must remain finite while the other six become
        // NaN.
        moved[k] += 1.0;
        const Rot before = model_rotation(c, base);
        const Rot after = model_rotation(c, moved);
        // The sine and cosine of an infinity are NaN, so all three values must have the same
        // effect.
        for (double bad : {kNaN, kInf, -kInf}) {
            Angles a = base;
            a[k] = bad;
            const Transform T = build(c, a);
            expect_fixed_part(T, c.name);
            for (int i = 0; i < 9; ++i) {
                // The 1e-6 margin separates a real change from rounding noise in the model.
                const bool depends = std::fabs(after[i] - before[i]) > 1e-6;
                const double element = rotation_of(T)[i];
                EXPECT_EQ(std::isnan(element), depends)
                    << c.name << " angle " << k + 1 << " = " << bad << ", Rot index " << i;
                EXPECT_NE(element, 7.0);
            }
        }
    }
}

TEST_P(ConstructorConvention, OverwritesWholePrefilledBuffer) {
    const Convention& c = GetParam();
    for (const Angles& a : {Angles{0, 0, 0}, Angles{0.3, -0.7, 1.1}, Angles{kPi, kHalfPi, -kPi}}) {
        const Transform T = build(c, a);  // prefilled with 7
        expect_fixed_part(T, c.name);
        for (double v : rotation_of(T)) {
            // Rotation elements lie within -1 to 1, so a 7 can only be left over from the prefill.
            EXPECT_NE(v, 7.0) << c.name;
        }
    }
}

// The convention name becomes the test name suffix, so names must be unique and made of characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Conversion, ConstructorConvention, ::testing::ValuesIn(kConventions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionTranslation, CopiesPositionUnderIdentityRotation) {
    const double x = 1.0, y = 2.0, z = 3.0;
    Transform T;
    T.fill(7.0);
    xyz2tr(&x, &y, &z, T.data());
    const Transform expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bits(T[i]), bits(expected[i])) << "index " << i;
    }
}

TEST(ConversionTranslation, CopiesAnyValueUnchanged) {
    // Values that arithmetic would disturb: 1e-310 is subnormal and is lost if flushed to zero,
    // and -0.0 loses its sign when +0 is added.
    const double values[][3] = {{kNaN, kInf, -kInf}, {-0.0, 1e-310, -1e308}};
    for (const auto& p : values) {
        Transform T;
        T.fill(7.0);
        xyz2tr(&p[0], &p[1], &p[2], T.data());
        for (int row = 1; row <= 3; ++row) {
            // Comparing bits also lets the NaN match itself, which == would not.
            EXPECT_EQ(bits(T[tr(row, 4)]), bits(p[row - 1])) << "position " << row;
        }
        // A non-finite position must not leak into the rotation, as it would through a product
        // such as 0 * infinity.
        EXPECT_EQ(rotation_of(T), (Rot{1, 0, 0, 0, 1, 0, 0, 0, 1}));
        for (int col = 1; col <= 3; ++col) {
            EXPECT_TRUE(is_positive_zero(T[tr(4, col)]));
        }
        EXPECT_EQ(T[15], 1.0);
    }
}

}  // namespace
}  // namespace zrl_test
