// Straight-line tool motions: positions on the segment in proportion to the path parameter,
// the rotation about one fixed axis by the same fraction of the whole angle, rotations
// orthonormal to rounding, both ends exact, the twist equal to a central difference of the
// poses, turns near and at half a turn, no turn at all, and several poses passed in turn, also
// with the path parameter given as a time law.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "profile_checks.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using Pose = std::array<double, 16>;
using M3 = std::array<std::array<double, 3>, 3>;

M3 axis_angle(const std::array<double, 3>& a, double angle) {
    const double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double x = a[0] / n, y = a[1] / n, z = a[2] / n;
    const double c = std::cos(angle), s = std::sin(angle), v = 1 - c;
    return {{{c + x * x * v, x * y * v - z * s, x * z * v + y * s},
             {y * x * v + z * s, c + y * y * v, y * z * v - x * s},
             {z * x * v - y * s, z * y * v + x * s, c + z * z * v}}};
}

M3 rot_of(const double* T) {
    M3 R;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            R[r][c] = T[r + 4 * c];
        }
    }
    return R;
}

M3 times_transposed(const M3& A, const M3& B) {  // A B^T
    M3 C{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k) {
                C[r][c] += A[r][k] * B[c][k];
            }
        }
    }
    return C;
}

Pose pose(const M3& R, double x, double y, double z) {
    Pose T{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            T[r + 4 * c] = R[r][c];
        }
    }
    T[12] = x;
    T[13] = y;
    T[14] = z;
    T[15] = 1;
    return T;
}

double angle_of(const M3& R) {
    const double c = (R[0][0] + R[1][1] + R[2][2] - 1) / 2;
    const double s = std::sqrt(std::pow(R[2][1] - R[1][2], 2) + std::pow(R[0][2] - R[2][0], 2) +
                               std::pow(R[1][0] - R[0][1], 2)) /
                     2;
    return std::atan2(s, c);
}

double orthonormality_error(const M3& R) {
    const M3 P = times_transposed(R, R);
    double worst = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            worst = std::fmax(worst, std::fabs(P[r][c] - (r == c ? 1 : 0)));
        }
    }
    return worst;
}

struct Turn {
    const char* what;
    std::array<double, 3> axis0;
    double angle0;
    std::array<double, 3> axis;  // of the turn, in the base frame
    double angle;
};

const Turn kTurns[] = {
    {"a quarter turn", {1, 2, 3}, 0.4, {0, 0, 1}, kPi / 2},
    {"a small turn", {0, 1, 0}, -1, {1, -1, 0.5}, 1e-7},
    {"near half a turn", {3, -1, 2}, 2.1, {0.2, 0.9, -0.4}, kPi - 1e-9},
    {"half a turn", {1, 0, 0}, 0.3, {0, 1, 1}, kPi},
    {"no turn", {1, 1, 1}, 1.2, {1, 0, 0}, 0},
};

std::vector<Pose> path(const Turn& turn) {
    const M3 R0 = axis_angle(turn.axis0, turn.angle0);
    const M3 E = axis_angle(turn.axis, turn.angle);
    M3 R1{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k) {
                R1[r][c] += E[r][k] * R0[k][c];
            }
        }
    }
    return {pose(R0, 0.5, -0.2, 0.8), pose(R1, -0.1, 0.6, 0.3)};
}

std::vector<double> sample(const std::vector<Pose>& poses, const std::vector<double>& u,
                           const std::vector<double>& ud, std::vector<double>* V = nullptr) {
    std::vector<double> T(16 * u.size());
    if (V != nullptr) {
        V->resize(6 * u.size());
    }
    vandra_cartesian_path(static_cast<int32_t>(poses.size()), poses[0].data(), u.data(), ud.data(),
                          static_cast<int32_t>(u.size()), T.data(),
                          V != nullptr ? V->data() : nullptr);
    return T;
}

TEST(Cartesian, PositionOnTheSegmentAndAngleByTheSameFraction) {
    for (const Turn& turn : kTurns) {
        const std::vector<Pose> poses = path(turn);
        const std::vector<double> s = {0, 0.1, 0.25, 0.5, 0.6, 0.99, 1};
        const std::vector<double> T = sample(poses, s, std::vector<double>(s.size(), 1));
        const M3 R0 = rot_of(poses[0].data());
        for (std::size_t j = 0; j < s.size(); ++j) {
            const double* Tj = T.data() + 16 * j;
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(Tj[12 + i],
                            poses[0][12 + i] + s[j] * (poses[1][12 + i] - poses[0][12 + i]), 1e-15)
                    << turn.what;
                EXPECT_EQ(Tj[3 + 4 * i], 0);
            }
            EXPECT_EQ(Tj[15], 1);
            const M3 R = rot_of(Tj);
            EXPECT_LT(orthonormality_error(R), 1e-15) << turn.what << ", s " << s[j];
            EXPECT_NEAR(angle_of(times_transposed(R, R0)), s[j] * turn.angle, 2e-15)
                << turn.what << ", s " << s[j];
        }
        // Exact ends.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(T[i], poses[0][i]) << turn.what;
            EXPECT_EQ(T[16 * (s.size() - 1) + i], poses[1][i]) << turn.what;
        }
    }
}

// The twist is the derivative of the pose: v = dp/dt, [w]x = dR/dt R^T, by central differences
// along a quintic time law.
TEST(Cartesian, TwistIsTheDerivativeOfThePoses) {
    std::vector<VandraSegment> law(2);
    vandra_quintic_plan(0, 2, 0, 1, 0, 0, 0, 0, law.data());
    const double h = 1e-6;
    for (const Turn& turn : kTurns) {
        const std::vector<Pose> poses = path(turn);
        for (double t : {0.3, 0.9, 1.0, 1.7}) {
            const std::vector<double> times = {t - h, t, t + h};
            std::vector<double> T(48), V(18);
            vandra_cartesian_sample(2, poses[0].data(), law.data(), 2, times.data(), 3, T.data(),
                                    V.data());
            const double* w = V.data() + 9;
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR((T[32 + 12 + i] - T[12 + i]) / (2 * h), V[6 + i], 1e-8) << turn.what;
            }
            M3 dR;
            const M3 Ra = rot_of(T.data()), Rb = rot_of(T.data() + 32), R = rot_of(T.data() + 16);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    dR[r][c] = (Rb[r][c] - Ra[r][c]) / (2 * h);
                }
            }
            const M3 W = times_transposed(dR, R);
            EXPECT_NEAR(W[2][1], w[0], 1e-8) << turn.what << ", t " << t;
            EXPECT_NEAR(W[0][2], w[1], 1e-8) << turn.what << ", t " << t;
            EXPECT_NEAR(W[1][0], w[2], 1e-8) << turn.what << ", t " << t;
        }
    }
}

TEST(Cartesian, SeveralPosesArePassedInTurn) {
    const std::vector<Pose> poses = {
        pose(axis_angle({0, 0, 1}, 0), 0, 0, 0), pose(axis_angle({0, 0, 1}, 1), 1, 0, 0),
        pose(axis_angle({1, 0, 0}, 2), 1, 1, 0), pose(axis_angle({1, 1, 0}, -1), 0, 1, 1)};
    const std::vector<double> u = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, -1};
    std::vector<double> V;
    const std::vector<double> T = sample(poses, u, std::vector<double>(u.size(), 2), &V);
    for (int k : {0, 1, 2, 3}) {
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(T[16 * (2 * k) + i], poses[k][i]) << "pose " << k;
        }
    }
    for (int i = 0; i < 16; ++i) {  // beyond the ends: held
        EXPECT_EQ(T[16 * 7 + i], poses[3][i]);
        EXPECT_EQ(T[16 * 8 + i], poses[0][i]);
    }
    // Half way along line 1 (u = 1.5): the middle of its positions, rate 2.
    EXPECT_NEAR(T[16 * 3 + 13], 0.5, 1e-15);
    EXPECT_NEAR(V[6 * 3 + 1], 2 * 1.0, 1e-15);
}

// A law of no segments, or no pose: nothing written, nothing read.
TEST(Cartesian, SamplingWithoutALawOrPosesWritesNothing) {
    const Pose identity = pose(axis_angle({0, 0, 1}, 0), 0, 0, 0);
    const double t[2] = {0, 1};
    std::vector<double> T(32, -1.0), V(12, -1.0);
    vandra_cartesian_sample(1, identity.data(), nullptr, 0, t, 2, T.data(), V.data());
    vandra_cartesian_sample(0, nullptr, nullptr, 1, t, 2, T.data(), V.data());
    EXPECT_EQ(std::vector<double>(32, -1.0), T);
    EXPECT_EQ(std::vector<double>(12, -1.0), V);
}

}  // namespace
