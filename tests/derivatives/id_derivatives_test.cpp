// The analytical derivatives of the inverse dynamics against forward-mode derivatives of the
// Newton-Euler sweeps themselves (dual numbers: exact up to rounding), against central
// differences of newton_euler, against the closed-form dynamics of the planar two-link arm, and
// against what must hold: at rest the position derivative is that of the gravity torques and the
// velocity derivative the viscous friction alone, the torques are linear in the accelerations
// with the mass matrix as slope, a locked joint has only its drive, Coulomb friction has no slope.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "derivative_support.h"
#include "vandra_derivatives.h"
#include "vandra_dynamics.h"

namespace {

Matrix dual_matrix(DerivativeModel& model, const State& s, Seed::Kind kind) {
    const Robot& robot = *model.robot();
    return by_columns(model.size(), [&](int j) {
        return dual_inverse_dynamics(robot, s.q, s.qd, s.qdd, Seed{kind, j});
    });
}

Matrix diagonal(const std::vector<double>& d) {
    const int n = static_cast<int>(d.size());
    Matrix M{n, std::vector<double>(n * n, 0.0)};
    for (int k = 0; k < n; ++k) {
        M.e[k + k * n] = d[k];
    }
    return M;
}

std::vector<double> viscous(const std::vector<LinkSpec>& links) {
    std::vector<double> out;
    for (const LinkSpec& L : links) {
        out.push_back(L.G * L.G * L.Bm);
    }
    return out;
}

TEST(IdDerivatives, EqualForwardModeDerivativesOfTheSweeps) {
    std::vector<ArmCase> arms = derivative_arms();
    std::vector<LinkSpec> locked = random_arm(5, 31, true);
    locked[2].joint = 2;  // neither revolute nor prismatic
    arms.push_back({"locked third joint, standard", locked, 0});
    arms.push_back({"locked third joint, modified", locked, 1});
    unsigned seed = 1;
    for (const ArmCase& arm : arms) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        for (int trial = 0; trial < 4; ++trial) {
            const State s = random_state(model.size(), ++seed);
            const auto [dq, dqd] = model.id(s);
            SCOPED_TRACE(arm.name + ", state " + std::to_string(trial));
            EXPECT_TRUE(close_relative(dual_matrix(model, s, Seed::kPosition), dq, 1e-13));
            EXPECT_TRUE(close_relative(dual_matrix(model, s, Seed::kVelocity), dqd, 1e-13));
        }
    }
}

TEST(IdDerivatives, EqualCentralDifferencesOfNewtonEuler) {
    unsigned seed = 50;
    for (const ArmCase& arm : derivative_arms()) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const State s = random_state(model.size(), ++seed);
        const auto [dq, dqd] = model.id(s);
        SCOPED_TRACE(arm.name);
        EXPECT_TRUE(
            close_relative(central_differences(
                               s.q, [&](const Joints& q) { return model.inverse(q, s.qd, s.qdd); }),
                           dq, 1e-6));
        EXPECT_TRUE(close_relative(
            central_differences(s.qd,
                                [&](const Joints& qd) { return model.inverse(s.q, qd, s.qdd); }),
            dqd, 1e-6));
    }
}

// At rest only gravity depends on the angles, and the velocities act through friction alone.
TEST(IdDerivatives, AtRestGravityAndViscousFrictionAlone) {
    unsigned seed = 80;
    for (const ArmCase& arm : derivative_arms()) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const int n = model.size();
        State s = random_state(n, ++seed);
        s.qd.assign(n, 0.0);
        s.qdd.assign(n, 0.0);
        const auto [dq, dqd] = model.id(s);
        const Matrix gravity = by_columns(n, [&](int j) {
            Joints c(n);
            for (int i = 0; i < n; ++i) {
                c[i] = derivative(
                    [&](double t) {
                        Joints q = s.q;
                        q[j] += t;
                        return model.gravity(q)[i];
                    },
                    1e-3);
            }
            return c;
        });
        SCOPED_TRACE(arm.name);
        EXPECT_TRUE(close_relative(gravity, dq, 1e-9));
        EXPECT_TRUE(close_relative(diagonal(viscous(arm.links)), dqd, 1e-15));
    }
}

// newton_euler is linear in the accelerations: its difference quotient over a unit step is the
// mass matrix up to rounding.
TEST(IdDerivatives, AccelerationSlopeIsTheMassMatrix) {
    unsigned seed = 90;
    for (const ArmCase& arm : derivative_arms()) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const int n = model.size();
        const State s = random_state(n, ++seed);
        const Matrix slope = by_columns(n, [&](int j) {
            Joints up = s.qdd, down = s.qdd;
            up[j] += 1.0;
            down[j] -= 1.0;
            const Joints a = model.inverse(s.q, s.qd, up), b = model.inverse(s.q, s.qd, down);
            Joints c(n);
            for (int i = 0; i < n; ++i) {
                c[i] = (a[i] - b[i]) / 2.0;
            }
            return c;
        });
        SCOPED_TRACE(arm.name);
        EXPECT_TRUE(close_relative(model.mass(s.q), slope, 1e-12));
    }
}

// The planar two-link arm with point masses at the link ends (vandra_model("planar2") with drives):
// its closed-form torques, differentiated on dual numbers.
template <class T>
std::vector<T> planar_torques(const std::vector<T>& q, const std::vector<T>& qd,
                              const std::vector<T>& qdd, const std::vector<LinkSpec>& drives) {
    using std::cos;
    using std::sin;
    const double l1 = 1.0, l2 = 1.0, m1 = 1.0, m2 = 1.0, g = 9.81;
    const T c1 = cos(q[0]), c2 = cos(q[1]), s2 = sin(q[1]), c12 = cos(q[0] + q[1]);
    std::vector<T> tau(2);
    tau[0] = m2 * l2 * l2 * (qdd[0] + qdd[1]) + m2 * l1 * l2 * c2 * (2.0 * qdd[0] + qdd[1]) +
             (m1 + m2) * l1 * l1 * qdd[0] - m2 * l1 * l2 * s2 * qd[1] * qd[1] -
             2.0 * m2 * l1 * l2 * s2 * qd[0] * qd[1] + m2 * l2 * g * c12 + (m1 + m2) * l1 * g * c1;
    tau[1] = m2 * l1 * l2 * c2 * qdd[0] + m2 * l1 * l2 * s2 * qd[0] * qd[0] + m2 * l2 * g * c12 +
             m2 * l2 * l2 * (qdd[0] + qdd[1]);
    for (int k = 0; k < 2; ++k) {
        const LinkSpec& L = drives[k];
        tau[k] = tau[k] + L.G * L.G * (L.Jm * qdd[k] + L.Bm * qd[k]);  // Coulomb: no slope
    }
    return tau;
}

TEST(IdDerivatives, PlanarArmClosedForm) {
    std::vector<LinkSpec> links(2);
    for (LinkSpec& L : links) {
        L.a = 1.0;
        L.m = 1.0;
        L.Jm = 3e-4;
        L.G = -50.0;
        L.Bm = 2e-3;
        L.Tc_pos = 0.3;
        L.Tc_neg = -0.2;
    }
    const Vect gravity{0.0, 9.81, 0.0};
    for (int32_t dh : {0, 1}) {
        DerivativeModel model(dh ? arm_modified(links) : links, gravity, dh);
        for (unsigned seed = 1; seed <= 5; ++seed) {
            const State s = random_state(2, seed);
            const auto [dq, dqd] = model.id(s);
            for (int wrt = 0; wrt < 2; ++wrt) {
                const Matrix expected = by_columns(2, [&](int j) {
                    std::vector<Dual> q, qd, qdd;
                    for (int k = 0; k < 2; ++k) {
                        q.push_back(Dual(s.q[k], wrt == 0 && k == j ? 1.0 : 0.0));
                        qd.push_back(Dual(s.qd[k], wrt == 1 && k == j ? 1.0 : 0.0));
                        qdd.push_back(Dual(s.qdd[k]));
                    }
                    const std::vector<Dual> tau = planar_torques(q, qd, qdd, links);
                    return Joints{tau[0].d, tau[1].d};
                });
                SCOPED_TRACE("dh " + std::to_string(dh) + (wrt ? ", velocity" : ", position"));
                EXPECT_TRUE(close_relative(expected, wrt ? dqd : dq, 1e-13));
            }
        }
    }
}

// At zero velocity the Coulomb torque jumps; the velocity derivative there is that of the
// neighbouring velocities, the viscous term included and no jump, whichever zero is given.
TEST(IdDerivatives, CoulombFrictionHasNoSlopeAtZeroVelocity) {
    const std::vector<LinkSpec> links = six_axis_arm(true);
    DerivativeModel model(links, kTestGravity, 0);
    State s = random_state(6, 7);
    s.qd[2] = 1e-300;
    const Matrix near = model.id(s).second;
    for (double zero : {0.0, -0.0, -1e-300}) {
        s.qd[2] = zero;
        EXPECT_TRUE(close_relative(near, model.id(s).second, 1e-15)) << zero;
    }
}

TEST(IdDerivatives, AnAbsentOutputIsNeitherComputedNorWritten) {
    const std::vector<LinkSpec> links = six_axis_arm(true);
    DerivativeModel model(links, kTestGravity, 1);
    const State s = random_state(6, 8);
    const auto [dq, dqd] = model.id(s);
    model.place(s.q);
    std::vector<double> one(36, -1.0);
    vandra_id_derivatives(model.robot(), s.qd.data(), s.qdd.data(), 1, nullptr, one.data(), 6,
                          model.scratch());
    EXPECT_EQ(dqd.e, one);
    vandra_id_derivatives(model.robot(), s.qd.data(), s.qdd.data(), 1, one.data(), nullptr, 6,
                          model.scratch());
    EXPECT_EQ(dq.e, one);
}

// A leading dimension beyond n and a stride beyond 1: the elements between the columns stay.
TEST(IdDerivatives, LeadingDimensionAndStride) {
    const std::vector<LinkSpec> links = random_arm(4, 12, true);
    DerivativeModel model(links, kTestGravity, 0);
    const State s = random_state(4, 9);
    const auto [dq, dqd] = model.id(s);
    std::vector<double> qd(12, 99.0), qdd(12, 99.0);
    for (int k = 0; k < 4; ++k) {
        qd[3 * k] = s.qd[k];
        qdd[3 * k] = s.qdd[k];
    }
    constexpr double kUntouched = -7.5;
    std::vector<double> a(4 * 6, kUntouched), b(4 * 6, kUntouched);
    model.place(s.q);
    vandra_id_derivatives(model.robot(), qd.data(), qdd.data(), 3, a.data(), b.data(), 6,
                          model.scratch());
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(r < 4 ? dq(r, c) : kUntouched, a[r + 6 * c]);
            EXPECT_EQ(r < 4 ? dqd(r, c) : kUntouched, b[r + 6 * c]);
        }
    }
}

}  // namespace
