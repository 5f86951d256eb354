// The vandra command outside Scilab, over the stand-in host: every path runs under the
// sanitizers of a sanitizer build (leaks included), and the evaluation is compared bit for bit
// with libVandra's own rot_mat and newton_euler.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "checked_call.h"
#include "description_edits.h"
#include "fake_host.h"
#include "robot_description.h"
#include "vandra.h"
#include "vandra_gateway.h"

namespace {

using fake::Value;

// Loaded on the first use and then shared by the tests, so the command is registered once per test
// program.
const fake::Host& vandra_host() {
    static const fake::Host host = [] {
        fake::Host loaded;
        loaded.load(Vandra, {L"vandra"});
        return loaded;
    }();
    return host;
}

// Every call must keep to what the host expects of a command, whatever its outcome.
fake::Outcome checked_call(const fake::Request& request) {
    return fake::without_faults(vandra_host().call(L"vandra", request));
}

// What one call of vandra with one output left behind.
struct VandraOutcome {
    std::vector<std::string> errors;  // the texts of the reports
    bool assigned = false;            // output 1 holds the result
    int rows = 0;
    int cols = 0;
    std::vector<double> result;
};

// Flattens the host's outcome for tests that look only at report texts and the one result. The
// request's output count keeps its default. If there is no result, assigned stays false and the
// sizes stay 0, so a test should check assigned before it reads elements.
VandraOutcome call_vandra(std::vector<Value> args) {
    fake::Request request;
    request.arguments = std::move(args);
    const fake::Outcome outcome = checked_call(request);
    VandraOutcome out;
    for (const fake::Error& error : outcome.errors) {
        out.errors.push_back(error.text);
    }
    if (const Value* result = outcome.result()) {
        out.assigned = true;
        out.rows = result->rows();
        out.cols = result->cols();
        out.result = result->real;
    }
    return out;
}

// A link description with one quantity per item, from the 25 values of a parameter vector.
Value link_item(const std::vector<double>& p) {
    // The leading text takes item 1, so p[k] for k below 8 is item k + 2: the mass p[7] is item 9.
    // The centre of mass follows as item 10, the inertia as item 11, p[20] to p[22] as items 12 to
    // 14 and the last pair as item 15. The refusal cases depend on these numbers.
    std::vector<Value> items = {Value::text()};
    for (int k = 0; k < 8; ++k) {
        items.push_back(Value::scalar(p[k]));
    }
    items.push_back(Value::row({p[8], p[9], p[10]}));
    // Nine values, p[11] to p[19], taken as columns.
    items.push_back(Value::matrix(3, 3, std::vector<double>(p.begin() + 11, p.begin() + 20)));
    for (int k = 20; k < 23; ++k) {
        items.push_back(Value::scalar(p[k]));
    }
    items.push_back(Value::row({p[23], p[24]}));
    return Value::list(items);
}

// Value::tlist adds the names as item 1, so the three texts are items 2 to 4, the links item 5,
// their count item 6, the convention item 7 and gravity item 8. The count is derived from the
// links, and a test that needs a mismatch replaces item 6 afterwards.
Value robot(std::vector<Value> links, double dh, std::vector<double> gravity) {
    const double count = static_cast<double>(links.size());
    return Value::tlist({Value::text(), Value::text(), Value::text(), Value::list(links),
                         Value::scalar(count), Value::scalar(dh), Value::row(gravity)});
}

std::vector<double> params(double a, double alpha, double d, double theta, double type,
                           double q_offset, double m, std::vector<double> r,
                           std::vector<double> inertia_diag) {
    // p[5] and p[20] to p[24] have no argument here and stay 0, so a test that needs them sets
    // them itself.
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
        // The step of 4 walks the diagonal of a 3 x 3 matrix: slots 11, 15 and 19.
        p[11 + 4 * k] = inertia_diag[k];
    }
    return p;
}

// Two revolute links of lengths 1 and 0.8. Each r[0] is minus half the length, -0.5 and -0.4,
// which puts the centre of mass in the middle of the link.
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

// One sample in the combined form: with two joints the six columns are Q = (0.3, -0.7), QD = (0.5,
// 1.2) and QDD = (0.9, -0.4). The expected torques are given to four decimals, hence the tolerance
// of half a unit in the last one.
TEST(Vandra, PlanarArmReferenceTorques) {
    const VandraOutcome out =
        call_vandra({planar_arm(), Value::row({0.3, -0.7, 0.5, 1.2, 0.9, -0.4})});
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
    // RTLD_NOLOAD only finds a library that is already in the process, so the reference comes from
    // the loaded copy and not from a second one. The handle still counts as a reference, which
    // dlclose gives back.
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
    // Samples by joints in column order: element (j, k) sits at j + samples * k. With 5 samples,
    // sample 3 of joint 2, both counted from 0, is element 13.
    std::vector<double> tau(static_cast<std::size_t>(samples * n));
    for (int j = 0; j < samples; ++j) {
        for (int k = 0; k < n; ++k) {
            Link& l = robot.links[k];
            const double coordinate = q[j + samples * k];
            // A revolute joint moves its angle and keeps d, while a prismatic one moves d and
            // keeps theta. The offset is added to whichever of the two moves.
            if (l.joint_type == 0) {
                library_rot_mat(&l, l.q_offset + coordinate, l.d, dh);
            } else {
                library_rot_mat(&l, l.theta, coordinate + l.q_offset, dh);
            }
        }
        // The pointers start at row j and the stride of samples leads to the same row in the next
        // joint's column. The links have to be posed for sample j before this call, because the
        // next pass poses the same records again.
        newton_euler(&robot, &tau[j], &qd[j], &qdd[j], nullptr, samples);
    }
    free_robot(robot);
    dlclose(library);
    return tau;
}

// The links are revolute, prismatic and revolute, with twists, offsets and off-axis centres of
// mass, so that both branches of the reference and both conventions are exercised. Gravity comes
// from the robot description here, and the reference gets the same three values.
TEST(Vandra, SameBitsAsLibraryRotMatAndNewtonEuler) {
    const std::vector<std::vector<double>> links = {
        params(0.1, 0.7, 0.2, 0, 0, 0.3, 2, {0.1, 0.2, -0.1}, {0.1, 0.2, 0.3}),
        params(0.4, -1.1, 0.05, 0.6, 1, 0.25, 1.5, {-0.2, 0.05, 0.1}, {0.05, 0.04, 0.03}),
        params(0.3, 0.4, 0.1, 0, 0, -0.2, 0.7, {0, 0.1, 0.05}, {0.01, 0.02, 0.015})};
    const int samples = 5;
    std::vector<double> q, qd, qdd;
    // Fifteen values per quantity, 5 samples of 3 joints. The formulas give varied values that are
    // the same in each run.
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
        const VandraOutcome out =
            call_vandra({robot(items, dh, {0.3, -0.2, 9.7}), Value::matrix(samples, 3, q),
                         Value::matrix(samples, 3, qd), Value::matrix(samples, 3, qdd)});
        ASSERT_TRUE(out.assigned);
        const std::vector<double> expected =
            library_torques(links, dh, Vect{0.3, -0.2, 9.7}, samples, q, qd, qdd);
        // Sizes must agree before the loop, which indexes both vectors by the length of one.
        ASSERT_EQ(out.result.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Exact equality, without a tolerance: even a change in the order of the
            // floating-point operations can make this fail.
            EXPECT_EQ(out.result[i], expected[i]) << "dh " << dh << ", element " << i;
        }
    }
}

// No links and no samples is valid input, not a refusal. The 0 x 0 result must still be assigned,
// which is why assigned is checked apart from the sizes.
TEST(Vandra, RobotWithoutLinksAndNoSamples) {
    const VandraOutcome out = call_vandra({robot({}, 0, {0, 0, 9.81}), Value::empty()});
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

using vandra_test::with_item;
using vandra_test::with_link_item;

// The real part is left as it was, so a command that looked at nothing else would accept the
// value.
Value complex_of(Value value) {
    value.imag.assign(value.real.size(), 0.5);
    return value;
}

// The same values on two pages of a third dimension.
Value multipage_of(Value value) {
    std::vector<double> pages = value.real;
    pages.insert(pages.end(), value.real.begin(), value.real.end());
    return Value::array({value.rows(), value.cols(), 2}, pages);
}

std::vector<Refusal> refusals() {
    const Value arm = planar_arm();
    // Two samples with 3 * 2 = 6 columns, the width that the combined form needs for two joints.
    const Value x = Value::matrix(2, 6, std::vector<double>(12, 0.1));
    const Value q = Value::matrix(2, 2, std::vector<double>(4, 0.1));
    const Value g = Value::row({0, 0, 9.81});
    // Fext is valid as a column of six. The last case passes six values as a row, to show that the
    // shape counts and not just the number of values.
    const Value f = Value::matrix(6, 1, std::vector<double>(6, 1));
    // Forty values exceed the 26 slots within a single item, whereas the case of 27 slots gets
    // over the limit by the sum of its items.
    std::vector<double> wide(40, 1.0);
    // Failures of a host read are passed on with the command's name in front, so several cases
    // share this text.
    const std::string host_matrix =
        "vandra: getMatrixOfDouble: Invalid argument type, double matrix expected";
    // The arm has eight items, the names included. Dropping the last one, gravity, leaves seven.
    Value seven = arm;
    seven.items.pop_back();
    // Each case departs from a valid call in one respect, so the message shows which check fired.
    // Item numbers count from 1 as on the host. In the case of 27 slots, item 15 normally holds 2
    // of the link's 25 values; with 4 values the total is 25 - 2 + 4 = 27. In the case of too few
    // columns, 5 are given where two joints need 6.
    return {
        {"count", {arm}, "vandra: Wrong number of input argument(s): 2 to 6 expected."},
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
        const VandraOutcome out = call_vandra(refusal.args);
        // Comparing the whole list also catches a second report after the right one. The checks do
        // not stop the loop, so one run shows each case that fails.
        EXPECT_EQ(out.errors, std::vector<std::string>{refusal.message}) << refusal.name;
        EXPECT_FALSE(out.assigned) << refusal.name;
    }
}

// The limit from below: 25 parameters and one spare value make 26, one less than the refused case.
// They come in a single item, which shows that values are counted and not items. At rest the joint
// holds the weight at half the length: 2 * 9.81 * 0.5 = 9.81.
TEST(Vandra, TwentySixSlotsAreAccepted) {
    std::vector<double> p = planar_arm_params()[0];
    p.push_back(99);  // slot 25, spare
    const Value one = robot({Value::list({Value::text(), Value::row(p)})}, 0, {0, 9.81, 0});
    const VandraOutcome out = call_vandra({one, Value::row({0, 0, 0})});
    EXPECT_TRUE(out.errors.empty());
    ASSERT_TRUE(out.assigned);
    EXPECT_NEAR(out.result[0], 9.81, 1e-13);
}

// A link made by the builders, a "vlink" typed list, is read by its fields, items 2 to 15 the
// parameters; its joint limits in item 16 are not parameters, but are checked as vandra_link
// checks them. Any other link description is read to its last item.
TEST(Vandra, BuilderLinksAreReadByTheirFields) {
    const std::vector<std::wstring> names = {
        L"vlink", L"a", L"alpha", L"d",  L"theta", L"joint", L"aux", L"offset",
        L"m",     L"r", L"I",     L"Jm", L"G",     L"B",     L"Tc",  L"qlim"};
    auto typed = [&](const std::vector<double>& p, const std::wstring& type, Value limits) {
        Value link = link_item(p);
        link.type = sci_tlist;
        std::vector<std::wstring> fields = names;
        fields[0] = type;
        link.items[0] = Value::texts_matrix(1, 16, fields);
        link.items.push_back(std::move(limits));
        return link;
    };
    const Value Q = Value::row({0.3, -0.7, 0.5, 1.2, 0.9, -0.4});
    const VandraOutcome plain = call_vandra({planar_arm(), Q});
    ASSERT_TRUE(plain.assigned);
    std::vector<Value> limited;
    std::vector<Value> other;
    for (const auto& p : planar_arm_params()) {
        limited.push_back(typed(p, L"vlink", Value::row({-1, 2})));
        other.push_back(typed(p, L"link", Value::row({-1, 2})));
    }
    const VandraOutcome out = call_vandra({robot(limited, 0, {0, 9.81, 0}), Q});
    EXPECT_TRUE(out.errors.empty());
    EXPECT_EQ(out.result, plain.result);
    // Whatever limits item 16 holds; but limits they must be.
    limited[1].items[15] = Value::row({-3, -2});
    EXPECT_EQ(call_vandra({robot(limited, 0, {0, 9.81, 0}), Q}).result, plain.result);
    limited[1].items[15] = Value::text(L"none");
    EXPECT_EQ(call_vandra({robot(limited, 0, {0, 9.81, 0}), Q}).errors,
              std::vector<std::string>{"vandra: link 2: qlim (joint limits) must be 2 real values "
                                       "[lo hi]; got \"none\""});
    EXPECT_EQ(
        call_vandra({robot(other, 0, {0, 9.81, 0}), Q}).errors,
        std::vector<std::string>{"vandra: link description 1 fills more than 26 parameter slots"});
}

// The host's side of a call: what the stack interface did, kept word for word.
TEST(VandraHost, OutputCountIsCheckedAfterTheCommandRan) {
    const Value x = Value::matrix(1, 6, {0.3, -0.7, 0.5, 1.2, 0.9, -0.4});
    fake::Request request;
    request.arguments = {planar_arm(), x};
    // The arguments are valid, so the output count is the only fault. No result may be handed over
    // even though the command could have computed one.
    request.outputs = 2;
    fake::Outcome outcome = checked_call(request);
    EXPECT_EQ(outcome.message(), "vandra: Wrong number of output argument(s): 1 expected.");
    EXPECT_EQ(outcome.errors.at(0).number, 999);
    EXPECT_EQ(outcome.result(), nullptr);
    // A fault of the arguments comes first.
    request.arguments = {Value::list({}), x};
    // The request still asks for two outputs, so both faults are present and the message tells
    // which one is reported.
    EXPECT_EQ(checked_call(request).message(), "\tUnknown type for robot object");
    // A bare call gives its result (it becomes ans).
    request.arguments = {planar_arm(), x};
    request.outputs = 0;
    ASSERT_NE(checked_call(request).result(), nullptr);
}

// Named arguments add to the count and take the positions after the plain ones, but their values
// are not readable by position in the way plain ones are. The number is the host's error number:
// 77 for a wrong count and 999 for the other reports.
TEST(VandraHost, CountsAndNamedArguments) {
    const Value x = Value::matrix(1, 6, std::vector<double>(6, 0.1));
    const Value g = Value::row({0, 0, 9.81});
    struct Case {
        std::vector<Value> arguments;
        std::vector<std::pair<std::wstring, Value>> named;
        int number;
        std::string message;
    };
    const std::string count = "vandra: Wrong number of input argument(s): 2 to 6 expected.";
    const std::string no_address = "vandra: getMatrixOfDouble: Invalid argument address";
    // Two plain and five named arguments make 7, above the limit of 6. With one named argument the
    // count of 3 passes and the read of the third fails for want of an address. With x alone in
    // front, x is taken for the robot and refused.
    const std::vector<Case> cases = {
        {{}, {}, 77, count},
        {{planar_arm(), x, g, g, g, g, g}, {}, 77, count},
        {{planar_arm(), x}, {{L"a", g}, {L"b", g}, {L"c", g}, {L"d", g}, {L"e", g}}, 77, count},
        {{planar_arm(), x}, {{L"g", g}}, 999, no_address},
        {{x}, {{L"robot", planar_arm()}}, 999, "\tUnknown type for robot object"},
        {{}, {{L"robot", planar_arm()}, {L"x", x}}, 999, "\tUnknown type for robot object"},
    };
    for (const Case& c : cases) {
        fake::Request request;
        request.arguments = c.arguments;
        request.named = c.named;
        const fake::Outcome outcome = checked_call(request);
        EXPECT_EQ(outcome.message(), c.message);
        EXPECT_EQ(outcome.errors.at(0).number, c.number) << c.message;
    }
}

// The stack interface's view of lists: undefined items had no address, structs no items, and
// cells one per element, each an empty matrix.
TEST(VandraHost, UndefinedItemsStructsAndCellsAsTheStackInterfaceSawThem) {
    const Value x = Value::matrix(1, 6, std::vector<double>(6, 0.1));
    const Value arm = planar_arm();
    Value undefined_entry = arm;
    // Indices here count from 0: items[4] is the list of links, and its items[0] is the first
    // link's description.
    undefined_entry.items[4].items[0] = Value::undefined_item();
    Value undefined_item = arm;
    // One level deeper, item 2 of link 2, a number. The failure therefore comes from the matrix
    // read and not from the type query, and the expected messages differ accordingly.
    undefined_item.items[4].items[1].items[1] = Value::undefined_item();
    Value undefined_count = arm;
    undefined_count.items[5] = Value::undefined_item();
    EXPECT_EQ(call_vandra({undefined_entry, x}).errors,
              std::vector<std::string>{"vandra: getVarType: Invalid argument address"});
    EXPECT_EQ(call_vandra({undefined_item, x}).errors,
              std::vector<std::string>{"vandra: getMatrixOfDouble: Invalid argument address"});
    EXPECT_EQ(call_vandra({undefined_count, x}).errors,
              std::vector<std::string>{"vandra: getMatrixOfDouble: Invalid argument address"});

    // A struct or a cell as link 2's description: no parameter is written, so link 2 takes
    // link 1's; the same as an empty description.
    Value empty_link = arm;
    // The empty list sets the expected torques for the struct and the cell below. It has to
    // succeed first, or there would be nothing to compare with.
    empty_link.items[4].items[1] = Value::list({});
    const VandraOutcome reference = call_vandra({empty_link, x});
    ASSERT_TRUE(reference.assigned);
    Value struct_link = arm;
    struct_link.items[4].items[1] = Value::structure();
    Value cell_link = arm;
    // The cell holds plausible numbers, which would change the torques if they were read as
    // parameters.
    cell_link.items[4].items[1] =
        Value::cell(1, 3, {Value::scalar(5), Value::scalar(6), Value::row({1, 2})});
    for (const Value& robot : {struct_link, cell_link}) {
        const VandraOutcome out = call_vandra({robot, x});
        ASSERT_TRUE(out.assigned);
        EXPECT_EQ(out.result, reference.result);
    }
    // A cell of links: each entry reads as an empty matrix, which is no list.
    Value cell_links = arm;
    // Both entries are valid link descriptions, so the refusal is due to the cell around them.
    cell_links.items[4] = Value::cell(1, 2, {arm.items[4].items[0], arm.items[4].items[1]});
    EXPECT_EQ(call_vandra({cell_links, x}).errors,
              std::vector<std::string>{
                  "vandra: getListItemNumber: Invalid argument type, list expected"});
}

// Every allocation a call makes, of command memory or of the result, is made to fail in turn:
// each failure is reported and leaves nothing behind (the stand-in checks the command memory,
// the leak checker of a sanitizer build everything else).
TEST(VandraHost, EachAllocationFailsInTurn) {
    const Value q = Value::matrix(2, 2, {0.1, 0.2, 0.3, 0.4});
    // The three calls take different ways through the command: the combined matrix, separate Q, QD
    // and QDD with gravity and Fext, and a robot without links. Their numbers of allocations may
    // differ, so each is measured on its own.
    const std::vector<std::vector<Value>> calls = {
        {planar_arm(), Value::matrix(2, 6, std::vector<double>(12, 0.1))},
        {planar_arm(), q, q, q, Value::row({0, 0, 9.81}), Value::column({1, 2, 3, 4, 5, 6})},
        {robot({}, 0, {0, 0, 9.81}), Value::empty()}};
    for (const std::vector<Value>& arguments : calls) {
        fake::Request request;
        request.arguments = arguments;
        // This run without failures counts the command's allocations, which sets the bound of the
        // loop. It also proves that the arguments are valid, so a later error stems from the
        // failed allocation.
        const fake::Outcome normal = checked_call(request);
        ASSERT_TRUE(normal.result() != nullptr);
        EXPECT_EQ(normal.host_allocations, 1);
        for (int n = 1; n <= normal.command_allocations; ++n) {
            request.fail_command_allocation = n;
            const fake::Outcome outcome = checked_call(request);
            EXPECT_EQ(outcome.message(), "vandra: out of memory") << "allocation " << n;
            EXPECT_EQ(outcome.result(), nullptr);
        }
        // The command's own allocations must succeed again, or the call would end before it asks
        // the host for the result.
        request.fail_command_allocation = 0;
        request.fail_host_allocation = 1;
        const fake::Outcome outcome = checked_call(request);
        // A search that starts and ends at position 0 is a prefix test. The rest of the host's
        // text is left open.
        EXPECT_EQ(outcome.message().rfind("vandra: allocMatrixOfDouble: Can not allocate ", 0), 0u)
            << outcome.message();
        EXPECT_EQ(outcome.result(), nullptr);
    }
}

// The records the decoding builds are those of libVandra's create_link_2, byte for byte, also for
// the values create_link_2 truncates (joint type and aux).
TEST(DecodedRobot, LinkRecordsAreThoseOfCreateLink2) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::vector<double>> cases = planar_arm_params();
    std::vector<double> odd = cases[0];
    odd[4] = 1.9;    // joint type, truncated to 1
    odd[5] = 3e10;   // aux, saturated
    odd[20] = 0.25;  // Jm, G, Bm, Tc
    odd[21] = -3;
    odd[22] = nan;
    odd[23] = 1.5;
    odd[24] = -1.5;
    cases.push_back(odd);
    odd[5] = -3e10;
    odd[4] = -0.5;  // truncated to 0
    cases.push_back(odd);
    odd[5] = nan;
    cases.push_back(odd);
    for (const std::vector<double>& params : cases) {
        Link expected = create_link_2(params.data());
        vandra_gw::DecodedRobot decoded;
        ASSERT_TRUE(decoded.reserve_links(1));
        Link& built = decoded.robot().links[0];
        std::memset(&built, 0xA5, sizeof built);  // every byte must be written
        decoded.add_link(params.data());
        EXPECT_EQ(std::memcmp(built.r, expected.r, sizeof(Vect)), 0);
        EXPECT_EQ(std::memcmp(built.I, expected.I, 9 * sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(built.Tc, expected.Tc, 2 * sizeof(double)), 0);
        built.r = expected.r;  // the rest of the record, pointers aside
        built.I = expected.I;
        built.Tc = expected.Tc;
        EXPECT_EQ(std::memcmp(&built, &expected, sizeof(Link)), 0);
        std::free(expected.r);
        std::free(expected.I);
        std::free(expected.Tc);
    }
}

}  // namespace
