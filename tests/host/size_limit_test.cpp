// Sizes at the host's limits, with values that claim their dimensions without holding the data
// (fake::Value::claimed_matrix, claimed_list): a result whose element count the host's 32-bit
// count cannot hold is refused with the command's own message before anything is allocated; one
// that fits is asked for with its exact dimensions (and then fails, as the stand-in has no 16 GB
// to give); the decoder's item counts allocate no wrapped size; and no command reads past what
// a value holds.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "command_table.h"
#include "robot_description.h"

namespace {

using commands::narrow;
using fake::Value;

// A result has 16 elements per sample, so 134217727 samples need 2147483632, which an int still
// holds, while one sample more needs 2^31, which it does not.
constexpr int kMaxSamples = INT_MAX / 16;  // the conversions' limit, 134217727

// One call and what it must lead to. A refusal made by the command itself has empty requests,
// since the host must not have been asked; a refusal by the host's allocation still lists the
// dimensions asked for.
struct Edge {
    std::string label;
    std::wstring command;
    std::vector<Value> arguments;
    std::string message;                     // "" when the call must succeed
    std::vector<std::vector<int>> requests;  // the values the command asks the host for
};

// A column that claims its rows but holds no element, so the command can learn its size and
// nothing else.
Value column(int rows) {
    return Value::claimed_matrix(rows, 1, {});
}

// The three-column form is refused with this same text, so it names argument 1 there too.
std::string too_many_rows(const std::wstring& command) {
    return narrow(command) + ": Wrong size for input argument #1: At most 134217727 rows expected.";
}

std::string host_refusal(const std::wstring& command, const char* size) {
    return narrow(command) + ": allocMatrixOfDouble: Can not allocate " + size + " memory.";
}

std::vector<Edge> conversion_edges() {
    std::vector<Edge> edges;
    for (const wchar_t* command :
         {L"zrl_c_zyz2tr", L"zrl_c_xyz2tr", L"zrl_c_rpy2tr", L"zrl_c_eul2tr"}) {
        // 2^28 + 1 samples would wrap the host's count of 16N to 16 elements.
        for (int rows : {kMaxSamples + 1, (1 << 28) + 1, INT_MAX / 3, INT_MAX}) {
            // INT_MAX / 3 is 715827882, the largest N whose N x 3 argument still has a countable
            // number of elements (2147483646). INT_MAX rows go beyond that, so the refusal has to
            // come from the row count and not from a product.
            edges.push_back({"N x 3, N = " + std::to_string(rows),
                             command,
                             {Value::claimed_matrix(rows, 3, {})},
                             too_many_rows(command),
                             {}});
            // A column has one element per sample, so here even INT_MAX rows are a countable
            // argument and only the result is too large.
            edges.push_back({"three columns, N = " + std::to_string(rows),
                             command,
                             {column(rows), column(rows), column(rows)},
                             too_many_rows(command),
                             {}});
        }
        // The largest result that fits is 4 x 536870908: 2147483632 doubles, or 17179869056 bytes,
        // which the host's text rounds to 16.0 GB. Getting the host's message instead of the
        // command's own shows that the limit itself is let through.
        edges.push_back({"N x 3 at the limit",
                         command,
                         {Value::claimed_matrix(kMaxSamples, 3, {})},
                         host_refusal(command, "16.0 GB"),
                         {{4, 4 * kMaxSamples}}});
        edges.push_back({"columns at the limit",
                         command,
                         {column(kMaxSamples), column(kMaxSamples), column(kMaxSamples)},
                         host_refusal(command, "16.0 GB"),
                         {{4, 4 * kMaxSamples}}});
    }
    for (const wchar_t* command : {L"zrl_c_tr2zyz", L"zrl_c_tr2rpy", L"zrl_c_tr2eul"}) {
        const std::string whole = narrow(command) +
                                  ": Wrong size for input argument #1: A (4xn) or a (3xn) "
                                  "columns matrix is expected.";
        // The result has one row per rotation: 2147483646 / 3 = 715827882 rows of 3, again
        // 2147483646 elements. The argument's own element count is three times its column count
        // and fits no int, so the dimensions have to be used one by one.
        edges.push_back({"3 x (2^31 - 2)",
                         command,
                         {Value::claimed_matrix(3, INT_MAX - 1, {})},
                         host_refusal(command, "16.0 GB"),
                         {{(INT_MAX - 1) / 3, 3}}});
        // 2147483644 / 4 = 536870911 transforms give 1610612733 angles, just under 12 GB.
        edges.push_back({"4 x (2^31 - 4)",
                         command,
                         {Value::claimed_matrix(4, INT_MAX - 3, {})},
                         host_refusal(command, "12.0 GB"),
                         {{(INT_MAX - 3) / 4, 3}}});
        // 2^31 - 1 columns leave one over when split into threes and three over when split into
        // fours, so both calls are refused for their shape before a result size matters.
        edges.push_back(
            {"3 x (2^31 - 1)", command, {Value::claimed_matrix(3, INT_MAX, {})}, whole, {}});
        edges.push_back({"4 x (2^31 - 1), deg",
                         command,
                         {Value::claimed_matrix(4, INT_MAX, {}), Value::text(L"deg")},
                         whole,
                         {}});
    }
    return edges;
}

// A robot as the builders make it, of links as vandra_link makes them.
Value arm(int links) {
    commands::FixedSource source;
    return commands::robot_description(source, links);
}

// The same robot hand-built: another type, each link a plain list of its 25 values.
Value hand_arm(int links) {
    Value robot = arm(links);
    robot.items[0].texts[0] = L"arm";
    for (Value& link : robot.items[4].items) {
        link.type = sci_list;
        link.items.resize(15);
    }
    return robot;
}

// Multiples of 1/8, which a double holds exactly.
std::vector<double> ramp(int count) {
    std::vector<double> values;
    for (int k = 0; k < count; ++k) {
        values.push_back(0.125 * k);
    }
    return values;
}

std::vector<Edge> vandra_edges() {
    const std::wstring vandra = L"vandra";
    const Value x = Value::matrix(2, 6, ramp(12));
    const int half = 1 << 30;  // 2^30 samples of 2 links: 2^31 elements
    Value many_links = arm(2);
    many_links.items[4] = Value::claimed_list(INT_MAX, many_links.items[4].items);
    Value long_link = arm(2);
    std::vector<Value> thirty = {Value::text(L"link")};
    for (int k = 0; k < 30; ++k) {
        thirty.push_back(Value::scalar(0));
    }
    long_link.items[4].items[0] = Value::claimed_list(INT_MAX, thirty);
    Value long_item = hand_arm(2);
    long_item.items[4].items[0].items[9] = Value::claimed_matrix(1, INT_MAX, {0, 0, 0});
    Value long_com = arm(2);
    long_com.items[4].items[0].items[9] = Value::claimed_matrix(1, INT_MAX, {0, 0, 0});
    Value long_robot = arm(2);
    long_robot = Value::claimed_list(INT_MAX, long_robot.items);
    long_robot.type = sci_tlist;
    Value long_gravity = hand_arm(2);
    long_gravity.items[7] = Value::claimed_matrix(1, INT_MAX, {0, 0, 9.81});
    Value long_builder_gravity = arm(2);
    long_builder_gravity.items[7] = Value::claimed_matrix(1, INT_MAX, {0, 0, 9.81});
    const std::string slots = "vandra: link description 1 fills more than 26 parameter slots";
    return {
        {"[Q QD QDD] of 2^30 samples",
         vandra,
         {arm(2), Value::claimed_matrix(half, 6, {})},
         "vandra: at most 1073741823 samples expected for 2 links",
         {}},
        {"Q, QD, QDD of 2^30 samples",
         vandra,
         {arm(2), Value::claimed_matrix(half, 2, {}), Value::claimed_matrix(half, 2, {}),
          Value::claimed_matrix(half, 2, {})},
         "vandra: at most 1073741823 samples expected for 2 links",
         {}},
        {"[Q QD QDD] at the limit",
         vandra,
         {arm(2), Value::claimed_matrix(half - 1, 6, {})},
         host_refusal(vandra, "16.0 GB"),
         {{half - 1, 2}}},
        {"one link, 2^31 - 1 samples",
         vandra,
         {arm(1), Value::claimed_matrix(INT_MAX, 3, {})},
         host_refusal(vandra, "16.0 GB"),
         {{INT_MAX, 1}}},
        {"2^31 - 1 links", vandra, {many_links, x}, "vandra: out of memory", {}},
        {"a link of 2^31 - 1 items", vandra, {long_link, x}, slots, {}},
        {"a link item of 2^31 - 1 values", vandra, {long_item, x}, slots, {}},
        {"a builder link's r of 2^31 - 1 values",
         vandra,
         {long_com, x},
         "vandra: link 1: r (centre of mass) must be 3 real values; got a 1x2147483647 matrix",
         {}},
        {"a robot of 2^31 - 1 items", vandra, {long_robot, x}, "", {{2, 2}}},
        {"gravity item of 2^31 - 1 values", vandra, {long_gravity, x}, "", {{2, 2}}},
        {"a builder robot's gravity of 2^31 - 1 values",
         vandra,
         {long_builder_gravity, x},
         "vandra: gravity must be 3 real values; got a 1x2147483647 matrix",
         {}},
        {"gravity argument of 2^31 - 1 values",
         vandra,
         {arm(2), x, Value::claimed_matrix(1, INT_MAX, {0, 0, 9.81})},
         "vandra: gravity vector expected",
         {}},
    };
}

void check(const Edge& edge) {
    fake::Request request;
    request.arguments = edge.arguments;
    const fake::Outcome outcome = commands::host().call(edge.command, request);
    const std::string context = narrow(edge.command) + ", " + edge.label;
    for (const std::string& broken : commands::broken_properties(edge.command, request, outcome)) {
        ADD_FAILURE() << context << ": " << broken;
    }
    EXPECT_EQ(outcome.message(), edge.message) << context;
    // The whole list is compared, so an additional request or a swapped dimension fails as well.
    EXPECT_EQ(outcome.host_requests, edge.requests) << context;
    EXPECT_EQ(outcome.refused(), !edge.message.empty()) << context;
}

TEST(SizeLimits, ConversionResultsBeyondTheHostCountAreRefusedFirst) {
    for (const Edge& edge : conversion_edges()) {
        check(edge);
    }
}

TEST(SizeLimits, VandraResultsAndItemCountsAtTheHostLimits) {
    for (const Edge& edge : vandra_edges()) {
        check(edge);
    }
}

// The inverse kinematics of as many targets as a 4 x 4N matrix holds: N Naxis joints, or 8N
// solutions of six, beyond the host's count are refused before anything is allocated or any
// target read; N x 2 and 8N' x 6 within it are asked for whole.
TEST(SizeLimits, InverseKinematicsResultsBeyondTheHostCountAreRefusedFirst) {
    const int most = (INT_MAX - 3) / 4;  // targets in the widest 4 x 4N matrix
    Value six = arm(6);
    commands::FixedSource source;
    const std::vector<Edge> edges = {
        {"vdr_ikine, N x 6 of 536870911 targets",
         L"vdr_ikine",
         {six, Value::claimed_matrix(4, 4 * most, {})},
         "vdr_ikine: the result for 536870911 targets, 536870911 x 6, has more elements than a "
         "Scilab matrix holds (2147483647)",
         {}},
        {"vdr_ikine, N x 2 of 536870911 targets",
         L"vdr_ikine",
         {arm(2), Value::claimed_matrix(4, 4 * most, {}), Value::empty(), Value::empty(),
          Value::empty(), Value::scalar(0)},
         host_refusal(L"vdr_ikine", "8.0 GB"),
         {{most, 2}}},
        {"the analytic solutions, 8N x 6 of 44739243 targets",
         L"vandra_ikine_analytic",
         {commands::six_axis_description(source), Value::claimed_matrix(4, 4 * 44739243, {}),
          Value::text(L"all")},
         "vandra_ikine_analytic: the result for 44739243 targets, 357913944 x 6, has more "
         "elements than a Scilab matrix holds (2147483647)",
         {}},
    };
    for (const Edge& edge : edges) {
        check(edge);
    }
}

// The link records of 2^31 - 1 links are asked for with their exact size, which no size_t
// arithmetic wraps, and refused by the allocator before any link is read.
TEST(SizeLimits, TheLinkRecordsOfTheLargestListAreAskedForWhole) {
    Value robot = arm(2);
    robot.items[4] = Value::claimed_list(INT_MAX, robot.items[4].items);
    fake::Request request;
    request.arguments = {robot, Value::matrix(2, 6, ramp(12))};
    const fake::Outcome outcome = commands::host().call(L"vandra", request);
    // Comparing with a list of one also demands that the command asked for nothing else. INT_MAX
    // is widened before the multiplication, so the expected size is computed in size_t.
    EXPECT_EQ(outcome.command_requests,
              std::vector<std::size_t>{std::size_t{INT_MAX} * sizeof(Link)});
    EXPECT_TRUE(outcome.faults.empty());
}

// The stand-in's side: a read past what a claimed value holds is recorded, and a result beyond
// the host's count is a fault.
ZRL_COMMAND(probe_sum) {
    double* data = nullptr;
    scilab_getDoubleArray(env, in[0], &data);
    int rows = 0;
    int cols = 0;
    scilab_getDim2d(env, in[0], &rows, &cols);
    double sum = 0;
    for (long long k = 0; k < static_cast<long long>(rows) * cols; ++k) {
        sum += data[k];
    }
    (void)nin, (void)nopt, (void)opt, (void)nout;
    out[0] = scilab_createDouble(env, sum);
    return 0;
}

ZRL_COMMAND(probe_huge) {
    (void)nin, (void)in, (void)nopt, (void)opt, (void)nout;
    try {
        // 2^16 x 2^16 is 2^32 elements, a product that becomes 0 when cut to 32 bits.
        out[0] = scilab_createDoubleMatrix2d(env, 1 << 16, 1 << 16, 0);
    } catch (...) {
        // The error is reported before the refusal because a silent refusal is a fault of its own,
        // and the test expects exactly one.
        Scierror(999, "probe_huge: refused");
        return 1;
    }
    return 0;
}

ZRL_GATEWAY_API int Probes(wchar_t* name) {
    const zrl::CommandEntry table[] = {{L"probe_sum", probe_sum}, {L"probe_huge", probe_huge}};
    return zrl::register_commands(name, table, L"Probes");
}

TEST(SizeLimits, TheStandInRecordsReadsPastAClaimAndResultsBeyondTheHostCount) {
    fake::Host probes;
    probes.load(Probes, {L"probe_sum", L"probe_huge"});
    const fake::Outcome held = probes.call(L"probe_sum", {Value::claimed_matrix(1, 3, {1, 2, 3})});
    EXPECT_TRUE(held.faults.empty());
    ASSERT_NE(held.result(), nullptr);
    EXPECT_EQ(held.result()->real, std::vector<double>{6});
    // Of 5000 claimed elements two are held: the sum is 1 + 2 plus 4998 zeros, and the many reads
    // past the end count as one fault.
    const fake::Outcome past = probes.call(L"probe_sum", {Value::claimed_matrix(1, 5000, {1, 2})});
    ASSERT_EQ(past.faults.size(), 1u);
    EXPECT_NE(past.faults[0].find("read past the elements"), std::string::npos);
    ASSERT_NE(past.result(), nullptr);
    EXPECT_EQ(past.result()->real, std::vector<double>{3});  // the rest reads as zeros
    const fake::Outcome huge = probes.call(L"probe_huge", fake::Request{});
    ASSERT_EQ(huge.faults.size(), 1u);
    EXPECT_NE(huge.faults[0].find("more elements than the host can count"), std::string::npos);
}

}  // namespace
