// The regressor against newton_euler (Y p = tau for the robot's own parameter vector and for
// parameter vectors written into it), each column against the torques' change in its parameter;
// the parameter vector's round trips to the bit; the base parameters against the planar arm's
// closed form, the same count in both conventions, and the combinations they state.
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "derivative_support.h"
#include "vandra_derivatives.h"

namespace {

constexpr int kP = VANDRA_PARAMETERS_PER_LINK;

std::vector<double> parameters(Robot* robot) {
    std::vector<double> p(static_cast<std::size_t>(kP * robot->n_links));
    vandra_parameters(robot, p.data());
    return p;
}

// n x 14n at the state.
std::vector<double> regressor(DerivativeModel& model, const State& s) {
    const int n = model.size();
    std::vector<double> Y(static_cast<std::size_t>(n * kP * n), -1.0);
    model.place(s.q);
    vandra_regressor(model.robot(), s.qd.data(), s.qdd.data(), 1, Y.data(), n, model.scratch());
    return Y;
}

Joints times(const std::vector<double>& Y, int rows, const std::vector<double>& p) {
    Joints out(rows, 0.0);
    for (std::size_t c = 0; c < p.size(); ++c) {
        for (int i = 0; i < rows; ++i) {
            out[i] += Y[i + c * rows] * p[c];
        }
    }
    return out;
}

::testing::AssertionResult close_to(const Joints& expected, const Joints& got, double tol) {
    const double scale = std::max(1.0, max_abs(expected));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!(std::fabs(expected[i] - got[i]) <= tol * scale)) {
            return ::testing::AssertionFailure()
                   << "joint " << i << ": expected " << expected[i] << ", got " << got[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Parameters of physical bodies: positive masses, centres of mass anywhere, inertias about the
// centre positive definite, drives of every kind.
std::vector<double> random_parameters(Robot* robot, unsigned seed) {
    std::mt19937_64 rng(seed);
    auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    std::vector<double> p(static_cast<std::size_t>(kP * robot->n_links));
    for (int k = 0; k < robot->n_links; ++k) {
        double* b = p.data() + kP * k;
        const double m = uniform(0.2, 5.0);
        const double r[3] = {uniform(-0.3, 0.3), uniform(-0.3, 0.3), uniform(-0.3, 0.3)};
        b[0] = m;
        for (int e = 0; e < 3; ++e) {
            b[1 + e] = m * r[e];
        }
        const double about[6] = {uniform(0.05, 0.1),   uniform(0.05, 0.1),   uniform(0.05, 0.1),
                                 uniform(-0.01, 0.01), uniform(-0.01, 0.01), uniform(-0.01, 0.01)};
        const double shift[6] = {m * (r[1] * r[1] + r[2] * r[2]),
                                 m * (r[0] * r[0] + r[2] * r[2]),
                                 m * (r[0] * r[0] + r[1] * r[1]),
                                 -m * r[0] * r[1],
                                 -m * r[0] * r[2],
                                 -m * r[1] * r[2]};
        for (int e = 0; e < 6; ++e) {
            b[4 + e] = about[e] + shift[e];
        }
        b[10] = uniform(0, 1e-3);
        b[11] = uniform(0, 1e-2);
        b[12] = uniform(0, 0.5);
        b[13] = -uniform(0, 0.5);
    }
    return p;
}

TEST(Regressor, TimesTheParametersIsNewtonEuler) {
    unsigned seed = 1;
    for (const ArmCase& arm : derivative_arms()) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        SCOPED_TRACE(arm.name);
        for (int trial = 0; trial < 3; ++trial) {
            if (trial > 0) {
                ASSERT_EQ(0, vandra_set_parameters(
                                 model.robot(), random_parameters(model.robot(), ++seed).data()));
            }
            const std::vector<double> p = parameters(model.robot());
            const State s = random_state(model.size(), ++seed);
            const Joints tau = model.inverse(s.q, s.qd, s.qdd);
            EXPECT_TRUE(close_to(tau, times(regressor(model, s), model.size(), p), 1e-12));
        }
    }
}

// The torques are linear in the parameters: the change of a parameter of a written-back robot
// changes them by its column (but for the first moment of a link without mass, which has none).
TEST(Regressor, EachColumnIsTheTorquesSlopeInItsParameter) {
    for (const ArmCase& arm : {derivative_arms()[2], derivative_arms()[7]}) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const int n = model.size();
        const std::vector<double> p = parameters(model.robot());
        const State s = random_state(n, 5);
        const std::vector<double> Y = regressor(model, s);
        const Joints tau = model.inverse(s.q, s.qd, s.qdd);
        for (int c = 0; c < kP * n; ++c) {
            if (c % kP >= 1 && c % kP <= 3 && p[c - c % kP] == 0.0) {
                continue;
            }
            std::vector<double> changed = p;
            changed[c] += 0.25;
            ASSERT_EQ(0, vandra_set_parameters(model.robot(), changed.data()));
            const Joints moved = model.inverse(s.q, s.qd, s.qdd);
            ASSERT_EQ(0, vandra_set_parameters(model.robot(), p.data()));
            Joints slope(n);
            for (int i = 0; i < n; ++i) {
                slope[i] = (moved[i] - tau[i]) / 0.25;
            }
            const Joints column(Y.begin() + c * n, Y.begin() + (c + 1) * n);
            EXPECT_TRUE(close_to(slope, column, 1e-11)) << arm.name << ", column " << c;
        }
    }
}

// The drive columns of joint k's row, as newton_euler's drive terms; the rows of the joints
// before link k are the only ones of its inertial columns that are not zero... the other way: a
// link acts on its own joint and those before it.
TEST(Regressor, DriveColumnsAndTheZerosOfLaterJoints) {
    const std::vector<LinkSpec> links = random_arm(5, 3, true);
    DerivativeModel model(links, kTestGravity, 0);
    State s = random_state(5, 4);
    s.qd[3] = 0.0;
    const std::vector<double> Y = regressor(model, s);
    for (int k = 0; k < 5; ++k) {
        const double G = links[k].G;
        const double drive[4] = {s.qdd[k] * (G * G), s.qd[k] * (G * G),
                                 s.qd[k] > 0 ? std::fabs(G) : 0.0,
                                 s.qd[k] < 0 ? std::fabs(G) : 0.0};
        for (int i = 0; i < 5; ++i) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(i == k ? drive[c] : 0.0, Y[i + (kP * k + 10 + c) * 5]);
            }
            for (int c = 0; c < 10 && i > k; ++c) {
                EXPECT_EQ(0.0, Y[i + (kP * k + c) * 5]);
            }
        }
    }
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Every value the parameters come from: mass, centre of mass, inertia, drive.
std::vector<double> link_values(Robot* robot) {
    std::vector<double> out;
    for (int k = 0; k < robot->n_links; ++k) {
        const Link& L = robot->links[k];
        out.insert(out.end(), {L.m, L.r->x, L.r->y, L.r->z, L.Jm, L.Bm, L.Tc[0], L.Tc[1]});
        out.insert(out.end(), L.I, L.I + 9);
    }
    return out;
}

TEST(Parameters, RoundTripsToTheBit) {
    unsigned seed = 10;
    for (const ArmCase& arm : derivative_arms()) {
        SCOPED_TRACE(arm.name);
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const std::vector<double> values = link_values(model.robot());
        const std::vector<double> p = parameters(model.robot());
        // The robot's own vector leaves it as it is.
        ASSERT_EQ(0, vandra_set_parameters(model.robot(), p.data()));
        EXPECT_TRUE(same_bits(values, link_values(model.robot())));
        // Another robot's vector written here gives that vector back, and this one's gives back
        // this robot's vector.
        DerivativeModel other(random_arm(model.size(), ++seed, true), kTestGravity, arm.dh);
        ASSERT_EQ(0, vandra_set_parameters(other.robot(),
                                           random_parameters(other.robot(), ++seed).data()));
        const std::vector<double> q = parameters(other.robot());
        ASSERT_EQ(0, vandra_set_parameters(model.robot(), q.data()));
        EXPECT_TRUE(same_bits(q, parameters(model.robot())));
        ASSERT_EQ(0, vandra_set_parameters(model.robot(), p.data()));
        EXPECT_TRUE(same_bits(p, parameters(model.robot())));
    }
}

TEST(Parameters, ALinkWithoutMassHasNoFirstMoment) {
    DerivativeModel model(random_arm(3, 2, true), kTestGravity, 0);
    const std::vector<double> values = link_values(model.robot());
    std::vector<double> p = parameters(model.robot());
    p[kP] = 0.0;  // link 2 without mass but with its first moment
    EXPECT_EQ(2, vandra_set_parameters(model.robot(), p.data()));
    EXPECT_TRUE(same_bits(values, link_values(model.robot())));
    // With zeros there, the centre of mass stays where its zeros are those asked for.
    const Vect r = *model.robot()->links[1].r;
    const double zeros[3] = {0.0 * r.x, -(0.0 * r.y), 0.0 * r.z};
    for (int e = 0; e < 3; ++e) {
        p[kP + 1 + e] = zeros[e];
    }
    EXPECT_EQ(0, vandra_set_parameters(model.robot(), p.data()));
    EXPECT_EQ(0.0, model.robot()->links[1].m);
    const Vect& now = *model.robot()->links[1].r;
    EXPECT_EQ(r.x, now.x);
    EXPECT_EQ(0.0, now.y);
    EXPECT_EQ(r.z, now.z);
    EXPECT_TRUE(same_bits(p, parameters(model.robot())));
}

// ---- Base parameters ---------------------------------------------------------------------------

struct Base {
    int rank;
    std::vector<int32_t> columns;
    std::vector<double> B;  // P x rank
};

Base base_parameters(Robot* robot) {
    const int P = kP * robot->n_links;
    Base out{0, std::vector<int32_t>(P), std::vector<double>(static_cast<std::size_t>(P * P))};
    std::vector<double> work(
        vandra_base_parameters_workspace_size(robot->n_links) / sizeof(double) + 1);
    out.rank = vandra_base_parameters(robot, out.columns.data(), out.B.data(), work.data());
    out.columns.resize(static_cast<std::size_t>(out.rank));
    out.B.resize(static_cast<std::size_t>(P * out.rank));
    return out;
}

// The planar two-link arm (revolute, parallel axes, point masses or any): with gravity in the
// plane of motion its torques depend on six combinations of the inertial parameters, ZZ1 + l1^2
// m2, MX1 + l1 m2, MY1, ZZ2, MX2, MY2; with gravity across the plane on four (the first moments of
// link 1 drop out); drives add viscous and both Coulomb parameters of each joint and the motor
// inertia of joint 2, that of joint 1 merging with ZZ1.
TEST(BaseParameters, PlanarArmClosedForm) {
    struct Case {
        Vect gravity;
        bool drives;
        int rank;
    };
    const Case cases[] = {{{0.0, 9.81, 0.0}, false, 6},
                          {{0.0, 0.0, 9.81}, false, 4},
                          {{3.0, 9.81, 0.0}, true, 13},
                          {{0.0, 0.0, 0.0}, true, 11}};
    for (const Case& c : cases) {
        std::vector<LinkSpec> links(2);
        for (LinkSpec& L : links) {
            L.a = 1.0;
            L.m = 1.0;
            if (c.drives) {
                L.Jm = 1e-4;
                L.G = 30.0;
                L.Bm = 1e-3;
            }
        }
        for (int32_t dh : {0, 1}) {
            DerivativeModel model(dh ? arm_modified(links) : links, c.gravity, dh);
            EXPECT_EQ(c.rank, base_parameters(model.robot()).rank)
                << "gravity (" << c.gravity.x << ", " << c.gravity.y << ", " << c.gravity.z
                << "), drives " << c.drives << ", dh " << dh;
        }
    }
}

TEST(BaseParameters, TheSameCountInBothConventions) {
    for (const NamedArm& arm : test_arms(true)) {
        DerivativeModel standard(arm.standard, kTestGravity, 0);
        DerivativeModel modified(arm_modified(arm.standard), kTestGravity, 1);
        EXPECT_EQ(base_parameters(standard.robot()).rank, base_parameters(modified.robot()).rank)
            << arm.name;
    }
}

// B selects the base columns and states every column as their combination, on states other than
// those it was found on: Y p = Y(:, columns) B^T p. The result is reproducible to the bit.
TEST(BaseParameters, TheCombinationsHoldOnOtherStates) {
    unsigned seed = 30;
    for (const ArmCase& arm : derivative_arms()) {
        DerivativeModel model(arm.links, kTestGravity, arm.dh);
        const int n = model.size();
        const int P = kP * n;
        const Base base = base_parameters(model.robot());
        const Base again = base_parameters(model.robot());
        SCOPED_TRACE(arm.name + ", rank " + std::to_string(base.rank));
        ASSERT_EQ(base.columns, again.columns);
        EXPECT_TRUE(same_bits(base.B, again.B));
        for (int t = 0; t < base.rank; ++t) {
            for (int u = 0; u < base.rank; ++u) {
                EXPECT_EQ(t == u ? 1.0 : 0.0, base.B[base.columns[u] + t * P]);
            }
            EXPECT_TRUE(t == 0 || base.columns[t - 1] < base.columns[t]);
        }
        const std::vector<double> p = parameters(model.robot());
        std::vector<double> beta(static_cast<std::size_t>(base.rank), 0.0);
        for (int t = 0; t < base.rank; ++t) {
            for (int c = 0; c < P; ++c) {
                beta[t] += base.B[c + t * P] * p[c];
            }
        }
        for (int trial = 0; trial < 3; ++trial) {
            const State s = random_state(n, ++seed);
            const std::vector<double> Y = regressor(model, s);
            std::vector<double> reduced;
            for (int32_t c : base.columns) {
                reduced.insert(reduced.end(), Y.begin() + c * n, Y.begin() + (c + 1) * n);
            }
            EXPECT_TRUE(close_to(times(Y, n, p), times(reduced, n, beta), 1e-12));
        }
    }
}

}  // namespace
