// The vandra_params command over the stand-in host: the column it gives for a robot description
// (the layout of vandra_block_layout.h), the records create_link_2 builds back from it, which are
// those the decoding builds for vandra, and its refusals, which are vandra's own, message for
// message; allocation failures of every kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "checked_call.h"
#include "description_edits.h"
#include "fake_host.h"
#include "robot_description.h"
#include "vandra.h"
#include "vandra_block_layout.h"
#include "vandra_gateway.h"

namespace {

using fake::Value;
using Params = std::vector<double>;

// The function-local static is built on the first call and then shared, so the gateway is loaded
// and both commands are registered once for all the tests. It is handed out const, so a test
// cannot register further commands that another test would then see.
const fake::Host& host() {
    static const fake::Host loaded = [] {
        fake::Host h;
        h.load(Vandra, {L"vandra", L"vandra_params"});
        return h;
    }();
    return loaded;
}

// Every command run in these tests passes through here, so fake::without_faults is applied to each
// outcome and no test has to remember it. A new test should call this and not host().call.
fake::Outcome call(const std::wstring& name, const fake::Request& request) {
    return fake::without_faults(host().call(name, request));
}

fake::Outcome params_of(const Value& robot) {
    fake::Request request;
    request.arguments = {robot};
    return call(L"vandra_params", request);
}

// A link description holding one parameter vector in items as a user writes them: scalars, r as
// a row, I as a 3x3 matrix, Tc as a row.
Value link_item(const Params& p) {
    // The leading text takes item 1, so parameter p[k] is item k + 2 for the first eight: p[4],
    // the joint type, is item 6. After r and I, which take one item each, p[20] is item 12, and Tc
    // closes the list as item 15.
    std::vector<Value> items = {Value::text()};
    for (int k = 0; k < 8; ++k) {
        items.push_back(Value::scalar(p[k]));
    }
    items.push_back(Value::row({p[8], p[9], p[10]}));
    items.push_back(Value::matrix(3, 3, Params(p.begin() + 11, p.begin() + 20)));
    for (int k = 20; k < 23; ++k) {
        items.push_back(Value::scalar(p[k]));
    }
    items.push_back(Value::row({p[23], p[24]}));
    return Value::list(items);
}

// The tests reach the links as items[4] and the messages call them item 5, so the count is item 6,
// the convention item 7 and the gravity item 8. This overload takes those as ready values, so that
// a test can give them odd shapes or a count that differs from the links.
Value robot_of(std::vector<Value> links, Value count, Value dh, Value gravity) {
    return Value::tlist({Value::text(), Value::text(), Value::text(), Value::list(std::move(links)),
                         std::move(count), std::move(dh), std::move(gravity)});
}

Value robot_of(const std::vector<Params>& links, double dh, const Params& gravity) {
    std::vector<Value> items;
    for (const Params& p : links) {
        items.push_back(link_item(p));
    }
    // Here the count is taken from the vector, so it cannot disagree with the links. A test of a
    // wrong count replaces item 6 afterwards or uses the other overload.
    return robot_of(items, Value::scalar(static_cast<double>(links.size())), Value::scalar(dh),
                    Value::row(gravity));
}

// Distinct values in every slot, so that a slot out of place shows.
Params numbered_link(double base) {
    Params p(VANDRA_LINK_PARAMETERS);
    for (int k = 0; k < VANDRA_LINK_PARAMETERS; ++k) {
        // With 25 slots the offsets run from 0.01 to 0.25, so numbered_link(1) spans 1.01 to 1.25
        // and links whose bases differ by 1 share no value in these slots.
        p[k] = base + 0.01 * (k + 1);
    }
    // These two slots are decoded as whole numbers, so the numbering cannot stay in them: 1.05
    // would come back as 1 and fail the comparison, and 2.05 would be refused as joint type 2.
    p[4] = 0;  // joint type
    p[5] = 3;  // aux
    return p;
}

TEST(VandraParams, ColumnOfCountConventionGravityAndEachLinksParameters) {
    const std::vector<Params> links = {numbered_link(1), numbered_link(2), numbered_link(3)};
    const fake::Outcome out = params_of(robot_of(links, 1, {0.5, -9.81, 0.25}));
    ASSERT_TRUE(out.errors.empty()) << out.message();
    ASSERT_NE(out.result(), nullptr);
    Params expected = {3, 1, 0.5, -9.81, 0.25};
    for (const Params& p : links) {
        expected.insert(expected.end(), p.begin(), p.end());
    }
    // Five header values and 3 * 25 link parameters make 80 rows.
    EXPECT_EQ(out.result()->rows(), 80);
    EXPECT_EQ(out.result()->cols(), 1);
    EXPECT_EQ(out.result()->real, expected);
    // The result column is the one matrix asked of the host.
    EXPECT_EQ(out.host_allocations, 1);
}

// The links beyond item 6's count are checked (as vandra checks them) but not given; the count
// and the convention are the truncated leading values, the gravity the first three elements.
TEST(VandraParams, TheLinksOfTheCountAndTheDecodedLeadingValues) {
    std::vector<Value> links = {link_item(numbered_link(1)), link_item(numbered_link(2)),
                                link_item(numbered_link(3))};
    // The count's leading 2.9 truncates to 2 and its 7 is ignored, the convention's 1.5 truncates
    // to 1, and the gravity keeps 0.1, 0.2 and 0.3 of its four elements.
    const fake::Outcome out =
        params_of(robot_of(links, Value::row({2.9, 7}), Value::matrix(2, 1, {1.5, 0}),
                           Value::matrix(2, 2, {0.1, 0.2, 0.3, 0.4})));
    ASSERT_NE(out.result(), nullptr) << out.message();
    Params expected = {2, 1, 0.1, 0.2, 0.3};
    for (double base : {1.0, 2.0}) {
        const Params p = numbered_link(base);
        expected.insert(expected.end(), p.begin(), p.end());
    }
    EXPECT_EQ(out.result()->real, expected);

    // The count of 1 puts link 3 well outside the column, so a refusal here proves that the check
    // runs over the whole list and not just over the links given.
    Value bad_third = robot_of(links, Value::scalar(1), Value::scalar(0), Value::row({0, 0, 1}));
    // The indices count from zero: items[4] is the list of links, items[2] the third link and
    // items[5] its item 6.
    bad_third.items[4].items[2].items[5] = Value::scalar(2);  // link 3's joint type
    EXPECT_EQ(params_of(bad_third).message(),
              "vandra_params: link description 3 has joint type 2; 0 (revolute) or 1 (prismatic) "
              "expected");
}

// The header is given even when no link follows it, so the result is a column of five rows and not
// an empty matrix.
TEST(VandraParams, RobotWithoutLinks) {
    const fake::Outcome out = params_of(robot_of(std::vector<Params>{}, 0, {0, 0, 9.81}));
    ASSERT_NE(out.result(), nullptr) << out.message();
    EXPECT_EQ(out.result()->real, (Params{0, 0, 0, 0, 9.81}));
    EXPECT_EQ(out.result()->rows(), 5);
    EXPECT_EQ(out.result()->cols(), 1);
}

// create_link_2 of a link's part of the column gives the record of the link's parameters as the
// decoding fills them (which is the record vandra evaluates, DecodedRobot's tests show), every
// field to the bit: also signed zeros, a NaN payload, joint types and aux truncated or saturated,
// and scalar items left empty, which keep the previous link's values.
bool same_record(const Link& a, const Link& b) {
    // The copy is shallow and owns nothing, so it must not be released. Its pointers are replaced
    // by b's because each record has its own blocks, whose addresses would make the comparison of
    // the whole structure fail. memcmp is used because == would take -0.0 for 0.0 and would find a
    // NaN unequal to itself.
    Link copy = a;
    copy.r = b.r;  // the blocks are compared by their contents
    copy.I = b.I;
    copy.Tc = b.Tc;
    return std::memcmp(&copy, &b, sizeof(Link)) == 0 && std::memcmp(a.r, b.r, sizeof(Vect)) == 0 &&
           std::memcmp(a.I, b.I, 9 * sizeof(double)) == 0 &&
           std::memcmp(a.Tc, b.Tc, 2 * sizeof(double)) == 0;
}

// Frees the three blocks but not the record, which the caller holds by value. The pointers are
// left dangling, so the record must not be compared or released again.
void release(Link& link) {
    std::free(link.r);
    std::free(link.I);
    std::free(link.Tc);
}

std::vector<Params> odd_links() {
    const std::uint64_t payload_bits = 0x7ff8000000c0ffeeULL;
    double payload;
    // Copying the bytes keeps the exact bit pattern, where a conversion of the integer would give
    // an ordinary large number. The low bits that are set tell this NaN from a default one.
    std::memcpy(&payload, &payload_bits, sizeof payload);
    Params odd = numbered_link(4);
    odd[0] = -0.0;
    odd[4] = 1.9;   // prismatic
    odd[5] = 3e10;  // aux saturates
    odd[7] = payload;
    odd[22] = -std::numeric_limits<double>::infinity();
    Params negative = numbered_link(5);
    // Truncation goes toward zero, so -0.5 gives 0; rounding down would give -1, which is refused
    // as a joint type.
    negative[4] = -0.5;  // revolute
    negative[5] = -7.9;
    return {numbered_link(1), odd, negative, numbered_link(6)};
}

TEST(VandraParams, CreateLink2OfTheColumnGivesTheDecodedRecordsToTheBit) {
    // The expected parameters, kept in step with the descriptions: each item emptied below needs
    // the matching change here.
    std::vector<Params> filled = odd_links();
    std::vector<Value> links;
    for (const Params& p : filled) {
        links.push_back(link_item(p));
    }
    // Link 4's items 4 (d) and 12 (Jm) empty: their slots keep link 3's values.
    links[3].items[3] = Value::empty();
    links[3].items[11] = Value::empty();
    // Slot 2 is item 4 and slot 20 is item 12. Link 3 was numbered from 5, so link 4 is expected
    // to hold 5.03 and 5.21 in place of its own 6.03 and 6.21.
    filled[3][2] = filled[2][2];
    filled[3][20] = filled[2][20];
    const fake::Outcome out =
        params_of(robot_of(links, Value::scalar(4), Value::scalar(0), Value::row({0, 0, 1})));
    ASSERT_NE(out.result(), nullptr) << out.message();
    const Params& column = out.result()->real;
    // An assertion and not an expectation, because the loop below reads through a raw pointer and
    // would run past the end of a shorter column.
    ASSERT_EQ(column.size(), 5u + 4 * VANDRA_LINK_PARAMETERS);
    for (int link = 0; link < 4; ++link) {
        const double* part = column.data() + VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * link;
        // One record comes from the column, whose joint type and aux are already whole numbers,
        // the other from the parameters as written, such as 1.9 and 3e10. They match only if
        // create_link_2 converts these values as the decoding does.
        Link rebuilt = create_link_2(part);
        Link expected = create_link_2(filled[link].data());
        ASSERT_TRUE(rebuilt.Tc != nullptr && expected.Tc != nullptr);
        EXPECT_TRUE(same_record(rebuilt, expected)) << "link " << link + 1;
        // The comparison of records cannot show a fraction left in the column, since create_link_2
        // would drop it on both sides; the raw slots are therefore compared with the converted
        // fields.
        EXPECT_EQ(part[4], rebuilt.joint_type) << "joint type as a whole number";
        EXPECT_EQ(part[5], rebuilt.aux) << "aux as a whole number";
        release(rebuilt);
        release(expected);
    }
    // Link 2 starts at 5 + 25 and link 3 at 5 + 50. The inputs were 1.9, 3e10, -0.5 and -7.9; 3e10
    // is beyond a 32-bit integer and stops at its largest value.
    EXPECT_EQ(column[5 + 25 + 4], 1);
    EXPECT_EQ(column[5 + 25 + 5], 2147483647);
    EXPECT_EQ(column[5 + 50 + 4], 0);
    EXPECT_EQ(column[5 + 50 + 5], -7);
}

// The robot built from the column gives what vandra gives, sample by sample, to the bit.
TEST(VandraParams, TheColumnsRobotGivesVandrasTorques) {
    // The third link brings a fractional joint type and aux, but none of the NaN or infinity of
    // its neighbour in odd_links.
    const std::vector<Params> links = {numbered_link(0.1), numbered_link(0.2), odd_links()[2]};
    for (int dh = 0; dh <= 1; ++dh) {
        const Value robot = robot_of(links, dh, {0.3, -0.2, 9.7});
        const int samples = 4;
        Params q, qd, qdd;
        // The same twelve values go unchanged to the command and to newton_euler_batch, so both
        // must read them in one layout, four samples by three joints.
        for (int i = 0; i < samples * 3; ++i) {
            q.push_back(std::sin(1.3 * i));
            qd.push_back(std::cos(0.7 * i));
            qdd.push_back(std::sin(0.4 * i + 1));
        }
        fake::Request request;
        request.arguments = {robot, Value::matrix(samples, 3, q), Value::matrix(samples, 3, qd),
                             Value::matrix(samples, 3, qdd)};
        const fake::Outcome torques = call(L"vandra", request);
        const fake::Outcome column = params_of(robot);
        ASSERT_TRUE(torques.result() && column.result());
        const Params& c = column.result()->real;

        std::vector<Link> records;
        for (int k = 0; k < 3; ++k) {
            records.push_back(create_link_2(&c[VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * k]));
        }
        // The header is read by position: c[0] is the count, c[1] the convention and c[2] to c[4]
        // the gravity.
        const Vect gravity{c[2], c[3], c[4]};
        Robot rebuilt = create_robot(records.data(), static_cast<int32_t>(c[0]), &gravity,
                                     static_cast<int32_t>(c[1]));
        Params tau(samples * 3);
        newton_euler_batch(&rebuilt, q.data(), qd.data(), qdd.data(), nullptr, samples, tau.data());
        free_robot(rebuilt);
        // All 96 bytes are compared, so even a difference of rounding in the last digit fails.
        EXPECT_EQ(std::memcmp(tau.data(), torques.result()->real.data(), tau.size() * 8), 0)
            << "dh " << dh;
    }
}

using vandra_test::with_item;
using vandra_test::with_link_item;

// Every refusal of the description is vandra's, with the command's own name.
std::vector<Value> bad_descriptions() {
    // A valid arm of two links. The cases derived from it change one thing in a copy, so each
    // refusal has a single cause.
    const Value arm = robot_of({numbered_link(1), numbered_link(2)}, 0, {0, 0, 9.81});
    Value seven = arm;
    seven.items.pop_back();
    Value complex_mass = Value::scalar(1);
    complex_mass.imag = {0.5};
    Value undefined_link = arm;
    undefined_link.items[4].items[0] = Value::undefined_item();
    // The positions given to with_item and with_link_item count from one, as in the messages: item
    // 6 set to 3 asks for more links than the arm's two, and item 6 of link 2 set to 2 is a bad
    // joint type. A failure reports its case by its place in this list, counted from zero.
    return {
        Value::list({}),
        Value::scalar(3),
        Value::text(L"puma560"),
        seven,
        with_item(arm, 5, Value::scalar(1)),
        with_link_item(arm, 2, 9, Value::text()),
        with_link_item(arm, 2, 9, complex_mass),
        with_link_item(arm, 2, 15, Value::row({0, 0, 0, 0})),
        with_link_item(arm, 1, 2, Value::row(Params(40, 1.0))),
        with_link_item(arm, 2, 6, Value::scalar(2)),
        with_link_item(arm, 1, 6, Value::scalar(-1)),
        with_item(arm, 6, Value::empty()),
        with_item(arm, 6, Value::scalar(3)),
        with_item(arm, 6, Value::scalar(-1)),
        with_item(arm, 6, Value::text()),
        with_item(arm, 7, Value::scalar(2)),
        with_item(arm, 7, Value::empty()),
        with_item(arm, 8, Value::row({1, 2})),
        with_item(arm, 8, Value::text()),
        undefined_link,
        Value::tlist({Value::text()}),
    };
}

// Only a name at the very start is replaced. A message without one, such as the unknown type of
// robot object, is returned as it is and so must be identical for both commands.
std::string with_name(std::string message, const std::string& from, const std::string& to) {
    if (message.rfind(from, 0) == 0) {
        message.replace(0, from.size(), to);
    }
    return message;
}

TEST(VandraParams, RefusesWhatVandraRefusesWithTheSameMessages) {
    // vandra takes the joints as a further argument; they stay the same in every case, so that
    // only the description varies.
    const Value joints = Value::matrix(1, 6, Params(6, 0.1));
    int index = 0;
    for (const Value& description : bad_descriptions()) {
        fake::Request request;
        request.arguments = {description, joints};
        const fake::Outcome vandra = call(L"vandra", request);
        const fake::Outcome params = params_of(description);
        // Exactly one error is required before errors[0] is read below.
        ASSERT_EQ(vandra.errors.size(), 1u) << "case " << index;
        ASSERT_EQ(params.errors.size(), 1u) << "case " << index;
        EXPECT_EQ(params.message(), with_name(vandra.message(), "vandra:", "vandra_params:"))
            << "case " << index;
        EXPECT_EQ(params.errors[0].number, vandra.errors[0].number) << "case " << index;
        EXPECT_EQ(params.result(), nullptr);
        // The refusal must come before the result is asked of the host.
        EXPECT_EQ(params.host_allocations, 0) << "case " << index;
        ++index;
    }
}

// The comparison with vandra would still pass if both commands changed a message alike, so a few
// texts are written out here.
TEST(VandraParams, SpotChecksOfTheMessages) {
    const Value arm = robot_of({numbered_link(1), numbered_link(2)}, 0, {0, 0, 9.81});
    EXPECT_EQ(params_of(Value::scalar(1)).message(), "\tUnknown type for robot object");
    EXPECT_EQ(params_of(with_item(arm, 6, Value::scalar(3))).message(),
              "vandra_params: robot item 6 asks for 3 links but item 5 describes 2");
    EXPECT_EQ(params_of(with_item(arm, 8, Value::row({1, 2}))).message(),
              "vandra_params: robot item 8 (gravity) needs 3 elements");
}

TEST(VandraParamsHost, CountsOfArgumentsAndOutputs) {
    const Value arm = robot_of({numbered_link(1)}, 0, {0, 0, 9.81});
    const std::string count = "vandra_params: Wrong number of input argument(s): 1 expected.";
    struct Case {
        std::vector<Value> arguments;
        std::vector<std::pair<std::wstring, Value>> named;
    };
    // Named arguments count with the positional ones: the cases give 0, 2, 1 + 1 and 0 + 2
    // arguments, and none of them is the one expected.
    const std::vector<Case> cases = {
        {{}, {}}, {{arm, arm}, {}}, {{arm}, {{L"g", arm}}}, {{}, {{L"robot", arm}, {L"x", arm}}}};
    for (const Case& c : cases) {
        fake::Request request;
        request.arguments = c.arguments;
        request.named = c.named;
        const fake::Outcome outcome = call(L"vandra_params", request);
        EXPECT_EQ(outcome.message(), count);
        EXPECT_EQ(outcome.errors.at(0).number, 77);
    }
    // Named alone: the robot's position has no address, as for vandra.
    fake::Request named;
    named.named = {{L"robot", arm}};
    EXPECT_EQ(call(L"vandra_params", named).message(), "\tUnknown type for robot object");

    fake::Request two;
    two.arguments = {arm};
    two.outputs = 2;
    const fake::Outcome refused = call(L"vandra_params", two);
    EXPECT_EQ(refused.message(), "vandra_params: Wrong number of output argument(s): 1 expected.");
    EXPECT_EQ(refused.errors.at(0).number, 999);
    EXPECT_EQ(refused.result(), nullptr);
    two.arguments = {Value::scalar(1)};  // a fault of the argument comes first
    EXPECT_EQ(call(L"vandra_params", two).message(), "\tUnknown type for robot object");

    fake::Request bare;
    bare.arguments = {arm};
    // Asking for no output still gives the result, here 5 + 25 rows.
    bare.outputs = 0;
    const fake::Outcome ans = call(L"vandra_params", bare);
    ASSERT_NE(ans.result(), nullptr);
    EXPECT_EQ(ans.result()->rows(), 30);
}

TEST(VandraParamsHost, EachAllocationFailsInTurn) {
    for (const Value& robot : {robot_of({numbered_link(1), numbered_link(2)}, 1, {0, 0, 9.81}),
                               robot_of(std::vector<Params>{}, 0, {0, 0, 9.81})}) {
        fake::Request request;
        request.arguments = {robot};
        const fake::Outcome normal = call(L"vandra_params", request);
        ASSERT_NE(normal.result(), nullptr);
        EXPECT_EQ(normal.host_allocations, 1);
        // The undisturbed run tells how many allocations the command makes, so the loop fails each
        // one by its number and needs no change when that number does.
        for (int n = 1; n <= normal.command_allocations; ++n) {
            request.fail_command_allocation = n;
            const fake::Outcome outcome = call(L"vandra_params", request);
            EXPECT_EQ(outcome.message(), "vandra_params: out of memory") << "allocation " << n;
            EXPECT_EQ(outcome.result(), nullptr);
        }
        // The command's own failures are switched off again, so that the host's allocation is the
        // only one to fail.
        request.fail_command_allocation = 0;
        request.fail_host_allocation = 1;
        const fake::Outcome outcome = call(L"vandra_params", request);
        // Searching from position 0 for a match at 0 tests the beginning only; the rest of the
        // host's text is left open.
        EXPECT_EQ(
            outcome.message().rfind("vandra_params: allocMatrixOfDouble: Can not allocate ", 0), 0u)
            << outcome.message();
        EXPECT_EQ(outcome.result(), nullptr);
    }
}

}  // namespace
