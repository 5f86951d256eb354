// Newton-Euler inverse dynamics, checked against exact values, closed-form dynamics, the
// other DH convention and the mechanics it must obey (power balance, inertia matrix).
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "arms.h"
#include "robots.h"
#include "vandra.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::array<double, 9> diagonal(double a, double b, double c) {
    return {a, 0, 0, 0, b, 0, 0, 0, c};
}

// Runs newton_euler on frames already placed.
Joints run(TestRobot& robot, const Joints& qd, const Joints& qdd, const double* fext = nullptr) {
    Joints tau(robot.size(), 0.0);
    newton_euler(robot.get(), tau.data(), qd.data(), qdd.data(), fext, 1);
    return tau;
}

void expect_joints_near(const Joints& expected, const Joints& actual, double tolerance) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "joint " << i;
    }
}

TEST(NewtonEuler, OneLinkHeldAgainstGravity) {
    LinkSpec link;
    link.a = 1.0;
    link.r = {-0.5, 0.0, 0.0};
    link.m = 2.0;
    TestRobot robot({link}, {0.0, 9.81, 0.0}, 0);
    EXPECT_EQ(9.81, robot.tau({0.0}, {0.0}, {0.0})[0]);
}

// --- Two-link planar arm -------------------------------------------------------------------

struct PlanarArm {
    double m1 = 2.0, m2 = 1.5, l1 = 1.0, l2 = 0.8, lc1 = 0.5, lc2 = 0.4;
    double I1 = 0.3, I2 = 0.2;  // about z through the centre of mass
    double g = 9.81;            // the base accelerates along +y, so gravity pulls along -y
};

// tau = M(q) qdd + C(q, qd) qd + g(q) of the planar two-link arm.
Joints planar_closed_form(const PlanarArm& P, const Joints& q, const Joints& qd,
                          const Joints& qdd) {
    const double c1 = std::cos(q[0]), c2 = std::cos(q[1]), s2 = std::sin(q[1]);
    const double c12 = std::cos(q[0] + q[1]);
    const double M11 = P.m1 * P.lc1 * P.lc1 + P.I1 +
                       P.m2 * (P.l1 * P.l1 + P.lc2 * P.lc2 + 2 * P.l1 * P.lc2 * c2) + P.I2;
    const double M12 = P.m2 * (P.lc2 * P.lc2 + P.l1 * P.lc2 * c2) + P.I2;
    const double M22 = P.m2 * P.lc2 * P.lc2 + P.I2;
    const double h = P.m2 * P.l1 * P.lc2 * s2;
    const double g1 = (P.m1 * P.lc1 + P.m2 * P.l1) * P.g * c1 + P.m2 * P.lc2 * P.g * c12;
    const double g2 = P.m2 * P.lc2 * P.g * c12;
    return {M11 * qdd[0] + M12 * qdd[1] - h * (2 * qd[0] * qd[1] + qd[1] * qd[1]) + g1,
            M12 * qdd[0] + M22 * qdd[1] + h * qd[0] * qd[0] + g2};
}

std::vector<LinkSpec> planar_links(const PlanarArm& P, int32_t dh) {
    LinkSpec first, second;
    first.m = P.m1;
    first.I = diagonal(0.1, 0.1, P.I1);
    second.m = P.m2;
    second.I = diagonal(0.1, 0.1, P.I2);
    if (dh == 0) {  // frames at the distal ends
        first.a = P.l1;
        second.a = P.l2;
        first.r = {-(P.l1 - P.lc1), 0, 0};
        second.r = {-(P.l2 - P.lc2), 0, 0};
    } else {  // frames at the joints
        second.a = P.l1;
        first.r = {P.lc1, 0, 0};
        second.r = {P.lc2, 0, 0};
    }
    return {first, second};
}

TEST(NewtonEuler, PlanarArmMatchesItsClosedFormDynamicsInBothConventions) {
    const PlanarArm P;
    const Joints q{0.3, -0.7}, qd{0.5, 1.2}, qdd{0.9, -0.4};
    const Joints expected = planar_closed_form(P, q, qd, qdd);
    EXPECT_NEAR(32.8039, expected[0], 5e-5);
    EXPECT_NEAR(5.9577, expected[1], 5e-5);
    for (int32_t dh : {0, 1}) {
        TestRobot robot(planar_links(P, dh), {0.0, P.g, 0.0}, dh);
        SCOPED_TRACE(dh);
        expect_joints_near(expected, robot.tau(q, qd, qdd), 1e-12);
        // and at other states
        expect_joints_near(planar_closed_form(P, {-2.1, 2.5}, {-1.5, 0.7}, {2.0, 3.0}),
                           robot.tau({-2.1, 2.5}, {-1.5, 0.7}, {2.0, 3.0}), 1e-12);
    }
}

TEST(NewtonEuler, PrismaticLinkLiftedAgainstGravity) {
    for (int32_t dh : {0, 1}) {
        for (double qd : {0.0, 1.7, -3.0}) {
            for (Vect r : {Vect{0, 0, 0}, Vect{0.3, -0.2, 0.5}}) {
                LinkSpec link;
                link.joint = 1;
                link.m = 4.0;
                link.r = r;
                TestRobot robot({link}, {0.0, 0.0, 9.81}, dh);
                EXPECT_NEAR(40.04, robot.tau({0.35}, {qd}, {0.2})[0], 1e-12)
                    << "dh " << dh << " qd " << qd;
            }
        }
    }
}

// --- One physical arm in both conventions --------------------------------------------------

struct State {
    Joints q, qd, qdd;
};

const State kArmStates[] = {
    {{0.2, 0.4, -0.8, 1.1}, {0.3, -1.2, 0.7, 2.0}, {-0.5, 0.9, 1.4, -2.2}},
    {{-0.15, 2.5, 1.3, -2.9}, {-0.6, 0.0, -1.9, 0.4}, {1.0, -0.3, 0.0, 3.1}},
    {{0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}},
};

const Vect kSlantedGravity{1.2, -3.4, -9.0};

TEST(NewtonEuler, SameArmGivesSameForcesInBothConventions) {
    for (bool drives : {false, true}) {
        const auto standard = arm_standard(drives);
        TestRobot std_robot(standard, kSlantedGravity, 0);
        TestRobot mod_robot(arm_modified(standard), kSlantedGravity, 1);
        for (const State& s : kArmStates) {
            expect_joints_near(std_robot.tau(s.q, s.qd, s.qdd), mod_robot.tau(s.q, s.qd, s.qdd),
                               1e-10);
            const std::array<double, 6> load{3.0, -1.0, 2.0, 0.4, -0.7, 0.2};
            const auto mod_load = load_in_modified(standard.back(), load);
            expect_joints_near(std_robot.tau(s.q, s.qd, s.qdd, load.data()),
                               mod_robot.tau(s.q, s.qd, s.qdd, mod_load.data()), 1e-10);
        }
    }
}

TEST(NewtonEuler, NullLoadEqualsZeroLoad) {
    const double zeros[6] = {0, 0, 0, 0, 0, 0};
    for (int32_t dh : {0, 1}) {
        const auto links = dh ? arm_modified(arm_standard(true)) : arm_standard(true);
        TestRobot robot(links, kSlantedGravity, dh);
        for (const State& s : kArmStates) {
            EXPECT_EQ(robot.tau(s.q, s.qd, s.qdd, nullptr), robot.tau(s.q, s.qd, s.qdd, zeros));
        }
    }
}

// --- Mechanics: energy computed from the link poses alone ----------------------------------

// The base accelerates with g, so gravity pulls along -g and the potential is m g·c.
double potential_energy(const std::vector<LinkSpec>& links, int32_t dh, const Joints& q,
                        const Vect& g) {
    const std::vector<Pose> at = dh_poses(links, dh, q);
    double energy = 0.0;
    for (size_t i = 0; i < links.size(); ++i) {
        const V3 c = at[i].p + at[i].R * v3(links[i].r);
        energy += links[i].m * dot(v3(g), c);
    }
    return energy;
}

struct Trajectory {
    Joints centre{0.1, 0.5, -0.4, 0.9}, amplitude{0.05, 0.8, 0.6, 1.1};
    Joints rate{1.3, 0.9, 1.7, 2.3}, phase{0.2, -1.0, 0.5, 2.0};
    Joints q(double t) const {
        Joints out(4);
        for (int i = 0; i < 4; ++i) {
            out[i] = centre[i] + amplitude[i] * std::sin(rate[i] * t + phase[i]);
        }
        return out;
    }
    Joints qd(double t) const {
        Joints out(4);
        for (int i = 0; i < 4; ++i) {
            out[i] = amplitude[i] * rate[i] * std::cos(rate[i] * t + phase[i]);
        }
        return out;
    }
    Joints qdd(double t) const {
        Joints out(4);
        for (int i = 0; i < 4; ++i) {
            out[i] = -amplitude[i] * rate[i] * rate[i] * std::sin(rate[i] * t + phase[i]);
        }
        return out;
    }
};

class Mechanics : public ::testing::TestWithParam<int32_t> {
  protected:
    std::vector<LinkSpec> links() const {
        return GetParam() == 0 ? arm_standard(false) : arm_modified(arm_standard(false));
    }
};

// Without friction or motor inertia the joints' power is the rate of change of the arm's
// kinetic plus potential energy.
TEST_P(Mechanics, JointPowerIsTheRateOfChangeOfEnergy) {
    const int32_t dh = GetParam();
    const auto L = links();
    TestRobot robot(L, kSlantedGravity, dh);
    const Trajectory path;
    auto energy = [&](double t) {
        return kinetic_energy(L, dh, path.q(t), path.qd(t)) +
               potential_energy(L, dh, path.q(t), kSlantedGravity);
    };
    for (double t : {0.0, 0.37, 1.4, 2.9}) {
        const Joints tau = robot.tau(path.q(t), path.qd(t), path.qdd(t));
        const Joints qd = path.qd(t);
        double power = 0.0;
        for (size_t i = 0; i < tau.size(); ++i) {
            power += tau[i] * qd[i];
        }
        const double rate = derivative([&](double s) { return energy(t + s); }, 1e-3);
        EXPECT_NEAR(rate, power, 1e-7 * (1.0 + std::fabs(power))) << "t = " << t;
        EXPECT_GT(std::fabs(power), 0.1) << "a trajectory that does work";
    }
}

// With gravity and velocities off, unit accelerations give the columns of the inertia matrix:
// symmetric, positive definite, and qd'·M·qd is twice the kinetic energy.
TEST_P(Mechanics, InertiaMatrixIsSymmetricPositiveDefiniteAndGivesTheKineticEnergy) {
    const int32_t dh = GetParam();
    const auto L = links();
    TestRobot robot(L, {0.0, 0.0, 0.0}, dh);
    for (const State& s : kArmStates) {
        const size_t n = L.size();
        std::vector<Joints> M(n, Joints(n));
        for (size_t k = 0; k < n; ++k) {
            Joints unit(n, 0.0);
            unit[k] = 1.0;
            const Joints column = robot.tau(s.q, Joints(n, 0.0), unit);
            for (size_t i = 0; i < n; ++i) {
                M[i][k] = column[i];
            }
        }
        for (size_t i = 0; i < n; ++i) {
            for (size_t k = 0; k < i; ++k) {
                EXPECT_NEAR(M[i][k], M[k][i], 1e-12);
            }
        }
        // Cholesky: every pivot positive.
        std::vector<Joints> C = M;
        for (size_t k = 0; k < n; ++k) {
            for (size_t j = 0; j < k; ++j) {
                C[k][k] -= C[k][j] * C[k][j];
            }
            ASSERT_GT(C[k][k], 0.0) << "pivot " << k;
            C[k][k] = std::sqrt(C[k][k]);
            for (size_t i = k + 1; i < n; ++i) {
                for (size_t j = 0; j < k; ++j) {
                    C[i][k] -= C[i][j] * C[k][j];
                }
                C[i][k] /= C[k][k];
            }
        }
        const Joints qd{0.4, -1.1, 0.8, 1.9};
        double quadratic = 0.0;
        for (size_t i = 0; i < n; ++i) {
            for (size_t k = 0; k < n; ++k) {
                quadratic += qd[i] * M[i][k] * qd[k];
            }
        }
        EXPECT_NEAR(2.0 * kinetic_energy(L, dh, s.q, qd), quadratic, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(BothConventions, Mechanics, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return info.param == 0 ? std::string("Standard")
                                                    : std::string("Modified");
                         });

// --- Drive terms ---------------------------------------------------------------------------

// A massless link: the joint force is the drive terms alone, and every value below is exact.
TEST(NewtonEuler, DriveTermsFollowTheGearRatioAndTheVelocitySign) {
    struct Case {
        double G, qd, qdd, Tc_neg, expected;
    };
    // Jm = 0.5, Bm = 0.25, Tc_pos = 0.5: G² Jm qdd + G² Bm qd + (Tc selected by the sign)·|G|
    const Case cases[] = {
        {0.0, 1.0, 3.0, -0.25, 0.0},    // no gear, no drive terms
        {2.0, 1.0, 3.0, -0.25, 8.0},    // 6 + 1 + 0.5·2
        {-2.0, 1.0, 3.0, -0.25, 8.0},   // the sign of G does not matter
        {2.0, -1.0, 3.0, -0.25, 4.5},   // 6 - 1 - 0.25·2
        {-2.0, -1.0, 3.0, -0.25, 4.5},  //
        {2.0, -1.0, 3.0, 0.25, 5.5},    // Tc[1] is added as stored
        {2.0, 0.0, 3.0, -0.25, 6.0},    // at rest: no Coulomb term
        {2.0, -0.0, 3.0, -0.25, 6.0},   //
        {2.0, 0.0, 0.0, -0.25, 0.0},    //
    };
    for (int32_t dh : {0, 1}) {
        for (int joint : {0, 1}) {
            for (const Case& c : cases) {
                const LinkSpec link = drive_link(joint, c.G, c.Tc_neg);
                TestRobot robot({link}, {0.0, 0.0, -9.81}, dh);
                EXPECT_EQ(c.expected, robot.tau({0.4}, {c.qd}, {c.qdd})[0])
                    << "dh " << dh << " joint " << joint << " G " << c.G << " qd " << c.qd;
            }
        }
    }
}

TEST(NewtonEuler, DriveTermsAddOntoTheLinkDynamics) {
    auto with_drive = arm_standard(true);
    auto without = arm_standard(false);
    TestRobot driven(with_drive, kSlantedGravity, 0);
    TestRobot bare(without, kSlantedGravity, 0);
    const State& s = kArmStates[0];
    const Joints a = driven.tau(s.q, s.qd, s.qdd), b = bare.tau(s.q, s.qd, s.qdd);
    for (size_t i = 0; i < a.size(); ++i) {
        const LinkSpec& L = with_drive[i];
        const double coulomb = s.qd[i] > 0 ? L.Tc_pos : s.qd[i] < 0 ? L.Tc_neg : 0.0;
        const double drive =
            L.G * L.G * (L.Jm * s.qdd[i] + L.Bm * s.qd[i]) + coulomb * std::fabs(L.G);
        EXPECT_NEAR(b[i] + drive, a[i], 1e-9) << "joint " << i;
    }
}

// --- Calling protocol ----------------------------------------------------------------------

TEST(NewtonEuler, StrideWritesOnlyEveryStrideThEntry) {
    const int stride = 3;
    const auto L = arm_standard(true);
    TestRobot robot(L, kSlantedGravity, 0);
    const State& s = kArmStates[0];
    const Joints packed = robot.tau(s.q, s.qd, s.qdd);

    const double gap = -12345.0;
    std::vector<double> qd(stride * L.size(), std::nan("")), qdd(qd), tau(qd.size(), gap);
    for (size_t i = 0; i < L.size(); ++i) {
        qd[i * stride] = s.qd[i];
        qdd[i * stride] = s.qdd[i];
    }
    robot.place(s.q);
    newton_euler(robot.get(), tau.data(), qd.data(), qdd.data(), nullptr, stride);
    for (size_t k = 0; k < tau.size(); ++k) {
        if (k % stride == 0) {
            EXPECT_EQ(packed[k / stride], tau[k]) << k;
        } else {
            EXPECT_EQ(gap, tau[k]) << k;
        }
    }
}

TEST(NewtonEuler, RobotWithoutLinksWritesNothing) {
    Robot empty{0, nullptr, 0, nullptr};
    double tau = 7.0;
    newton_euler(&empty, &tau, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(7.0, tau);
}

TEST(NewtonEuler, AllocatesNothing) {
    TestRobot robot(arm_standard(true), kSlantedGravity, 0);
    const State& s = kArmStates[0];
    robot.place(s.q);
    Joints tau(4);
    const double load[6] = {1, 2, 3, 4, 5, 6};
    alloc_watch_start(-1);
    newton_euler(robot.get(), tau.data(), s.qd.data(), s.qdd.data(), load, 1);
    alloc_watch_stop();
    EXPECT_EQ(0, alloc_watch_count());
}

TEST(NewtonEuler, AnyConventionOtherThanModifiedIsStandard) {
    TestRobot robot(arm_standard(true), kSlantedGravity, 0);
    const State& s = kArmStates[0];
    const Joints standard = robot.tau(s.q, s.qd, s.qdd);
    for (int32_t dh : {2, -1}) {
        robot.get()->dh_type = dh;
        EXPECT_EQ(standard, run(robot, s.qd, s.qdd));
    }
}

// A joint type other than 0 and 1 is a locked joint: the same as a revolute joint held still.
TEST(NewtonEuler, UnknownJointTypeIsLocked) {
    for (int32_t dh : {0, 1}) {
        auto links = dh ? arm_modified(arm_standard(false)) : arm_standard(false);
        TestRobot still(links, kSlantedGravity, dh);
        links[1].joint = 7;
        TestRobot locked(links, kSlantedGravity, dh);
        const State& s = kArmStates[0];
        Joints qd = s.qd, qdd = s.qdd;
        locked.place(s.q);
        rot_mat(&locked.link(1), links[1].q_offset + s.q[1], links[1].d, dh);
        const Joints t_locked = run(locked, qd, qdd);
        qd[1] = 0.0;
        qdd[1] = 0.0;
        const Joints t_still = still.tau(s.q, qd, qdd);
        EXPECT_EQ(0.0, t_locked[1]);
        for (int i : {0, 2, 3}) {
            EXPECT_NEAR(t_still[i], t_locked[i], 1e-12) << "dh " << dh << " joint " << i;
        }
    }
}

}  // namespace
