// The derivatives of the forward dynamics against forward-mode derivatives of the forward
// dynamics' own kernel (dual numbers through the mass matrix, the sweeps and the LDL^T solve),
// against central differences of vandra_forward_dynamics, and M^-1 against the mass matrix;
// a singular mass matrix is reported as vandra_forward_dynamics reports it.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "derivative_support.h"
#include "vandra_derivatives.h"
#include "vandra_dynamics.h"

namespace {

// A state and torques that the forward dynamics turn into its accelerations.
struct Forward {
    State s;
    Joints tau;
};

Forward forward_state(DerivativeModel& model, unsigned seed) {
    Forward f{random_state(model.size(), seed), {}};
    f.tau = model.inverse(f.s.q, f.s.qd, f.s.qdd);
    return f;
}

TEST(FdDerivatives, EqualForwardModeDerivativesOfTheForwardDynamics) {
    unsigned seed = 1;
    const Seed::Kind kinds[3] = {Seed::kPosition, Seed::kVelocity, Seed::kTorque};
    for (const ArmCase& arm : derivative_arms()) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const int n = model.size();
        for (int trial = 0; trial < 3; ++trial) {
            const Forward f = forward_state(model, ++seed);
            Matrix got[3];
            ASSERT_EQ(0, model.fd(f.s.q, f.s.qd, f.tau, got));
            for (int m = 0; m < 3; ++m) {
                const Matrix expected = by_columns(n, [&](int j) {
                    return dual_forward_dynamics(*model.robot(), f.s.q, f.s.qd, f.tau,
                                                 Seed{kinds[m], j});
                });
                SCOPED_TRACE(arm.name + ", state " + std::to_string(trial) + ", matrix " +
                             std::to_string(m));
                EXPECT_TRUE(close_relative(expected, got[m], 1e-12));
            }
        }
    }
}

TEST(FdDerivatives, EqualCentralDifferencesOfTheForwardDynamics) {
    unsigned seed = 40;
    for (const ArmCase& arm : derivative_arms()) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const Forward f = forward_state(model, ++seed);
        Matrix got[3];
        ASSERT_EQ(0, model.fd(f.s.q, f.s.qd, f.tau, got));
        auto accelerations = [&](const Joints& q, const Joints& qd, const Joints& tau) {
            Joints qdd;
            EXPECT_EQ(0, model.forward(q, qd, tau, qdd));
            return qdd;
        };
        SCOPED_TRACE(arm.name);
        EXPECT_TRUE(close_relative(
            central_differences(f.s.q,
                                [&](const Joints& q) { return accelerations(q, f.s.qd, f.tau); }),
            got[0], 1e-6));
        EXPECT_TRUE(close_relative(
            central_differences(f.s.qd,
                                [&](const Joints& qd) { return accelerations(f.s.q, qd, f.tau); }),
            got[1], 1e-6));
        EXPECT_TRUE(close_relative(
            central_differences(
                f.tau, [&](const Joints& tau) { return accelerations(f.s.q, f.s.qd, tau); }),
            got[2], 1e-6));
    }
}

TEST(FdDerivatives, InverseTimesMassMatrixIsTheIdentity) {
    unsigned seed = 60;
    for (const ArmCase& arm : derivative_arms()) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const int n = model.size();
        const Forward f = forward_state(model, ++seed);
        Matrix got[3];
        ASSERT_EQ(0, model.fd(f.s.q, f.s.qd, f.tau, got));
        const Matrix M = model.mass(f.s.q);
        Matrix product = by_columns(n, [&](int j) {
            Joints c(n, 0.0);
            for (int i = 0; i < n; ++i) {
                for (int k = 0; k < n; ++k) {
                    c[i] += got[2](i, k) * M(k, j);
                }
            }
            return c;
        });
        Matrix identity{n, std::vector<double>(n * n, 0.0)};
        for (int k = 0; k < n; ++k) {
            identity.e[k + k * n] = 1.0;
        }
        SCOPED_TRACE(arm.name);
        EXPECT_TRUE(close_relative(identity, product, 1e-12));
    }
}

// A massless tip link without a drive: M has no inverse; the joint is the one that
// vandra_forward_dynamics reports, and nothing is written.
TEST(FdDerivatives, SingularMassMatrixReportsTheJointAndWritesNothing) {
    std::vector<LinkSpec> links = six_axis_arm(true);
    LinkSpec massless;
    massless.a = 0.3;
    links.push_back(massless);
    for (int32_t dh : {0, 1}) {
        DerivativeModel model(dh ? arm_modified(links) : links, kTestGravity, dh);
        const State s = random_state(7, 3);
        const Joints tau(7, 1.0);
        Joints qdd;
        const int32_t expected = model.forward(s.q, s.qd, tau, qdd);
        ASSERT_NE(0, expected);
        Matrix got[3];
        EXPECT_EQ(expected, model.fd(s.q, s.qd, tau, got));
        for (const Matrix& m : got) {
            EXPECT_EQ(std::vector<double>(49, -1.0), m.e);
        }
    }
}

}  // namespace
