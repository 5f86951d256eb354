// Vector operations and the link frame.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "kernels/link_frame.h"
#include "robots.h"
#include "vandra.h"
#include "kernels/vec3.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kTwo53 = std::ldexp(1.0, 53);  // 2^53 + 1 rounds back to 2^53

void expect_vect_eq(const Vect& expected, const Vect& actual) {
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
}

bool same_bits(const Vect& a, const Vect& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(VectorOps, CrossProductFollowsTheRightHandRule) {
    const Vect x{1, 0, 0}, y{0, 1, 0};
    Vect out;
    vect_cross(&out, &x, &y);
    expect_vect_eq({0, 0, 1}, out);
    vect_cross(&out, &y, &x);
    expect_vect_eq({0, 0, -1}, out);
    const Vect a{1, 2, 3}, b{-4, 5, 0.5};
    vect_cross(&out, &a, &b);
    expect_vect_eq({2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4}, out);
}

TEST(VectorOps, DotProductAddsLeftToRight) {
    const Vect a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(32.0, vect_dot(&a, &b));
    // (2^53 + 1) - 2^53 is 0 in doubles, while 2^53 + (1 - 2^53) would be 1.
    const Vect big{kTwo53, 1.0, -kTwo53}, ones{1, 1, 1};
    EXPECT_EQ(0.0, vect_dot(&big, &ones));
}

TEST(VectorOps, SumAndScalingWorkInPlace) {
    Vect v{1, -2, 0.25};
    const Vect b{0.5, 4, -1};
    vect_add(&v, &v, &b);
    expect_vect_eq({1.5, 2, -0.75}, v);
    scal_mult(&v, &v, 2.0);
    expect_vect_eq({3, 4, -1.5}, v);
}

TEST(VectorOps, MatrixProductsReadColumnMajorStorage) {
    // Rows (1 2 3), (4 5 6), (7 8 10) stored column by column.
    const double M[9] = {1, 4, 7, 2, 5, 8, 3, 6, 10};
    const Vect v{1, -1, 2};
    Vect out;
    rot_vect_mult(&out, M, &v);
    expect_vect_eq({1 - 2 + 6, 4 - 5 + 12, 7 - 8 + 20}, out);
    rot_trans_vect_mult(&out, M, &v);
    expect_vect_eq({1 - 4 + 14, 2 - 5 + 16, 3 - 6 + 20}, out);
    mat_vect_mult(&out, M, &v);
    expect_vect_eq({1 - 2 + 6, 4 - 5 + 12, 7 - 8 + 20}, out);
}

TEST(VectorOps, MatrixProductsAddLeftToRight) {
    const double M[9] = {kTwo53, 0, 0, 1, 0, 0, -kTwo53, 0, 0};  // first row 2^53, 1, -2^53
    const Vect ones{1, 1, 1};
    Vect out;
    rot_vect_mult(&out, M, &ones);
    EXPECT_EQ(0.0, out.x);
    mat_vect_mult(&out, M, &ones);
    EXPECT_EQ(0.0, out.x);
    rot_trans_vect_mult(&out, M, &ones);  // first column 2^53, 0, 0
    EXPECT_EQ(kTwo53, out.x);
    const double T[9] = {kTwo53, 1, -kTwo53, 0, 0, 0, 0, 0, 0};
    rot_trans_vect_mult(&out, T, &ones);
    EXPECT_EQ(0.0, out.x);
}

// The private value forms that newton_euler is written with must give the exported results
// to the last bit.
TEST(VectorOps, InlineFormsMatchTheExportedOperationsBitForBit) {
    unsigned state = 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (static_cast<double>(state >> 8) / (1u << 24) - 0.5) * 7.3;
    };
    for (int trial = 0; trial < 200; ++trial) {
        const Vect a{next(), next(), next()}, b{next(), next(), next()};
        double M[9];
        for (double& m : M) {
            m = next();
        }
        const double s = next();
        Vect out;
        vect_cross(&out, &a, &b);
        EXPECT_TRUE(same_bits(out, vandra::cross(a, b)));
        vect_add(&out, &a, &b);
        EXPECT_TRUE(same_bits(out, vandra::operator+(a, b)));
        scal_mult(&out, &a, s);
        EXPECT_TRUE(same_bits(out, vandra::operator*(s, a)));
        rot_vect_mult(&out, M, &a);
        EXPECT_TRUE(same_bits(out, vandra::times(M, a)));
        mat_vect_mult(&out, M, &a);
        EXPECT_TRUE(same_bits(out, vandra::times(M, a)));
        rot_trans_vect_mult(&out, M, &a);
        EXPECT_TRUE(same_bits(out, vandra::trans_times(M, a)));
        const double d = vect_dot(&a, &b), e = vandra::dot(a, b);
        EXPECT_EQ(0, std::memcmp(&d, &e, sizeof d));
    }
}

Link link_with(double a, double alpha) {
    Link link{};
    link.a = a;
    link.alpha = alpha;
    return link;
}

TEST(RotMat, ZeroAnglesGiveTheIdentityInBothConventions) {
    for (int32_t dh : {0, 1}) {
        Link link = link_with(0.7, 0.0);
        link.theta = 99.0;  // rot_mat takes the angle and offset it is given, not the fields
        link.d = 99.0;
        rot_mat(&link, 0.0, 0.3, dh);
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(identity[k], link.rot[k]) << "dh " << dh << " element " << k;
        }
        expect_vect_eq({0.7, 0, 0.3}, link.disp);
    }
}

TEST(RotMat, QuarterTwistKeepsTheRoundedCosine) {
    Link link = link_with(0.4, kPi / 2);
    rot_mat(&link, 0.0, 2.0, 0);
    const double c = std::cos(kPi / 2);
    ASSERT_NE(0.0, c);
    EXPECT_EQ(1.0, link.rot[5]);
    EXPECT_EQ(-1.0, link.rot[7]);
    EXPECT_EQ(c, link.rot[4]);
    EXPECT_EQ(c, link.rot[8]);
    expect_vect_eq({0.4, 2.0, 2.0 * c}, link.disp);
}

TEST(RotMat, OtherConventionsWriteNothing) {
    for (int32_t dh : {2, -1}) {
        Link link = link_with(0.5, 0.3);
        for (int k = 0; k < 9; ++k) {
            link.rot[k] = 10.0 + k;
        }
        link.disp = {-1, -2, -3};
        const Link before = link;
        rot_mat(&link, 0.8, 0.2, dh);
        EXPECT_EQ(0, std::memcmp(&before, &link, sizeof link)) << "dh " << dh;
    }
}

struct FrameCase {
    double theta, d, a, alpha;
};

const FrameCase kFrames[] = {
    {0.3, 0.2, 0.5, 0.0}, {-1.1, -0.4, 0.0, 1.2}, {2.9, 1.5, -0.3, -2.2}, {kPi, 0.0, 1.0, kPi / 2}};

// Rz(theta)·Tz(d)·Tx(a)·Rx(alpha) and Rx(alpha)·Tx(a)·Rz(theta)·Tz(d), built independently.
Pose standard_frame(const FrameCase& f) {
    return turn(rot_z(f.theta)) * shift({0, 0, f.d}) * shift({f.a, 0, 0}) * turn(rot_x(f.alpha));
}
Pose modified_frame(const FrameCase& f) {
    return turn(rot_x(f.alpha)) * shift({f.a, 0, 0}) * turn(rot_z(f.theta)) * shift({0, 0, f.d});
}

void expect_rot_near(const M3& expected, const double* rot) {
    const M3 actual = m3_column_major(rot);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(expected.e[r][c], actual.e[r][c], 1e-15) << r << "," << c;
        }
    }
}

void expect_v3_near(const V3& expected, const Vect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-15);
    EXPECT_NEAR(expected.y, actual.y, 1e-15);
    EXPECT_NEAR(expected.z, actual.z, 1e-15);
}

TEST(RotMat, StandardFrameIsRzRxWithDisplacementInOwnCoordinates) {
    for (const FrameCase& f : kFrames) {
        Link link = link_with(f.a, f.alpha);
        rot_mat(&link, f.theta, f.d, 0);
        const Pose T = standard_frame(f);
        expect_rot_near(T.R, link.rot);
        expect_v3_near(transposed(T.R) * T.p, link.disp);
    }
}

TEST(RotMat, ModifiedFrameIsRxRzWithDisplacementInPreviousCoordinates) {
    for (const FrameCase& f : kFrames) {
        Link link = link_with(f.a, f.alpha);
        rot_mat(&link, f.theta, f.d, 1);
        const Pose T = modified_frame(f);
        expect_rot_near(T.R, link.rot);
        expect_v3_near(T.p, link.disp);
    }
}

TEST(RotMat, TransposedProductUndoesTheRotation) {
    for (const FrameCase& f : kFrames) {
        for (int32_t dh : {0, 1}) {
            Link link = link_with(f.a, f.alpha);
            rot_mat(&link, f.theta, f.d, dh);
            const Vect v{0.3, -1.7, 2.2};
            Vect turned, back;
            rot_vect_mult(&turned, link.rot, &v);
            rot_trans_vect_mult(&back, link.rot, &turned);
            EXPECT_NEAR(v.x, back.x, 1e-15);
            EXPECT_NEAR(v.y, back.y, 1e-15);
            EXPECT_NEAR(v.z, back.z, 1e-15);
        }
    }
}

// The inline frame helper is what rot_mat does, to the bit, from precomputed sines and cosines.
TEST(RotMat, InlineFrameHelperIsBitIdentical) {
    for (const FrameCase& f : kFrames) {
        for (int32_t dh : {0, 1, 2}) {
            Link exported = link_with(f.a, f.alpha);
            Link from_sincos = exported;
            Link from_angles = exported;
            rot_mat(&exported, f.theta, f.d, dh);
            vandra::set_link_frame(&from_sincos, std::sin(f.theta), std::cos(f.theta),
                                   std::sin(f.alpha), std::cos(f.alpha), f.d, dh);
            vandra::set_link_frame(&from_angles, f.theta, f.d, dh);
            EXPECT_EQ(0, std::memcmp(&exported, &from_sincos, sizeof exported));
            EXPECT_EQ(0, std::memcmp(&exported, &from_angles, sizeof exported));
        }
    }
}

}  // namespace
