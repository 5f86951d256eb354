// The joint-space terms and the forward dynamics, held to the relations that define them:
// newton_euler = M qdd + C qd + g + f, forward dynamics as its inverse, M symmetric positive
// definite with qd' M qd twice the kinetic energy, qd' (dM/dt - 2 C) qd = 0, closed forms, and a
// singular mass matrix reported.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "arms.h"
#include "robots.h"
#include "vandra_dynamics.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Vect kSlantedGravity{1.2, -3.4, -9.0};
const Vect kNoGravity{0.0, 0.0, 0.0};

std::vector<LinkSpec> in_convention(const std::vector<LinkSpec>& standard, int32_t dh) {
    return dh == 0 ? standard : arm_modified(standard);
}

struct Sample {
    Joints q, qd, qdd;
};

Sample random_sample(int n, unsigned seed) {
    return {random_joints(n, seed, kPi), random_joints(n, seed + 1, 2.0),
            random_joints(n, seed + 2, 5.0)};
}

// |expected - actual| within tolerance times scale, joint by joint.
void expect_close(const Joints& expected, const Joints& actual, double tolerance, double scale) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], actual[i], tolerance * scale) << "joint " << i;
    }
}

Joints scaled(const Joints& v, double s) {
    Joints out = v;
    for (double& x : out) {
        x *= s;
    }
    return out;
}

Joints unit(int n, int k) {
    Joints out(n, 0.0);
    out[k] = 1.0;
    return out;
}

double quadratic_form(const Matrix& M, const Joints& v) {
    double sum = 0.0;
    const Joints Mv = M * v;
    for (size_t i = 0; i < v.size(); ++i) {
        sum += v[i] * Mv[i];
    }
    return sum;
}

// Whether a Cholesky factorisation finds every pivot positive.
bool positive_definite(const Matrix& M) {
    const int n = M.n;
    std::vector<double> C = M.e;
    auto c = [&](int r, int col) -> double& { return C[r + col * n]; };
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < k; ++j) {
            c(k, k) -= c(k, j) * c(k, j);
        }
        if (!(c(k, k) > 0.0)) {
            return false;
        }
        c(k, k) = std::sqrt(c(k, k));
        for (int i = k + 1; i < n; ++i) {
            for (int j = 0; j < k; ++j) {
                c(i, k) -= c(i, j) * c(k, j);
            }
            c(i, k) /= c(k, k);
        }
    }
    return true;
}

// Each test arm in both conventions, with or without drives.
struct Case {
    std::string name;
    std::vector<LinkSpec> links;
    int32_t dh;
};

std::vector<Case> all_cases(bool drives) {
    std::vector<Case> out;
    for (const NamedArm& arm : test_arms(drives)) {
        for (int32_t dh : {0, 1}) {
            out.push_back({arm.name + (dh ? ", modified DH" : ", standard DH"),
                           in_convention(arm.standard, dh), dh});
        }
    }
    return out;
}

// ---- Link frames -----------------------------------------------------------------------------

TEST(LinkFrames, AreRotMatsValuesToTheBit) {
    for (const Case& c : all_cases(false)) {
        SCOPED_TRACE(c.name);
        TestRobot by_rot_mat(c.links, kSlantedGravity, c.dh);
        TestRobot by_samples(c.links, kSlantedGravity, c.dh);
        const int n = by_rot_mat.size();
        std::vector<double> constants(VANDRA_FRAME_CONSTANTS_PER_LINK * n);
        vandra_frame_constants(by_samples.get(), constants.data());
        const int stride = 3;
        for (unsigned seed : {1u, 2u, 3u}) {
            const Joints q = random_joints(n, seed, 4.0);
            Joints strided(stride * n, std::nan(""));
            for (int k = 0; k < n; ++k) {
                strided[k * stride] = q[k];
            }
            by_rot_mat.place(q);
            const double* no_constants = nullptr;
            const double* prepared = constants.data();
            for (const double* with : {no_constants, prepared}) {
                vandra_set_frames(by_samples.get(), strided.data(), stride, with);
                for (int k = 0; k < n; ++k) {
                    EXPECT_EQ(
                        0, std::memcmp(by_rot_mat.link(k).rot, by_samples.link(k).rot, sizeof(Rot)))
                        << "link " << k;
                    EXPECT_EQ(0, std::memcmp(&by_rot_mat.link(k).disp, &by_samples.link(k).disp,
                                             sizeof(Vect)))
                        << "link " << k;
                }
            }
        }
    }
}

TEST(LinkFrames, ConstantsAreTheSinesAndCosinesOfTwistAndAngle) {
    TestRobot robot(arm_standard(false), kSlantedGravity, 0);
    std::vector<double> c(4 * robot.size());
    vandra_frame_constants(robot.get(), c.data());
    for (int k = 0; k < robot.size(); ++k) {
        const Link& L = robot.link(k);
        EXPECT_EQ(std::sin(L.alpha), c[4 * k]);
        EXPECT_EQ(std::cos(L.alpha), c[4 * k + 1]);
        EXPECT_EQ(std::sin(L.theta), c[4 * k + 2]);
        EXPECT_EQ(std::cos(L.theta), c[4 * k + 3]);
    }
}

// A joint of another type keeps its frame; a convention other than 0 and 1 sets no frame.
TEST(LinkFrames, LockedJointsAndUnknownConventionsKeepTheirFrames) {
    auto links = arm_standard(false);
    links[1].joint = 5;
    TestRobot robot(links, kSlantedGravity, 0);
    const Joints q{0.1, 0.2, 0.3, 0.4};
    vandra_set_frames(robot.get(), q.data(), 1, nullptr);
    const Link& locked = robot.link(1);
    EXPECT_EQ(1.0, locked.rot[0]);  // as create_link_2 left it
    EXPECT_EQ(0.0, locked.disp.x);

    TestRobot other(arm_standard(false), kSlantedGravity, 2);
    vandra_set_frames(other.get(), q.data(), 1, nullptr);
    for (int k = 0; k < other.size(); ++k) {
        EXPECT_EQ(1.0, other.link(k).rot[4]);
        EXPECT_EQ(0.0, other.link(k).disp.x);
    }
}

// ---- Mass matrix -----------------------------------------------------------------------------

TEST(MassMatrix, HasTheColumnsOfNewtonEulerAtUnitAccelerations) {
    for (bool drives : {false, true}) {
        for (const Case& c : all_cases(drives)) {
            SCOPED_TRACE(c.name);
            Model model(c.links, kNoGravity, c.dh);
            const int n = model.size();
            for (unsigned seed : {11u, 12u}) {
                const Joints q = random_joints(n, seed, kPi);
                const Matrix M = model.mass(q);
                const double scale = max_abs(M.e);
                for (int k = 0; k < n; ++k) {
                    const Joints column = model.inverse(q, Joints(n, 0.0), unit(n, k));
                    for (int i = 0; i < n; ++i) {
                        EXPECT_NEAR(column[i], M(i, k), 1e-13 * scale) << i << ", " << k;
                    }
                }
            }
        }
    }
}

TEST(MassMatrix, IsSymmetricAndPositiveDefinite) {
    for (bool drives : {false, true}) {
        for (const Case& c : all_cases(drives)) {
            SCOPED_TRACE(c.name);
            Model model(c.links, kSlantedGravity, c.dh);
            const int n = model.size();
            for (unsigned seed : {21u, 22u, 23u}) {
                const Matrix M = model.mass(random_joints(n, seed, kPi));
                for (int i = 0; i < n; ++i) {
                    for (int k = 0; k < i; ++k) {
                        EXPECT_EQ(M(i, k), M(k, i));
                    }
                }
                EXPECT_TRUE(positive_definite(M));
            }
        }
    }
}

// qd' M qd is twice the kinetic energy of the links, plus the rotors' G² Jm qd².
TEST(MassMatrix, GivesTheKineticEnergy) {
    for (bool drives : {false, true}) {
        for (const Case& c : all_cases(drives)) {
            SCOPED_TRACE(c.name);
            Model model(c.links, kSlantedGravity, c.dh);
            const int n = model.size();
            const Sample s = random_sample(n, 31);
            double rotors = 0.0;
            for (int i = 0; i < n; ++i) {
                rotors += c.links[i].G * c.links[i].G * c.links[i].Jm * s.qd[i] * s.qd[i];
            }
            const double twice = 2.0 * kinetic_energy(c.links, c.dh, s.q, s.qd) + rotors;
            EXPECT_NEAR(twice, quadratic_form(model.mass(s.q), s.qd), 1e-8 * twice);
        }
    }
}

TEST(MassMatrix, WritesOnlyItsColumnsAtTheLeadingDimension) {
    Model model(arm_standard(true), kSlantedGravity, 0);
    const int n = model.size();
    const int ld = n + 2;
    const Joints q{0.2, -0.4, 0.5, 1.0};
    const Matrix packed = model.mass(q);
    const double gap = -777.0;
    std::vector<double> M(ld * n, gap);
    vandra_mass_matrix(model.robot(), M.data(), ld);
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < ld; ++r) {
            EXPECT_EQ(r < n ? packed(r, c) : gap, M[r + c * ld]) << r << ", " << c;
        }
    }
}

// ---- The equation of motion -----------------------------------------------------------------

// The samples stored as the commands hold them, S x n column-major with stride S, every term
// evaluated through that stride.
TEST(EquationOfMotion, NewtonEulerIsTheSumOfTheTermsForEverySample) {
    const int S = 7;
    for (const Case& c : all_cases(true)) {
        SCOPED_TRACE(c.name);
        Model model(c.links, kSlantedGravity, c.dh);
        Robot* robot = model.robot();
        const int n = model.size();
        const Joints Q = random_joints(S * n, 41, kPi), QD = random_joints(S * n, 42, 2.0),
                     QDD = random_joints(S * n, 43, 5.0);
        std::vector<double> constants(4 * n);
        vandra_frame_constants(robot, constants.data());
        Joints tau(S * n), g(S * n), C(S * n), f(S * n), M(n * n * S);
        for (int j = 0; j < S; ++j) {
            vandra_set_frames(robot, &Q[j], S, constants.data());
            vandra_mass_matrix(robot, &M[n * n * j], n);
            vandra_gravity_torque(robot, &g[j], S, model.work());
            vandra_velocity_product(robot, &C[j], &QD[j], S, model.work());
            vandra_friction_torque(robot, &f[j], &QD[j], S);
            newton_euler(robot, &tau[j], &QD[j], &QDD[j], nullptr, S);
        }
        for (int j = 0; j < S; ++j) {
            auto row = [&](const Joints& m) {
                Joints out(n);
                for (int k = 0; k < n; ++k) {
                    out[k] = m[j + S * k];
                }
                return out;
            };
            const Matrix Mj{n, Joints(M.begin() + n * n * j, M.begin() + n * n * (j + 1))};
            const Joints inertial = Mj * row(QDD);
            const Joints sum = inertial + row(C) + row(g) + row(f);
            const double scale = std::max({max_abs(row(tau)), max_abs(inertial), max_abs(row(C)),
                                           max_abs(row(g)), max_abs(row(f))});
            expect_close(row(tau), sum, 1e-10, scale);
        }
    }
}

TEST(EquationOfMotion, GravityIsNewtonEulerAtRest) {
    for (const Case& c : all_cases(true)) {
        SCOPED_TRACE(c.name);
        Model model(c.links, kSlantedGravity, c.dh);
        const int n = model.size();
        const Joints q = random_joints(n, 51, kPi), zeros(n, 0.0);
        EXPECT_EQ(model.inverse(q, zeros, zeros), model.gravity(q));
    }
}

// Every term of C(q, qd) qd is a product of two velocities: doubling qd quadruples it to the
// bit. Gravity and the drives have no part in it.
TEST(EquationOfMotion, VelocityProductIsQuadraticAndFreeOfGravityAndDrives) {
    for (const Case& c : all_cases(true)) {
        SCOPED_TRACE(c.name);
        Model driven(c.links, kSlantedGravity, c.dh);
        std::vector<LinkSpec> bare_links = c.links;
        for (LinkSpec& L : bare_links) {
            L.Jm = L.G = L.Bm = L.Tc_pos = L.Tc_neg = 0.0;
        }
        Model bare(bare_links, kNoGravity, c.dh);
        const int n = driven.size();
        const Sample s = random_sample(n, 61);
        const Joints C = driven.velocity_product(s.q, s.qd);
        EXPECT_EQ(scaled(C, 4.0), driven.velocity_product(s.q, scaled(s.qd, 2.0)));
        EXPECT_EQ(C, bare.velocity_product(s.q, s.qd));
        EXPECT_EQ(bare.inverse(s.q, s.qd, Joints(n, 0.0)), C);
        EXPECT_GT(max_abs(C), 1e-3);
    }
}

TEST(EquationOfMotion, VelocityProductLeavesTheRobotAsItWas) {
    Model model(arm_standard(true), kSlantedGravity, 0);
    const Sample s = random_sample(4, 65);
    model.inverse(s.q, s.qd, s.qdd);
    std::vector<Link> before(model.robot()->links, model.robot()->links + 4);
    Joints C(4);
    vandra_velocity_product(model.robot(), C.data(), s.qd.data(), 1, model.work());
    EXPECT_EQ(0, std::memcmp(before.data(), model.robot()->links, 4 * sizeof(Link)));
}

// A link without mass: newton_euler gives the drive terms alone, and the friction is all of them
// at zero acceleration, to the bit.
TEST(EquationOfMotion, FrictionIsTheFrictionOfNewtonEuler) {
    struct Drive {
        double G, qd, Tc_neg, expected;
    };
    // Bm = 0.25, Tc_pos = 0.5: G² Bm qd + (Tc selected by the sign)·|G|
    const Drive drives[] = {
        {0.0, 1.0, -0.25, 0.0},   {2.0, 1.0, -0.25, 2.0},  {-2.0, 1.0, -0.25, 2.0},
        {2.0, -1.0, -0.25, -1.5}, {2.0, -1.0, 0.25, -0.5}, {2.0, 0.0, -0.25, 0.0},
        {2.0, -0.0, -0.25, 0.0},
    };
    for (int32_t dh : {0, 1}) {
        for (int joint : {0, 1}) {
            for (const Drive& d : drives) {
                const LinkSpec link = drive_link(joint, d.G, d.Tc_neg);
                Model model({link}, kSlantedGravity, dh);
                const Joints f = model.friction({d.qd});
                EXPECT_EQ(d.expected, f[0]) << "G " << d.G << " qd " << d.qd;
                EXPECT_EQ(model.inverse({0.4}, {d.qd}, {0.0}), f);
            }
        }
    }
}

// qd' (dM/dt - 2 C(q, qd)) qd = 0: the power of the velocity products is half the rate of change
// of qd' M qd at constant qd.
TEST(EquationOfMotion, VelocityProductPowerIsHalfTheRateOfChangeOfTheInertia) {
    for (const Case& c : all_cases(true)) {
        SCOPED_TRACE(c.name);
        Model model(c.links, kSlantedGravity, c.dh);
        const int n = model.size();
        const Sample s = random_sample(n, 71);
        auto inertia_along = [&](double t) {
            Joints q = s.q;
            for (int i = 0; i < n; ++i) {
                q[i] += t * s.qd[i];
            }
            return quadratic_form(model.mass(q), s.qd);
        };
        const double h = 1e-3;
        const double rate = (-inertia_along(2 * h) + 8 * inertia_along(h) - 8 * inertia_along(-h) +
                             inertia_along(-2 * h)) /
                            (12 * h);
        const Joints C = model.velocity_product(s.q, s.qd);
        double power = 0.0;
        for (int i = 0; i < n; ++i) {
            power += s.qd[i] * C[i];
        }
        EXPECT_NEAR(rate, 2.0 * power, 1e-8 * (std::fabs(rate) + 1.0));
        EXPECT_GT(std::fabs(rate), 1e-3);
    }
}

// ---- Closed forms ------------------------------------------------------------------------------

struct PlanarArm {
    double m1 = 2.0, m2 = 1.5, l1 = 1.0, l2 = 0.8, lc1 = 0.5, lc2 = 0.4;
    double I1 = 0.3, I2 = 0.2;  // about z through the centre of mass
    double g = 9.81;            // the base accelerates along +y
};

std::vector<LinkSpec> planar_links(const PlanarArm& P, int32_t dh) {
    LinkSpec first, second;
    first.m = P.m1;
    first.I = {0.1, 0, 0, 0, 0.1, 0, 0, 0, P.I1};
    second.m = P.m2;
    second.I = {0.1, 0, 0, 0, 0.1, 0, 0, 0, P.I2};
    if (dh == 0) {
        first.a = P.l1;
        second.a = P.l2;
        first.r = {-(P.l1 - P.lc1), 0, 0};
        second.r = {-(P.l2 - P.lc2), 0, 0};
    } else {
        second.a = P.l1;
        first.r = {P.lc1, 0, 0};
        second.r = {P.lc2, 0, 0};
    }
    return {first, second};
}

TEST(ClosedForm, PlanarTwoLinkArm) {
    const PlanarArm P;
    for (int32_t dh : {0, 1}) {
        Model model(planar_links(P, dh), {0.0, P.g, 0.0}, dh);
        for (const Sample& s :
             {Sample{{0.3, -0.7}, {0.5, 1.2}, {}}, Sample{{-2.1, 2.5}, {-1.5, 0.7}, {}}}) {
            SCOPED_TRACE(dh);
            const double c1 = std::cos(s.q[0]), c2 = std::cos(s.q[1]), s2 = std::sin(s.q[1]);
            const double c12 = std::cos(s.q[0] + s.q[1]);
            const double M11 = P.m1 * P.lc1 * P.lc1 + P.I1 +
                               P.m2 * (P.l1 * P.l1 + P.lc2 * P.lc2 + 2 * P.l1 * P.lc2 * c2) + P.I2;
            const double M12 = P.m2 * (P.lc2 * P.lc2 + P.l1 * P.lc2 * c2) + P.I2;
            const double M22 = P.m2 * P.lc2 * P.lc2 + P.I2;
            const double h = P.m2 * P.l1 * P.lc2 * s2;
            const Matrix M = model.mass(s.q);
            EXPECT_NEAR(M11, M(0, 0), 1e-13);
            EXPECT_NEAR(M12, M(0, 1), 1e-13);
            EXPECT_NEAR(M12, M(1, 0), 1e-13);
            EXPECT_NEAR(M22, M(1, 1), 1e-13);
            const Joints g{(P.m1 * P.lc1 + P.m2 * P.l1) * P.g * c1 + P.m2 * P.lc2 * P.g * c12,
                           P.m2 * P.lc2 * P.g * c12};
            expect_close(g, model.gravity(s.q), 1e-14, 10.0);
            const Joints C{-h * (2 * s.qd[0] * s.qd[1] + s.qd[1] * s.qd[1]), h * s.qd[0] * s.qd[0]};
            expect_close(C, model.velocity_product(s.q, s.qd), 1e-14, 1.0);
            // qdd = M^-1 (tau - C - g) by Cramer's rule
            const Joints tau{3.0, -1.5};
            const double det = M11 * M22 - M12 * M12;
            const double b1 = tau[0] - C[0] - g[0], b2 = tau[1] - C[1] - g[1];
            Joints qdd;
            ASSERT_EQ(0, model.forward(s.q, s.qd, tau, qdd));
            expect_close({(M22 * b1 - M12 * b2) / det, (M11 * b2 - M12 * b1) / det}, qdd, 1e-13,
                         10.0);
        }
    }
}

// One prismatic link along the base z axis: M = m + G² Jm, g = m g_z, no velocity products.
TEST(ClosedForm, SinglePrismaticLink) {
    for (int32_t dh : {0, 1}) {
        LinkSpec link;
        link.joint = 1;
        link.theta = 0.4;
        link.a = 0.2;
        link.alpha = 0.3;
        link.q_offset = 0.1;
        link.m = 4.0;
        link.r = {0.3, -0.2, 0.5};
        link.I = {0.1, 0.01, 0, 0.01, 0.2, 0, 0, 0, 0.3};
        link.Jm = 0.01;
        link.G = 3.0;
        link.Bm = 0.5;
        link.Tc_pos = 0.25;
        link.Tc_neg = -0.5;
        Model model(in_convention({link}, dh), {0.0, 0.0, 9.81}, dh);
        const Joints q{0.35};
        EXPECT_EQ(4.0 + 9.0 * 0.01, model.mass(q)(0, 0));
        EXPECT_NEAR(4.0 * 9.81, model.gravity(q)[0], 1e-13);
        EXPECT_EQ(0.0, model.velocity_product(q, {2.5})[0]);
        EXPECT_EQ(9.0 * 0.5 * 2.5 + 0.25 * 3.0, model.friction({2.5})[0]);
        Joints qdd;
        ASSERT_EQ(0, model.forward(q, {-1.5}, {50.0}, qdd));
        const double friction = 9.0 * 0.5 * -1.5 - 0.5 * 3.0;
        EXPECT_NEAR((50.0 - 4.0 * 9.81 - friction) / (4.0 + 0.09), qdd[0], 1e-14);
    }
}

// ---- Forward dynamics --------------------------------------------------------------------------

TEST(ForwardDynamics, IsTheInverseOfNewtonEulerWithGravityAndTipLoad) {
    const std::array<double, 6> load{3.0, -1.0, 2.0, 0.4, -0.7, 0.2};  // in the standard frame
    for (const NamedArm& arm : test_arms(true)) {
        for (int32_t dh : {0, 1}) {
            SCOPED_TRACE(arm.name + (dh ? ", modified" : ", standard"));
            const auto fext = dh ? load_in_modified(arm.standard.back(), load) : load;
            Model model(in_convention(arm.standard, dh), kSlantedGravity, dh);
            const int n = model.size();
            for (unsigned seed : {81u, 84u, 87u}) {
                const Sample s = random_sample(n, seed);
                const double* no_load = nullptr;
                for (const double* f : {no_load, fext.data()}) {
                    const Joints tau = model.inverse(s.q, s.qd, s.qdd, f);
                    Joints qdd;
                    ASSERT_EQ(0, model.forward(s.q, s.qd, tau, qdd, f));
                    const Joints back = model.inverse(s.q, s.qd, qdd, f);
                    expect_close(tau, back, 1e-9, max_abs(tau));
                    expect_close(s.qdd, qdd, 1e-9, max_abs(s.qdd));
                }
            }
        }
    }
}

TEST(ForwardDynamics, ReadsAndWritesThroughTheStride) {
    Model model(arm_standard(true), kSlantedGravity, 0);
    const Sample s = random_sample(4, 91);
    const Joints tau{2.0, -1.0, 0.5, 0.3};
    Joints packed;
    ASSERT_EQ(0, model.forward(s.q, s.qd, tau, packed));
    const int stride = 3;
    const double gap = -55.0;
    Joints qd(4 * stride, std::nan("")), t(qd), qdd(4 * stride, gap);
    for (int k = 0; k < 4; ++k) {
        qd[k * stride] = s.qd[k];
        t[k * stride] = tau[k];
    }
    model.place(s.q);
    ASSERT_EQ(0, vandra_forward_dynamics(model.robot(), qdd.data(), qd.data(), t.data(), nullptr,
                                         stride, model.work()));
    for (int k = 0; k < 4 * stride; ++k) {
        EXPECT_EQ(k % stride ? gap : packed[k / stride], qdd[k]) << k;
    }
}

// Robots whose mass matrix has no inverse, and the joint reported for each.
TEST(ForwardDynamics, ReportsASingularMassMatrixAndWritesNothing) {
    LinkSpec heavy;
    heavy.a = 0.5;
    heavy.m = 2.0;
    heavy.r = {-0.2, 0.0, 0.0};
    heavy.I = {0.1, 0, 0, 0, 0.1, 0, 0, 0, 0.1};
    LinkSpec massless;  // no mass, no inertia
    massless.a = 0.3;
    LinkSpec on_axis;  // a point mass on its own joint's axis, with a twist of pi/2
    on_axis.alpha = kPi / 2;
    on_axis.d = 0.2;
    on_axis.m = 1.0;
    LinkSpec coaxial = massless;  // the next joint turns about the same line
    coaxial.a = 0.0;
    coaxial.d = 0.1;
    LinkSpec rotor = massless;  // a massless link with motor inertia is not singular
    rotor.Jm = 1e-3;
    rotor.G = 10.0;
    struct Robotic {
        const char* what;
        std::vector<LinkSpec> links;
        int32_t expected;
    };
    const Robotic cases[] = {
        {"massless tip", {heavy, heavy, massless}, 3},
        {"massless tip, prismatic",
         {heavy,
          [&] {
              LinkSpec L = massless;
              L.joint = 1;
              return L;
          }()},
         2},
        {"point mass on the tip axis", {heavy, on_axis}, 2},
        {"massless link between coaxial joints", {heavy, coaxial, heavy}, 3},
        {"massless link between coaxial joints, mid-arm", {heavy, coaxial, heavy, heavy}, 3},
        {"massless tip with a rotor", {heavy, heavy, rotor}, 0},
        {"massless only link", {massless}, 1},
    };
    for (const Robotic& c : cases) {
        for (int32_t dh : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (dh ? ", modified" : ", standard"));
            Model model(in_convention(c.links, dh), kSlantedGravity, dh);
            const int n = model.size();
            const Joints q = random_joints(n, 95, 1.0), qd = random_joints(n, 96, 1.0);
            const Joints sentinel(n, 123.0);
            Joints qdd = sentinel;
            EXPECT_EQ(c.expected, model.forward(q, qd, Joints(n, 1.0), qdd));
            if (c.expected != 0) {
                EXPECT_EQ(sentinel, qdd);
            } else {
                for (double v : qdd) {
                    EXPECT_TRUE(std::isfinite(v));
                }
            }
        }
    }
}

// The same arms with every length scaled by L and every mass by m (gravity by L, so that the
// motion is the same): the accelerations stay and the forces scale, by m L^2 for a torque and by
// m L for a slide's force, at scales far from the unit ones. A pivot test that were not relative
// would refuse the small arms.
TEST(ForwardDynamics, HoldsAtEveryScale) {
    struct Scale {
        double length, mass;
    };
    for (const Scale scale :
         {Scale{1e-4, 1e-9}, Scale{1e-4, 1.0}, Scale{1.0, 1e-9}, Scale{1e2, 1e6}}) {
        const double L = scale.length, m = scale.mass;
        const Vect g{kSlantedGravity.x * L, kSlantedGravity.y * L, kSlantedGravity.z * L};
        for (const NamedArm& arm : test_arms(false)) {
            std::vector<LinkSpec> links = arm.standard;
            for (LinkSpec& link : links) {
                link.a *= L;
                link.d *= L;
                link.r = {link.r.x * L, link.r.y * L, link.r.z * L};
                if (link.joint == 1) {
                    link.q_offset *= L;  // added to the slide's coordinate
                }
                link.m *= m;
                for (double& e : link.I) {
                    e *= m * L * L;
                }
            }
            const int n = static_cast<int>(links.size());
            // A slide's coordinate is a length; a joint's angle stays.
            auto length_of = [&](int k) { return arm.standard[k].joint == 1 ? L : 1.0; };
            auto force_of = [&](int k) { return arm.standard[k].joint == 1 ? m * L : m * L * L; };
            const Sample unit = random_sample(n, 101);
            Sample s = unit;
            for (int k = 0; k < n; ++k) {
                s.q[k] *= length_of(k);
                s.qd[k] *= length_of(k);
                s.qdd[k] *= length_of(k);
            }
            for (int32_t dh : {0, 1}) {
                SCOPED_TRACE(arm.name + (dh ? ", modified" : ", standard") + ", lengths x " +
                             std::to_string(L) + ", masses x " + std::to_string(m));
                Model unit_model(in_convention(arm.standard, dh), kSlantedGravity, dh);
                Model model(in_convention(links, dh), g, dh);
                const Joints unit_tau = unit_model.inverse(unit.q, unit.qd, unit.qdd);
                const Joints tau = model.inverse(s.q, s.qd, s.qdd);
                Joints qdd;
                ASSERT_EQ(0, model.forward(s.q, s.qd, tau, qdd));
                for (int k = 0; k < n; ++k) {
                    EXPECT_NEAR(unit_tau[k], tau[k] / force_of(k), 1e-9 * max_abs(unit_tau))
                        << "joint " << k;
                    EXPECT_NEAR(unit.qdd[k], qdd[k] / length_of(k), 1e-9 * max_abs(unit.qdd))
                        << "joint " << k;
                }
            }
        }
    }
}

TEST(ForwardDynamics, ReportsANaNInTheMassMatrix) {
    Model model(arm_standard(true), kSlantedGravity, 0);
    Joints q{0.1, std::nan(""), 0.2, 0.3}, qdd;
    EXPECT_NE(0, model.forward(q, Joints(4, 0.0), Joints(4, 1.0), qdd));
}

// ---- Calling protocol ------------------------------------------------------------------------

TEST(JointSpace, RobotWithoutLinksNeedsNoWorkAndWritesNothing) {
    EXPECT_EQ(0u, vandra_workspace_size(0));
    EXPECT_EQ(0u, vandra_workspace_size(-3));
    Vect gravity{0, 0, 9.81};
    Robot empty{0, &gravity, 0, nullptr};
    double out = 7.0;
    const double in = 1.0;
    vandra_set_frames(&empty, &in, 1, nullptr);
    vandra_mass_matrix(&empty, &out, 1);
    vandra_gravity_torque(&empty, &out, 1, nullptr);
    vandra_velocity_product(&empty, &out, &in, 1, nullptr);
    vandra_friction_torque(&empty, &out, &in, 1);
    EXPECT_EQ(0, vandra_forward_dynamics(&empty, &out, &in, &in, nullptr, 1, nullptr));
    EXPECT_EQ(7.0, out);
}

// A locked joint has no motion of its own: its row and column hold only the rotor's inertia, and
// the sum of the terms still gives newton_euler.
TEST(JointSpace, LockedJointHasOnlyItsRotorInMassMatrix) {
    auto links = arm_standard(true);
    links[2].joint = 4;
    for (int32_t dh : {0, 1}) {
        Model model(in_convention(links, dh), kSlantedGravity, dh);
        const Sample s = random_sample(4, 97);
        const Matrix M = model.mass(s.q);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(k == 2 ? links[2].G * links[2].G * links[2].Jm : 0.0, M(2, k));
            EXPECT_EQ(M(2, k), M(k, 2));
        }
        const Joints sum = M * s.qdd + model.velocity_product(s.q, s.qd) + model.gravity(s.q) +
                           model.friction(s.qd);
        const Joints tau = model.inverse(s.q, s.qd, s.qdd);
        expect_close(tau, sum, 1e-10, max_abs(tau));
    }
}

TEST(JointSpace, AllocatesNothing) {
    Model model(six_axis_arm(true), kSlantedGravity, 1);
    const Sample s = random_sample(6, 99);
    std::vector<double> constants(24), M(36), out(6);
    const double load[6] = {1, 2, 3, 4, 5, 6};
    vandra_frame_constants(model.robot(), constants.data());
    alloc_watch_start(-1);
    vandra_set_frames(model.robot(), s.q.data(), 1, constants.data());
    vandra_mass_matrix(model.robot(), M.data(), 6);
    vandra_gravity_torque(model.robot(), out.data(), 1, model.work());
    vandra_velocity_product(model.robot(), out.data(), s.qd.data(), 1, model.work());
    vandra_friction_torque(model.robot(), out.data(), s.qd.data(), 1);
    const int32_t status = vandra_forward_dynamics(model.robot(), out.data(), s.qd.data(),
                                                   s.qdd.data(), load, 1, model.work());
    alloc_watch_stop();
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, alloc_watch_count());
}

}  // namespace
