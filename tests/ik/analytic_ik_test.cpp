// The closed form for six-axis arms with a spherical wrist: which robots it admits and, word for
// word, why not; the eight solutions of generic poses distinct, valid and on their target, in the
// documented order of shoulder, elbow and wrist; the same robot in both conventions; agreement
// with the numerical solver; the nearest solution to a reference; limits; poses out of reach.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arms.h"
#include "ik_fixtures.h"
#include "robots.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSolutions = VANDRA_IK_ANALYTIC_SOLUTIONS;

LinkSpec link(double a, double alpha, double d, double offset = 0.0) {
    LinkSpec L;
    L.a = a;
    L.alpha = alpha;
    L.d = d;
    L.q_offset = offset;
    return L;
}

// A six-axis arm with every offset the closed form allows: a shoulder offset a1, a twist of 1.2
// rad between axes 1 and 2, lateral offsets d2, d3, a forearm a3, d4, joint offsets, a flange
// a6, d6 at a twist; axes 2 and 3 parallel (alpha2 = 0) or antiparallel (pi).
std::vector<LinkSpec> general_arm(double alpha2, double a1 = 0.15) {
    return {link(a1, 1.2, 0.4, 0.1),   link(0.6, alpha2, 0.12, -0.2),
            link(0.08, kPi / 2, 0.05), link(0.0, -kPi / 2, 0.55, 0.3),
            link(0.0, kPi / 2, 0.0),   link(0.02, 0.3, 0.1, -0.4)};
}

// The same with a wrist whose twists are not right angles: it does not reach every rotation.
std::vector<LinkSpec> oblique_wrist_arm() {
    std::vector<LinkSpec> arm = general_arm(0.0);
    arm[3].alpha = -1.1;
    arm[4].alpha = 0.9;
    return arm;
}

ArmCase unlimited(const std::string& name, const std::vector<LinkSpec>& links, int32_t dh,
                  std::mt19937_64& rng) {
    ArmCase c{name, links, dh};
    c.lo.assign(6, -std::numeric_limits<double>::infinity());
    c.hi.assign(6, std::numeric_limits<double>::infinity());
    c.base = random_transform(rng, 1.0);
    c.tool = random_transform(rng, 0.2);
    return c;
}

// The wrapped difference of two joint angles.
double turn_gap(double a, double b) {
    return std::fabs(std::remainder(a - b, 2 * kPi));
}

double turn_distance(const Joints& a, const Joints& b) {
    double out = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        out = std::max(out, turn_gap(a[k], b[k]));
    }
    return out;
}

// The solutions of one target by vandra_ikine_analytic.
struct Solutions {
    std::vector<Joints> q;
    std::vector<int32_t> valid;
    int32_t count = 0;
};

Solutions solve_all(TestArm& arm, const Transform& T, bool with_limits = true) {
    VandraArm view = arm.view();
    if (!with_limits) {
        view.qlim = nullptr;
    }
    std::vector<double> Q(kSolutions * 6);
    Solutions s;
    s.valid.assign(kSolutions, -1);
    s.count = vandra_ikine_analytic(&view, T.data(), 1, Q.data(), s.valid.data());
    for (int i = 0; i < kSolutions; ++i) {
        Joints q(6);
        for (int k = 0; k < 6; ++k) {
            q[k] = Q[i + k * kSolutions];
        }
        s.q.push_back(q);
    }
    return s;
}

double pose_error(TestArm& arm, const Joints& q, const Transform& T) {
    const Transform reached = arm.pose(q);
    return vandra_ik_pose_error(T.data(), reached.data(), nullptr);
}

struct Refusal {
    std::string name;
    std::vector<LinkSpec> links;
    int32_t dh;
    int32_t code;
    std::string text;
};

std::vector<Refusal> refusals() {
    const std::vector<LinkSpec> puma = six_axis_arm(false);
    auto changed = [&puma](int k, auto change) {
        std::vector<LinkSpec> arm = puma;
        change(arm[k]);
        return arm;
    };
    std::vector<LinkSpec> five = puma;
    five.pop_back();
    std::vector<LinkSpec> seven = puma;
    seven.push_back(link(0, 0, 0.1));
    return {
        {"the PUMA 560", puma, 0, VANDRA_IK_ANALYTIC_ADMITTED, ""},
        {"the PUMA 560 in modified DH", arm_modified(puma), 1, VANDRA_IK_ANALYTIC_ADMITTED, ""},
        {"an arm with every offset", general_arm(0.0), 0, VANDRA_IK_ANALYTIC_ADMITTED, ""},
        {"axes 2 and 3 antiparallel", general_arm(kPi), 0, VANDRA_IK_ANALYTIC_ADMITTED, ""},
        {"in modified DH", arm_modified(general_arm(kPi)), 1, VANDRA_IK_ANALYTIC_ADMITTED, ""},
        {"an oblique wrist", oblique_wrist_arm(), 0, VANDRA_IK_ANALYTIC_ADMITTED, ""},
        {"five joints", five, 0, VANDRA_IK_ANALYTIC_NOT_SIX_JOINTS, "it has 5 joints, not six"},
        {"seven joints", seven, 0, VANDRA_IK_ANALYTIC_NOT_SIX_JOINTS, "it has 7 joints, not six"},
        {"a prismatic joint 3", changed(2, [](LinkSpec& L) { L.joint = 1; }), 0,
         VANDRA_IK_ANALYTIC_NOT_REVOLUTE, "joint 3 is not revolute"},
        {"a locked joint 2", changed(1, [](LinkSpec& L) { L.joint = 2; }), 0,
         VANDRA_IK_ANALYTIC_NOT_REVOLUTE, "joint 2 is not revolute"},
        {"a NaN length", changed(3, [](LinkSpec& L) { L.a = std::nan(""); }), 0,
         VANDRA_IK_ANALYTIC_NOT_FINITE, "joint 4 has a parameter that is not finite"},
        {"an infinite offset",
         changed(5, [](LinkSpec& L) { L.q_offset = std::numeric_limits<double>::infinity(); }), 0,
         VANDRA_IK_ANALYTIC_NOT_FINITE, "joint 6 has a parameter that is not finite"},
        {"convention 2", puma, 2, VANDRA_IK_ANALYTIC_CONVENTION,
         "its Denavit-Hartenberg convention is neither standard nor modified"},
        {"axes 1 and 2 parallel", changed(0, [](LinkSpec& L) { L.alpha = kPi; }), 0,
         VANDRA_IK_ANALYTIC_AXES_1_2_PARALLEL, "the axes of joints 1 and 2 are parallel"},
        {"axes 2 and 3 at an angle", changed(1, [](LinkSpec& L) { L.alpha = 0.3; }), 0,
         VANDRA_IK_ANALYTIC_AXES_2_3_NOT_PARALLEL, "the axes of joints 2 and 3 are not parallel"},
        {"axes 2 and 3 at an angle, modified DH",
         arm_modified(changed(1, [](LinkSpec& L) { L.alpha = 0.3; })), 1,
         VANDRA_IK_ANALYTIC_AXES_2_3_NOT_PARALLEL, "the axes of joints 2 and 3 are not parallel"},
        {"no upper arm", changed(1, [](LinkSpec& L) { L.a = 0.0; }), 0,
         VANDRA_IK_ANALYTIC_AXES_2_3_COINCIDE, "the axes of joints 2 and 3 coincide"},
        {"no forearm", changed(3, [](LinkSpec& L) { L.d = 0.0; }), 0, VANDRA_IK_ANALYTIC_ADMITTED,
         ""},
        {"a wrist offset a4", changed(3, [](LinkSpec& L) { L.a = 0.05; }), 0,
         VANDRA_IK_ANALYTIC_WRIST_NOT_SPHERICAL,
         "the axes of joints 4, 5 and 6 do not meet in one point"},
        {"a wrist offset d5", changed(4, [](LinkSpec& L) { L.d = 0.05; }), 0,
         VANDRA_IK_ANALYTIC_WRIST_NOT_SPHERICAL,
         "the axes of joints 4, 5 and 6 do not meet in one point"},
        {"a wrist offset, modified DH", arm_modified(changed(4, [](LinkSpec& L) { L.a = 0.05; })),
         1, VANDRA_IK_ANALYTIC_WRIST_NOT_SPHERICAL,
         "the axes of joints 4, 5 and 6 do not meet in one point"},
        {"axes 4 and 5 parallel", changed(3, [](LinkSpec& L) { L.alpha = 0.0; }), 0,
         VANDRA_IK_ANALYTIC_WRIST_AXES_PARALLEL, "the axes of joints 4 and 5 are parallel"},
        {"axes 5 and 6 parallel", changed(4, [](LinkSpec& L) { L.alpha = kPi; }), 0,
         VANDRA_IK_ANALYTIC_WRIST_AXES_PARALLEL, "the axes of joints 5 and 6 are parallel"},
    };
}

TEST(AnalyticIk, AdmitsOrRefusesWithTheReason) {
    std::vector<Refusal> cases = refusals();
    // The PUMA's forearm lies along d4 with a3 beside it; with neither, the wrist centre is on
    // axis 3.
    std::vector<LinkSpec> on_axis = six_axis_arm(false);
    on_axis[2].a = 0.0;
    on_axis[3].d = 0.0;
    cases.push_back({"the wrist centre on axis 3", on_axis, 0, VANDRA_IK_ANALYTIC_CENTRE_ON_AXIS_3,
                     "the wrist centre lies on the axis of joint 3"});
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.name);
        TestRobot robot(r.links, Vect{0, 0, 9.81}, r.dh);
        char text[100];
        std::fill(text, text + sizeof text, 'x');
        EXPECT_EQ(r.code, vandra_ikine_analytic_check(robot.get(), text, sizeof text));
        EXPECT_EQ(r.text, std::string(text));
        EXPECT_EQ(r.code, vandra_ikine_analytic_check(robot.get(), nullptr, 0));
    }
    // A short buffer holds the start of the text.
    TestRobot seven(refusals()[7].links, Vect{0, 0, 9.81}, 0);
    char text[8];
    vandra_ikine_analytic_check(seven.get(), text, sizeof text);
    EXPECT_EQ("it has ", std::string(text));
}

// Arms whose generic poses have eight solutions: without a shoulder offset a1 the wrist centre
// is as far from axis 2 for both shoulders.
std::vector<ArmCase> eight_solution_arms(std::mt19937_64& rng) {
    return {unlimited("PUMA 560", six_axis_arm(false), 0, rng),
            unlimited("PUMA 560, modified DH", arm_modified(six_axis_arm(false)), 1, rng),
            unlimited("offsets but a1", general_arm(0.0, 0.0), 0, rng),
            unlimited("offsets but a1, modified DH", arm_modified(general_arm(0.0, 0.0)), 1, rng),
            unlimited("axes 2 and 3 antiparallel", general_arm(kPi, 0.0), 0, rng),
            unlimited("axes 2 and 3 antiparallel, modified DH", arm_modified(general_arm(kPi, 0.0)),
                      1, rng)};
}

// With a shoulder offset one shoulder may reach where the other does not.
std::vector<ArmCase> admitted_arms(std::mt19937_64& rng) {
    std::vector<ArmCase> out = eight_solution_arms(rng);
    out.push_back(unlimited("every offset", general_arm(0.0), 0, rng));
    out.push_back(unlimited("every offset, modified DH", arm_modified(general_arm(0.0)), 1, rng));
    out.push_back(unlimited("every offset, axes 2 and 3 antiparallel", general_arm(kPi), 0, rng));
    return out;
}

TEST(AnalyticIk, GivesEightDistinctValidSolutionsOfGenericPoses) {
    std::mt19937_64 rng(201);
    for (const ArmCase& c : eight_solution_arms(rng)) {
        SCOPED_TRACE(c.name);
        TestArm arm(c);
        for (int t = 0; t < 50; ++t) {
            const Joints own = arm.random_joints(rng);
            const Transform T = arm.pose(own);
            const Solutions s = solve_all(arm, T);
            ASSERT_EQ(kSolutions, s.count) << "target " << t;
            bool has_own = false;
            for (int i = 0; i < kSolutions; ++i) {
                EXPECT_EQ(1, s.valid[i]);
                EXPECT_LE(pose_error(arm, s.q[i], T), 1e-10) << "solution " << i;
                for (double v : s.q[i]) {
                    EXPECT_TRUE(v >= -kPi && v < kPi) << v;
                }
                for (int j = 0; j < i; ++j) {
                    EXPECT_GT(turn_distance(s.q[i], s.q[j]), 1e-6) << i << " and " << j;
                }
                has_own = has_own || turn_distance(s.q[i], own) < 1e-7;
            }
            EXPECT_TRUE(has_own);
        }
    }
}

// Every solution given reaches the pose, the pose's own joints among them, solutions in whole
// shoulders (four, or none) for arms whose shoulder has an offset, and in wrist pairs for a
// wrist whose twists are not right angles, which does not reach every rotation.
void expect_what_it_can(TestArm& arm, std::mt19937_64& rng, int32_t group) {
    for (int t = 0; t < 50; ++t) {
        const Joints own = arm.random_joints(rng);
        const Transform T = arm.pose(own);
        const Solutions s = solve_all(arm, T);
        bool has_own = false;
        for (int i = 0; i < kSolutions; ++i) {
            if (s.valid[i]) {
                EXPECT_LE(pose_error(arm, s.q[i], T), 1e-10);
                has_own = has_own || turn_distance(s.q[i], own) < 1e-7;
            } else {
                EXPECT_TRUE(std::isnan(s.q[i][0]));
            }
        }
        EXPECT_TRUE(has_own);
        EXPECT_EQ(0, s.count % group);
    }
}

TEST(AnalyticIk, ShoulderOffsetReachesWhatItCan) {
    std::mt19937_64 rng(202);
    for (int32_t dh : {0, 1}) {
        const std::vector<LinkSpec> links = dh ? arm_modified(general_arm(0.0)) : general_arm(0.0);
        TestArm arm(unlimited("every offset", links, dh, rng));
        expect_what_it_can(arm, rng, 4);
    }
}

TEST(AnalyticIk, ObliqueWristReachesWhatItCan) {
    std::mt19937_64 rng(203);
    for (int32_t dh : {0, 1}) {
        const std::vector<LinkSpec> links =
            dh ? arm_modified(oblique_wrist_arm()) : oblique_wrist_arm();
        TestArm arm(unlimited("oblique wrist", links, dh, rng));
        expect_what_it_can(arm, rng, 2);
    }
}

// Where the elbow lies: the side of the line from joint 2's axis (through frame 1's origin) to
// the wrist centre toward +z of the base, in the plane of the arm.
double elbow_height(const std::vector<double>& frames, const Transform& base) {
    auto origin = [&frames](int k) {
        return V3{frames[16 * k + 12], frames[16 * k + 13], frames[16 * k + 14]};
    };
    const V3 shoulder = origin(0), elbow = origin(1), wrist = origin(3);
    const V3 z1{frames[8], frames[9], frames[10]};
    V3 side = cross(z1, wrist - shoulder);
    const V3 up{base[8], base[9], base[10]};
    if (dot(side, up) < 0) {
        side = -1.0 * side;
    }
    return dot(elbow - shoulder, side);
}

TEST(AnalyticIk, OrdersTheSolutionsByShoulderElbowAndWrist) {
    std::mt19937_64 rng(207);
    ArmCase c = unlimited("PUMA 560", six_axis_arm(false), 0, rng);
    TestArm arm(c);
    for (int t = 0; t < 50; ++t) {
        const Transform T = arm.pose(arm.random_joints(rng));
        const Solutions s = solve_all(arm, T);
        ASSERT_EQ(kSolutions, s.count);
        for (int i = 0; i < kSolutions; ++i) {
            SCOPED_TRACE("solution " + std::to_string(i));
            vandra_set_frames(arm.robot(), s.q[i].data(), 1, nullptr);
            std::vector<double> frames(16 * 6);
            vandra_arm_link_poses(arm.robot(), c.base.data(), c.tool.data(), frames.data());
            // Shoulder: right (0) when the wrist centre lies on x1's side of axis 1.
            const V3 x1{frames[0], frames[1], frames[2]};
            const V3 o1{frames[12], frames[13], frames[14]};
            const V3 w{frames[16 * 3 + 12], frames[16 * 3 + 13], frames[16 * 3 + 14]};
            const double along_x1 = dot(w - o1, x1);
            EXPECT_TRUE(i / 4 == 0 ? along_x1 >= -1e-12 : along_x1 <= 1e-12) << along_x1;
            // Elbow: up (0) on the side toward the base's +z.
            const double height = elbow_height(frames, c.base);
            EXPECT_TRUE((i / 2) % 2 == 0 ? height >= -1e-12 : height <= 1e-12) << height;
            // Wrist: not flipped (0) for a DH angle of joint 5 in [0, pi].
            EXPECT_TRUE(i % 2 == 0 ? std::sin(s.q[i][4]) >= 0 : std::sin(s.q[i][4]) < 0);
        }
    }
}

TEST(AnalyticIk, GivesTheSameSolutionsInBothConventions) {
    // The modified description of the PUMA has the same last frame (its a6 and alpha6 are 0).
    std::mt19937_64 rng(211);
    ArmCase standard = unlimited("standard", six_axis_arm(false), 0, rng);
    ArmCase modified = standard;
    modified.links = arm_modified(standard.links);
    modified.dh = 1;
    TestArm a(standard), b(modified);
    for (int t = 0; t < 30; ++t) {
        const Transform T = a.pose(a.random_joints(rng));
        const Solutions sa = solve_all(a, T), sb = solve_all(b, T);
        for (int i = 0; i < kSolutions; ++i) {
            EXPECT_EQ(sa.valid[i], sb.valid[i]);
            EXPECT_LT(turn_distance(sa.q[i], sb.q[i]), 1e-9) << "solution " << i;
        }
    }
}

TEST(AnalyticIk, AgreesWithTheNumericalSolver) {
    std::mt19937_64 rng(213);
    for (const ArmCase& c : admitted_arms(rng)) {
        SCOPED_TRACE(c.name);
        TestArm arm(c);
        for (int t = 0; t < 20; ++t) {
            const Transform T = arm.pose(arm.random_joints(rng));
            const Joints start = arm.random_joints(rng);
            const TestArm::Solution numeric = arm.ikine(T, &start, arm.options());
            ASSERT_TRUE(numeric.ok);
            const Solutions s = solve_all(arm, T);
            double nearest = kPi;
            for (int i = 0; i < kSolutions; ++i) {
                nearest = std::min(nearest, turn_distance(s.q[i], numeric.q));
            }
            EXPECT_LT(nearest, 1e-5);  // near a singular pose the joints are ill-determined
        }
    }
}

TEST(AnalyticIk, KeepsTheLimits) {
    TestArm arm(puma560());
    std::mt19937_64 rng(217);
    int invalid = 0;
    for (int t = 0; t < 100; ++t) {
        const Joints own = arm.random_joints(rng);
        const Transform T = arm.pose(own);
        const Solutions s = solve_all(arm, T);
        bool has_own = false;
        for (int i = 0; i < kSolutions; ++i) {
            ASSERT_FALSE(std::isnan(s.q[i][0]));  // every solution of these poses exists
            if (s.valid[i]) {
                EXPECT_TRUE(arm.within_limits(s.q[i]));
                EXPECT_LE(pose_error(arm, s.q[i], T), 1e-10);
                has_own = has_own || distance(s.q[i], own) < 1e-7;
                continue;
            }
            ++invalid;
            // No whole turn of any joint brings an invalid solution within the limits.
            bool outside = false;
            for (int k = 0; k < 6; ++k) {
                bool some_turn_inside = false;
                for (int m = -2; m <= 2; ++m) {
                    const double v = s.q[i][k] + 2 * kPi * m;
                    some_turn_inside =
                        some_turn_inside || (v >= arm.spec().lo[k] && v <= arm.spec().hi[k]);
                }
                outside = outside || !some_turn_inside;
            }
            EXPECT_TRUE(outside) << "solution " << i;
        }
        EXPECT_TRUE(has_own);
    }
    EXPECT_GT(invalid, 100);  // the PUMA's limits leave out a good share of the branches
}

TEST(AnalyticIk, GivesTheSolutionNearestToTheReference) {
    ArmCase c = puma560();
    TestArm arm(c);
    const VandraArm view = arm.view();
    std::mt19937_64 rng(219);
    for (int t = 0; t < 30; ++t) {
        const Joints own = arm.random_joints(rng);
        const Transform T = arm.pose(own);
        Joints ref = arm.random_joints(rng);
        std::vector<double> q(6);
        int32_t ok = -1;
        ASSERT_EQ(1,
                  vandra_ikine_analytic_nearest(&view, T.data(), 1, ref.data(), 1, q.data(), &ok));
        EXPECT_EQ(1, ok);
        EXPECT_TRUE(arm.within_limits(q));
        EXPECT_LE(pose_error(arm, q, T), 1e-10);
        // No valid solution, at any whole turns of its joints within the limits, is nearer.
        auto squared = [&ref](const Joints& v) {
            double sum = 0;
            for (int k = 0; k < 6; ++k) {
                sum += (v[k] - ref[k]) * (v[k] - ref[k]);
            }
            return sum;
        };
        const Solutions s = solve_all(arm, T);
        for (int i = 0; i < kSolutions; ++i) {
            if (!s.valid[i]) {
                continue;
            }
            Joints best = s.q[i];
            for (int k = 0; k < 6; ++k) {
                for (int m = -2; m <= 2; ++m) {
                    const double v = s.q[i][k] + 2 * kPi * m;
                    if (v >= c.lo[k] && v <= c.hi[k] &&
                        std::fabs(v - ref[k]) < std::fabs(best[k] - ref[k])) {
                        best[k] = v;
                    }
                }
            }
            EXPECT_GE(squared(best) + 1e-12, squared(q));
        }
        // A reference next to the target's own joints gives them back.
        Joints near = own;
        near[0] += 1e-3;
        ASSERT_EQ(1,
                  vandra_ikine_analytic_nearest(&view, T.data(), 1, near.data(), 1, q.data(), &ok));
        EXPECT_LT(distance(q, own), 1e-8);
    }
}

TEST(AnalyticIk, FollowsAPathFromTheSolutionBefore) {
    TestArm arm(puma560());
    const VandraArm view = arm.view();
    std::mt19937_64 rng(223);
    const Joints centre = arm.random_joints(rng);
    const int samples = 200;
    std::vector<double> T;
    for (int j = 0; j < samples; ++j) {
        Joints q = centre;
        for (int k = 0; k < 6; ++k) {
            q[k] += 0.4 * std::sin(2 * kPi * j / samples + k);
            q[k] = std::min(arm.spec().hi[k], std::max(arm.spec().lo[k], q[k]));
        }
        const Transform pose = arm.pose(q);
        T.insert(T.end(), pose.begin(), pose.end());
    }
    std::vector<double> Q(samples * 6);
    std::vector<int32_t> ok(samples);
    EXPECT_EQ(samples, vandra_ikine_analytic_nearest(&view, T.data(), samples, nullptr, 0, Q.data(),
                                                     ok.data()));
    for (int j = 1; j < samples; ++j) {
        for (int k = 0; k < 6; ++k) {
            EXPECT_LT(std::fabs(Q[j + k * samples] - Q[j - 1 + k * samples]), 0.1)
                << "sample " << j << ", joint " << k;
        }
    }
}

TEST(AnalyticIk, ReportsWhatNoSolutionReaches) {
    TestArm arm(puma560());
    const VandraArm view = arm.view();
    Transform far = arm.pose(Joints(6, 0.0));
    far[12] = 3.0;
    Transform nan_target = far, sheared = arm.pose(Joints(6, 0.0));
    nan_target[0] = std::nan("");
    sheared[4] += 1e-6;  // a rotation no longer orthonormal
    for (const Transform& T : {far, nan_target, sheared}) {
        const Solutions s = solve_all(arm, T);
        EXPECT_EQ(0, s.count);
        for (int i = 0; i < kSolutions; ++i) {
            EXPECT_EQ(0, s.valid[i]);
            for (double v : s.q[i]) {
                EXPECT_TRUE(std::isnan(v));
            }
        }
        std::vector<double> q(6, 0.0);
        int32_t ok = -1;
        EXPECT_EQ(0, vandra_ikine_analytic_nearest(&view, T.data(), 1, nullptr, 0, q.data(), &ok));
        EXPECT_EQ(0, ok);
        EXPECT_TRUE(std::isnan(q[0]));
    }
    // A robot the closed form refuses gives no solution, whatever the pose.
    ArmCase stanford = bundled_arms()[1];
    TestArm refused(stanford);
    const Solutions s = solve_all(refused, refused.pose(Joints{0.1, 0.2, 0.5, 0.3, 0.4, 0.5}));
    EXPECT_EQ(0, s.count);
    EXPECT_TRUE(std::isnan(s.q[3][2]));
}

TEST(AnalyticIk, ReachesSingularPoses) {
    // The wrist straight (q5 = 0: axes 4 and 6 in line) and the elbow straight or folded: every
    // solution that exists still reaches its pose.
    TestArm arm(puma560());
    const double straight = std::atan2(-0.4318, 0.0203);
    const std::vector<Joints> poses = {{0.3, -0.8, 1.0, 0.4, 0.0, 0.2},
                                       {0.3, -0.8, straight, 0.4, 0.6, 0.2},
                                       {0.3, -0.8, straight + kPi, 0.4, 0.6, 0.2},
                                       {0.0, -kPi / 2, straight, 0.0, 0.0, 0.0}};
    for (const Joints& own : poses) {
        const Transform T = arm.pose(own);
        const Solutions s = solve_all(arm, T, false);
        EXPECT_GE(s.count, 4);
        for (int i = 0; i < kSolutions; ++i) {
            if (s.valid[i]) {
                EXPECT_LE(pose_error(arm, s.q[i], T), 1e-10) << "solution " << i;
            }
        }
    }
}

}  // namespace
