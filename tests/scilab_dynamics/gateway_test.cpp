// The vandra command outside Scilab, over a stand-in host: every path runs under the sanitizers
// of a sanitizer build (leaks included), and the evaluation is compared bit for bit with
// libVandra's own rot_mat and newton_euler.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

#include "fake_host.h"
#include "robot_owner.h"
#include "vandra.h"

namespace {

using fake::Value;

// A link description with one quantity per item, from the 25 values of a parameter vector.
Value link_item(const std::vector<double>& p) {
    std::vector<Value> items = {Value::text()};
    for (int k = 0; k < 8; ++k) {
        items.push_back(Value::scalar(p[k]));
    }
    items.push_back(Value::row({p[8], p[9], p[10]}));
    items.push_back(Value::matrix(3, 3, std::vector<double>(p.begin() + 11, p.begin() + 20)));
    for (int k = 20; k < 23; ++k) {
        items.push_back(Value::scalar(p[k]));
    }
    items.push_back(Value::row({p[23], p[24]}));
    return Value::list(items);
}

Value robot(std::vector<Value> links, double dh, std::vector<double> gravity) {
    const double count = static_cast<double>(links.size());
    return Value::tlist({Value::text(), Value::text(), Value::text(), Value::list(links),
                         Value::scalar(count), Value::scalar(dh), Value::row(gravity)});
}

std::vector<double> params(double a, double alpha, double d, double theta, double type,
                           double q_offset, double m, std::vector<double> r,
                           std::vector<double> inertia_diag) {
    std::vector<double> p(25, 0.0);
    p[0] = a;
    p[1] = alpha;
    p[2] = d;
    p[3] = theta;
    p[4] = type;
    p[6] = q_offset;
    p[7] = m;
    for (int k = 0; k < 3; ++k) {
        p[8 + k] = r[k];
        p[11 + 4 * k] = inertia_diag[k];
    }
    return p;
}

std::vector<std::vector<double>> planar_arm_params() {
    return {params(1, 0, 0, 0, 0, 0, 2, {-0.5, 0, 0}, {0.1, 0.1, 0.3}),
            params(0.8, 0, 0, 0, 0, 0, 1.5, {-0.4, 0, 0}, {0.1, 0.1, 0.2})};
}

Value planar_arm() {
    std::vector<Value> links;
    for (const auto& p : planar_arm_params()) {
        links.push_back(link_item(p));
    }
    return robot(links, 0, {0, 9.81, 0});
}

TEST(Vandra, PlanarArmReferenceTorques) {
    const fake::Outcome out =
        fake::call_vandra({planar_arm(), Value::row({0.3, -0.7, 0.5, 1.2, 0.9, -0.4})});
    ASSERT_TRUE(out.errors.empty());
    ASSERT_TRUE(out.assigned);
    ASSERT_EQ(out.rows, 1);
    ASSERT_EQ(out.cols, 2);
    EXPECT_NEAR(out.result[0], 32.8039, 5e-5);
    EXPECT_NEAR(out.result[1], 5.9577, 5e-5);
}

// Reference: libVandra's own rot_mat for every link and sample, then newton_euler per sample.
std::vector<double> library_torques(const std::vector<std::vector<double>>& links, int dh,
                                    const Vect& gravity, int samples, const std::vector<double>& q,
                                    const std::vector<double>& qd, const std::vector<double>& qdd) {
    using RotMat = void (*)(Link*, double, double, int32_t);
    void* library = dlopen("libVandra.so", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    const auto library_rot_mat = reinterpret_cast<RotMat>(dlsym(library, "rot_mat"));
    EXPECT_NE(library_rot_mat, nullptr);
    std::vector<Link> records;
    for (const auto& p : links) {
        records.push_back(create_link_2(p.data()));
    }
    const int n = static_cast<int>(records.size());
    Robot robot = create_robot(records.data(), n, &gravity, dh);
    std::vector<double> tau(static_cast<std::size_t>(samples * n));
    for (int j = 0; j < samples; ++j) {
        for (int k = 0; k < n; ++k) {
            Link& l = robot.links[k];
            const double coordinate = q[j + samples * k];
            if (l.joint_type == 0) {
                library_rot_mat(&l, l.q_offset + coordinate, l.d, dh);
            } else {
                library_rot_mat(&l, l.theta, coordinate + l.q_offset, dh);
            }
        }
        newton_euler(&robot, &tau[j], &qd[j], &qdd[j], nullptr, samples);
    }
    free_robot(robot);
    dlclose(library);
    return tau;
}

TEST(Vandra, SameBitsAsLibraryRotMatAndNewtonEuler) {
    const std::vector<std::vector<double>> links = {
        params(0.1, 0.7, 0.2, 0, 0, 0.3, 2, {0.1, 0.2, -0.1}, {0.1, 0.2, 0.3}),
        params(0.4, -1.1, 0.05, 0.6, 1, 0.25, 1.5, {-0.2, 0.05, 0.1}, {0.05, 0.04, 0.03}),
        params(0.3, 0.4, 0.1, 0, 0, -0.2, 0.7, {0, 0.1, 0.05}, {0.01, 0.02, 0.015})};
    const int samples = 5;
    std::vector<double> q, qd, qdd;
    for (int i = 0; i < samples * 3; ++i) {
        q.push_back(std::sin(1.3 * i));
        qd.push_back(std::cos(0.7 * i));
        qdd.push_back(std::sin(0.4 * i + 1));
    }
    for (int dh = 0; dh <= 1; ++dh) {
        std::vector<Value> items;
        for (const auto& p : links) {
            items.push_back(link_item(p));
        }
        const fake::Outcome out =
            fake::call_vandra({robot(items, dh, {0.3, -0.2, 9.7}), Value::matrix(samples, 3, q),
                               Value::matrix(samples, 3, qd), Value::matrix(samples, 3, qdd)});
        ASSERT_TRUE(out.assigned);
        const std::vector<double> expected =
            library_torques(links, dh, Vect{0.3, -0.2, 9.7}, samples, q, qd, qdd);
        ASSERT_EQ(out.result.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(out.result[i], expected[i]) << "dh " << dh << ", element " << i;
        }
    }
}

TEST(Vandra, RobotWithoutLinksAndNoSamples) {
    const fake::Outcome out = fake::call_vandra({robot({}, 0, {0, 0, 9.81}), Value::empty()});
    EXPECT_TRUE(out.errors.empty());
    EXPECT_TRUE(out.assigned);
    EXPECT_EQ(out.rows, 0);
    EXPECT_EQ(out.cols, 0);
}

// One bad value per case; each must be refused with its message and no result.
struct Refusal {
    const char* name;
    std::vector<Value> args;
    std::string message;
};

Value with_item(Value description, int item, Value value) {
    description.items[item - 1] = std::move(value);
    return description;
}

Value with_link_item(Value description, int link, int item, Value value) {
    description.items[4].items[link - 1].items[item - 1] = std::move(value);
    return description;
}

Value complex_of(Value value) {
    value.complex = true;
    return value;
}

Value multipage_of(Value value) {
    value.multipage = true;
    return value;
}

std::vector<Refusal> refusals() {
    const Value arm = planar_arm();
    const Value x = Value::matrix(2, 6, std::vector<double>(12, 0.1));
    const Value q = Value::matrix(2, 2, std::vector<double>(4, 0.1));
    const Value g = Value::row({0, 0, 9.81});
    const Value f = Value::matrix(6, 1, std::vector<double>(6, 1));
    std::vector<double> wide(40, 1.0);
    const std::string host_matrix =
        "vandra: getMatrixOfDouble: Invalid argument type, double matrix expected";
    Value seven = arm;
    seven.items.pop_back();
    return {
        {"count", {arm}, "vandra: Wrong number of input argument(s)"},
        {"not a typed list", {Value::list({}), x}, "\tUnknown type for robot object"},
        {"seven items",
         {seven, x},
         "vandra: the robot description has 7 items; at least 8 expected"},
        {"links not a list",
         {with_item(arm, 5, Value::scalar(1)), x},
         "vandra: getListItemNumber: Invalid argument type, list expected"},
        {"text in a link", {with_link_item(arm, 2, 9, Value::text()), x}, host_matrix},
        {"complex in a link",
         {with_link_item(arm, 2, 9, complex_of(Value::scalar(1))), x},
         "vandra: item 9 of link description 2 must be a real matrix with two dimensions"},
        {"27 slots",
         {with_link_item(arm, 2, 15, Value::row({0, 0, 0, 0})), x},
         "vandra: link description 2 fills more than 26 parameter slots"},
        {"huge item",
         {with_link_item(arm, 1, 2, Value::row(wide)), x},
         "vandra: link description 1 fills more than 26 parameter slots"},
        {"joint type",
         {with_link_item(arm, 2, 6, Value::scalar(2)), x},
         "vandra: link description 2 has joint type 2; 0 (revolute) or 1 (prismatic) expected"},
        {"count empty",
         {with_item(arm, 6, Value::empty()), x},
         "vandra: robot item 6 (number of links) is empty"},
        {"count too big",
         {with_item(arm, 6, Value::scalar(3)), x},
         "vandra: robot item 6 asks for 3 links but item 5 describes 2"},
        {"count negative",
         {with_item(arm, 6, Value::scalar(-1)), x},
         "vandra: robot item 6 (number of links) must be 0 or more"},
        {"convention",
         {with_item(arm, 7, Value::scalar(2)), x},
         "vandra: robot item 7 (DH convention) must be 0 (standard) or 1 (modified)"},
        {"gravity item short",
         {with_item(arm, 8, Value::row({1, 2})), x},
         "vandra: robot item 8 (gravity) needs 3 elements"},
        {"gravity item text", {with_item(arm, 8, Value::text()), x}, host_matrix},
        {"columns",
         {arm, Value::matrix(2, 5, std::vector<double>(10, 0))},
         "vandra: too few cols in [Q QD QDD]"},
        {"joint text", {arm, Value::text()}, host_matrix},
        {"joint complex",
         {arm, complex_of(x)},
         "vandra: argument 2 must be a real matrix with two dimensions"},
        {"joint pages",
         {arm, multipage_of(x)},
         "vandra: argument 2 must be a real matrix with two dimensions"},
        {"gravity", {arm, x, Value::row({1, 2})}, "vandra: gravity vector expected"},
        {"fext after gravity",
         {arm, x, g, Value::row({1, 2, 3, 4, 5})},
         "vandra: Fext vector expected"},
        {"complex fext",
         {arm, x, g, complex_of(f)},
         "vandra: argument 4 must be a real matrix with two dimensions"},
        {"same length",
         {arm, q, Value::matrix(1, 2, {0, 0}), q},
         "vandra: Q QD QDD must be same length"},
        {"naxis", {arm, q, q, Value::matrix(2, 1, {0, 0})}, "vandra: Q must have Naxis columns"},
        {"fext row with six",
         {arm, q, q, q, g, Value::row({1, 2, 3, 4, 5, 6})},
         "vandra: Fext vector expected"},
    };
}

TEST(Vandra, RefusalsReportOneMessageAndAssignNothing) {
    for (const Refusal& refusal : refusals()) {
        const fake::Outcome out = fake::call_vandra(refusal.args);
        EXPECT_EQ(out.errors, std::vector<std::string>{refusal.message}) << refusal.name;
        EXPECT_FALSE(out.assigned) << refusal.name;
    }
}

TEST(Vandra, TwentySixSlotsAreAccepted) {
    std::vector<double> p = planar_arm_params()[0];
    p.push_back(99);  // slot 25, spare
    const Value one = robot({Value::list({Value::text(), Value::row(p)})}, 0, {0, 9.81, 0});
    const fake::Outcome out = fake::call_vandra({one, Value::row({0, 0, 0})});
    EXPECT_TRUE(out.errors.empty());
    ASSERT_TRUE(out.assigned);
    EXPECT_NEAR(out.result[0], 9.81, 1e-13);
}

// The owner releases what it was given, whatever the count the evaluation uses (the leak
// checker of a sanitizer build watches).
TEST(RobotOwner, ReleasesEveryBuiltLinkAndRefusesIncompleteRecords) {
    const std::vector<double> p = planar_arm_params()[0];
    RobotOwner owner;
    ASSERT_TRUE(owner.reserve_links(3));
    EXPECT_TRUE(owner.adopt_link(create_link_2(p.data())));
    EXPECT_TRUE(owner.adopt_link(create_link_2(p.data())));
    Link incomplete = create_link_2(p.data());
    std::free(incomplete.I);
    incomplete.I = nullptr;  // as after a failed allocation: the record is refused and released
    EXPECT_FALSE(owner.adopt_link(incomplete));
    EXPECT_EQ(owner.built_links(), 2);
    owner.robot().n_links = 1;
    const double gravity[] = {0, 0, 9.81};
    EXPECT_TRUE(owner.set_gravity(gravity));
    EXPECT_TRUE(owner.set_gravity(gravity));
    EXPECT_TRUE(owner.adopt_link(create_link_2(p.data())));
    EXPECT_FALSE(owner.adopt_link(create_link_2(p.data())));  // beyond the reserved room
}

}  // namespace
