// The checks of robots and links made by the builders, over the stand-in host: each hand edit of
// a field read as vandra_set stores it or refused with its message, through the reads from the
// host's objects and through its API alike; the texts of values in the messages as Scilab writes
// them; the joint limits, base and tool that decoding gives the commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "checked_call.h"
#include "command_table.h"
#include "fake_host.h"
#include "robot_description.h"
#include "value_text.h"
#include "vandra_gateway.h"

namespace {

using fake::Value;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// ---- Numbers as Scilab writes them -----------------------------------------------------------

// string(x) in a real Scilab 6.1, under format(width) ("v") or format("e", width).
struct Written {
    double x;
    int width;
    bool exponent;
    const char* text;
};

const Written kWritten[] = {
    {1.0 / 3, 10, false, "0.3333333"},
    {-1.0 / 3, 10, false, "-0.3333333"},
    {0.1, 10, false, "0.1"},
    {0.7, 10, false, "0.7"},
    {3.14159265358979312, 10, false, "3.1415927"},
    {12345.678901234567, 10, false, "12345.679"},
    {1e-20, 10, false, "1.000D-20"},
    {1.5e-7, 10, false, "0.0000001"},
    {9.9999999999999995e-08, 10, false, "0.0000001"},
    {1.23456789e-6, 10, false, "0.0000012"},
    {1e8, 10, false, "100000000"},
    {99999999.5, 10, false, "100000000"},
    {100000001, 10, false, "1.000D+08"},
    {123456789012345678.0, 10, false, "1.235D+17"},
    {1.0000000000000002, 10, false, "1"},
    {0.99999999, 10, false, "1"},
    {4.9406564584124654e-324, 10, false, "4.94D-324"},
    {1.7976931348623157e308, 10, false, "1.80D+308"},
    {9.9995000000000009e+99, 10, false, "1.000D+100"},
    {-0.0, 10, false, "0"},
    {-3, 10, false, "-3"},
    {2.5, 10, false, "2.5"},
    {1.0 / 3, 5, false, "0.33"},
    {100000000, 5, false, "1.D+08"},
    {1.0 / 3, 16, false, "0.3333333333333"},
    {99999999.5, 16, false, "99999999.5"},
    {9.9995000000000009e+99, 16, false, "9.999500000D+99"},
    {0.7, 22, false, "0.7"},
    {0.17, 22, false, "0.1700000000000000122"},
    {1.0 / 3, 22, false, "0.3333333333333333148"},
    {1.0 / 3, 10, true, "3.333D-01"},
    {0.0, 10, true, "0.000D+00"},
    {-0.0, 10, true, "0.000D+00"},
    {100, 10, true, "1.000D+02"},
    {99999999.5, 16, true, "9.999999950D+07"},
    {kNaN, 10, false, "%nan"},
    {kInf, 10, false, "%inf"},
    {-kInf, 16, true, "-%inf"},
};

TEST(ValueText, NumbersAsScilabWritesThem) {
    for (const Written& w : kWritten) {
        char text[vandra_gw::kNumberTextSize];
        vandra_gw::write_number(w.x, vandra_gw::NumberFormat{w.width, w.exponent}, text);
        EXPECT_STREQ(text, w.text) << w.x << " at width " << w.width;
    }
}

TEST(ValueText, MatricesAndStringsAsSci2expWritesThem) {
    vandra_gw::Message message(vandra_gw::NumberFormat{});
    const double m[] = {1, 3, 2, 4};
    message.matrix(2, 2, m).text(" ").matrix(1, 2, m).text(" ").matrix(2, 1, m).text(" ");
    message.matrix(0, 0, nullptr).text(" ").matrix(1, 1, m).text(" ");
    message.quoted(L"it's \"x\"").text(" ").quoted(L"").text(" ").quoted(L"a\nb").text(" ");
    message.text(L"\u00e9\u20ac");
    EXPECT_STREQ(message.c_str(),
                 "[1,2;3,4] [1,3] [1;3] [] 1 \"it''s \"\"x\"\"\" \"\" \"a\"+ascii(10)+\"b\" "
                 "\xc3\xa9\xe2\x82\xac");
}

// ---- Robots made by the builders, edited by hand ------------------------------------------

const fake::Host& vandra_host() {
    static const fake::Host host = [] {
        fake::Host loaded;
        loaded.load(Vandra, {L"vandra", L"vandra_params", L"vandra_fkine"});
        return loaded;
    }();
    return host;
}

// A robot of three links as vandra_robot makes it (with base and tool), from the command table.
Value built_robot() {
    commands::FixedSource source;
    return commands::robot_description(source, 3);
}

Value& link_item(Value& robot, int link, int item) {
    return robot.items[4].items[static_cast<std::size_t>(link - 1)].items[item - 1];
}

// vandra on robot: its torques, or its message; the same through the host's API, or a failure.
struct Read {
    std::string message;
    std::vector<double> torques;
};

Read read_both_ways(const Value& robot, const std::string& context) {
    fake::Request request;
    request.arguments = {robot, Value::matrix(1, 9, {0.1, -0.2, 0.3, 0.4, 0.5, -0.6, 1, 2, 3})};
    const fake::Outcome outcome =
        fake::without_faults(vandra_host().call(L"vandra", request), context);
    for (const std::string& difference :
         commands::differences_read_through_api(L"vandra", request, outcome)) {
        ADD_FAILURE() << context << ", read through the API: " << difference;
    }
    Read read{outcome.message(), {}};
    if (outcome.result() != nullptr) {
        read.torques = outcome.result()->real;
    }
    return read;
}

struct Edit {
    const char* what;
    std::function<void(Value&)> change;
    const char* message;  // "" when accepted
};

// One edit for each rule and kind of value that vandra_set refuses, and the forms it takes.
std::vector<Edit> edits() {
    const auto on = [](int link, int item, Value value) {
        return [=](Value& r) { link_item(r, link, item) = value; };
    };
    return {
        {"a text", on(2, 2, Value::text(L"x")),
         "vandra: link 2: a (link length) must be a real number; got \"x\""},
        {"a row", on(2, 3, Value::row({1, 2})),
         "vandra: link 2: alpha (link twist) must be a real number; got a 1x2 matrix"},
        {"an array", on(2, 3, Value::array({1, 1, 2}, {1, 2})),
         "vandra: link 2: alpha (link twist) must be a real number; got a 1x1x2 matrix"},
        {"no value", on(2, 4, Value::empty()),
         "vandra: link 2: d (link offset) must be a real number; got []"},
        {"NaN", on(2, 4, Value::scalar(kNaN)),
         "vandra: link 2: d (link offset) must be finite; got %nan"},
        {"a complex number", on(2, 8, Value::complex(1, 1, {1}, {1})),
         "vandra: link 2: offset (joint offset) must be a real number; got a complex number"},
        {"a complex row", on(2, 8, Value::complex(1, 3, {1, 2, 3}, {1, 0, 0})),
         "vandra: link 2: offset (joint offset) must be a real number; got a complex 1x3 matrix"},
        {"a boolean", on(2, 9, Value::boolean_matrix(1, 1, {1})),
         "vandra: link 2: m (mass) must be a real number; got a boolean"},
        {"an integer", on(2, 9, Value::integer_matrix(sci_int16, 1, 1, {1})),
         "vandra: link 2: m (mass) must be a real number; got an integer of type int16"},
        {"a negative mass", on(2, 9, Value::scalar(-3)),
         "vandra: link 2: m (mass) must be 0 or more; got -3"},
        {"a list", on(2, 12, Value::list({})),
         "vandra: link 2: Jm (motor inertia) must be a real number; got a list"},
        {"a typed list", on(2, 12, Value::tlist({})),
         "vandra: link 2: Jm (motor inertia) must be a real number; got a typed list of type "
         "\"names\""},
        {"a struct", on(2, 13, Value::structure()),
         "vandra: link 2: G (gear ratio) must be a real number; got a value of type st"},
        {"a polynomial", on(2, 13, Value::of_type(sci_poly)),
         "vandra: link 2: G (gear ratio) must be a real number; got a value of type polynomial"},
        {"texts", on(2, 14, Value::texts_matrix(1, 2, {L"a", L"b"})),
         "vandra: link 2: B (viscous friction) must be a real number; got a 1x2 matrix of "
         "strings"},
        {"a negative viscous friction", on(2, 14, Value::scalar(-0.5)),
         "vandra: link 2: B (viscous friction) must be 0 or more; got -0.5"},
        {"joint 2", on(2, 6, Value::scalar(2)),
         "vandra: link 2: joint (joint type) must be \"revolute\" or \"prismatic\" (or 0 or 1); "
         "got 2"},
        {"joint as another word", on(2, 6, Value::text(L"rotary")),
         "vandra: link 2: joint (joint type) must be \"revolute\" or \"prismatic\" (or 0 or 1); "
         "got \"rotary\""},
        {"r of two values", on(2, 10, Value::row({1, 2})),
         "vandra: link 2: r (centre of mass) must be 3 real values; got a 1x2 matrix"},
        {"r with infinity", on(2, 10, Value::column({0, kInf, 0})),
         "vandra: link 2: r (centre of mass) must be finite; got [0;%inf;0]"},
        {"I of four values", on(2, 11, Value::matrix(2, 2, {1, 2, 3, 4})),
         "vandra: link 2: I (inertia) must be a 3x3 matrix, 6 values [Ixx Iyy Izz Ixy Iyz Ixz] "
         "or 3 principal values; got a 2x2 matrix"},
        {"I not symmetric", on(2, 11, Value::matrix(3, 3, {1, 0, 0, 0.5, 1, 0, 0, 0, 1})),
         "vandra: link 2: I (inertia) must be symmetric; got [1,0.5,0;0,1,0;0,0,1]"},
        {"I indefinite", on(2, 11, Value::row({1, -2, 1})),
         "vandra: link 2: I (inertia) must be positive semi-definite; its principal moments are "
         "-2, 1, 1"},
        {"I indefinite, turned", on(2, 11, Value::matrix(3, 3, {1, 2, 0, 2, 1, 0, 0, 0, 1})),
         "vandra: link 2: I (inertia) must be positive semi-definite; its principal moments are "
         "-1, 1, 3"},
        {"Tc of the wrong signs", on(2, 15, Value::row({0.1, 0.2})),
         "vandra: link 2: Tc (Coulomb friction) must be 0 or more at positive velocity and 0 or "
         "less at negative velocity; got [0.1,0.2]"},
        {"Tc of one negative value", on(2, 15, Value::scalar(-0.25)),
         "vandra: link 2: Tc (Coulomb friction) must be 0 or more at positive velocity and 0 or "
         "less at negative velocity; got [-0.25,0.25]"},
        {"qlim a text", on(2, 16, Value::text(L"none")),
         "vandra: link 2: qlim (joint limits) must be 2 real values [lo hi]; got \"none\""},
        {"qlim NaN", on(2, 16, Value::column({kNaN, 1})),
         "vandra: link 2: qlim (joint limits) must not be NaN; got [%nan,1]"},
        {"qlim reversed", on(2, 16, Value::row({1, -1})),
         "vandra: link 2: qlim (joint limits) must be [lo hi] with lo <= hi, lo < %inf and hi > "
         "-%inf; got [1,-1]"},
        {"aux NaN", on(2, 7, Value::scalar(kNaN)),
         "vandra: link 2: aux (unused) must be finite; got %nan"},
        {"theta of a revolute joint", on(1, 5, Value::scalar(0.3)),
         "vandra: link 1: theta (joint angle) is the variable of a revolute joint and must be 0; "
         "give a constant angle as offset; got 0.3"},
        {"d of a prismatic joint",
         [](Value& r) {
             link_item(r, 1, 6) = Value::text(L"prismatic");
             link_item(r, 1, 4) = Value::scalar(-1.0 / 3);
         },
         "vandra: link 1: d (link offset) is the variable of a prismatic joint and must be 0; "
         "give a constant length as offset; got -0.3333333"},
        {"a field renamed", [](Value& r) { link_item(r, 3, 1).texts[8] = L"mass"; },
         "vandra: link 3: not a link made by vandra_link: its fields are a, alpha, d, theta, "
         "joint, aux, offset, mass, r, I, Jm, G, B, Tc, qlim; those of vandra_link are a, alpha, "
         "d, theta, joint, aux, offset, m, r, I, Jm, G, B, Tc, qlim"},
        {"a field too many",
         [](Value& r) { r.items[4].items[2].items.push_back(Value::scalar(1)); },
         "vandra: link 3: not a link made by vandra_link: its fields are a, alpha, d, theta, "
         "joint, aux, offset, m, r, I, Jm, G, B, Tc, qlim; those of vandra_link are a, alpha, d, "
         "theta, joint, aux, offset, m, r, I, Jm, G, B, Tc, qlim"},
        {"n other than the links", [](Value& r) { r.items[5] = Value::scalar(2); },
         "vandra: n (number of links) must be 3, the size of links; got 2"},
        {"n a row",
         [](Value& r) {
             r.items[5] = Value::row({3, 3});
         },
         "vandra: n (number of links) must be 3, the size of links; got a 1x2 matrix"},
        {"dh a word", [](Value& r) { r.items[6] = Value::text(L"modified"); },
         "vandra: dh (convention) must be 0 (standard) or 1 (modified), not a word; got "
         "\"modified\". Changing dh does not convert the links: their numbers then describe "
         "another arm, unless they were written for that convention (vandra_model(name, "
         "\"modified\") gives a bundled arm in it)"},
        {"dh 2", [](Value& r) { r.items[6] = Value::scalar(2); },
         "vandra: dh (convention) must be 0 (standard) or 1 (modified); got 2"},
        {"gravity of two values",
         [](Value& r) {
             r.items[7] = Value::row({0, 9.81});
         },
         "vandra: gravity must be 3 real values; got a 1x2 matrix"},
        {"gravity infinite",
         [](Value& r) {
             r.items[7] = Value::column({0, kInf, 0});
         },
         "vandra: gravity must be finite; got [0;%inf;0]"},
        {"base a rotation",
         [](Value& r) {
             r.items[8] = Value::matrix(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
         },
         "vandra: base must be a 4x4 homogeneous transform; got a 3x3 matrix"},
        {"base with NaN",
         [](Value& r) {
             r.items[8] =
                 Value::matrix(4, 4, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0.5, kNaN, 2, 1});
         },
         "vandra: base must be finite; got [0,-1,0,0.5;1,0,0,%nan;0,0,1,2;0,0,0,1]"},
        {"tool of another last row", [](Value& r) { r.items[9].real[11] = 0.5; },
         "vandra: tool must have the last row [0 0 0 1]; got [0,0,0.5,1]"},
        {"tool stretched",
         [](Value& r) {
             const double k = 1 + 1e-8;
             r.items[9] = Value::matrix(4, 4, {k, 0, 0, 0, 0, k, 0, 0, 0, 0, k, 0, 0, 0, 0.1, 1});
         },
         "vandra: tool must have an orthonormal rotation T(1:3, 1:3): R'*R differs from eye(3, 3) "
         "by 2e-08, more than 1e-9"},
        {"base mirrored", [](Value& r) { r.items[8].real[10] = -1; },
         "vandra: base must have a rotation T(1:3, 1:3) of determinant +1; it has -1, a mirror "
         "image"},
        {"comment a number", [](Value& r) { r.items[3] = Value::scalar(3); },
         "vandra: comment must be a single string; got 3"},
        // The forms vandra_set takes, and values it accepts.
        {"the joint as a word", on(2, 6, Value::text(L"ReVoLuTe")), ""},
        {"n complex, its imaginary part 0",
         [](Value& r) { r.items[5] = Value::complex(1, 1, {3}, {0}); }, ""},
        {"dh complex, its imaginary part 0",
         [](Value& r) { r.items[6] = Value::complex(1, 1, {1}, {0}); }, ""},
        {"a link of the first versions",
         [](Value& r) {
             Value& link = r.items[4].items[1];
             link.items.pop_back();
             link.items[0].texts.pop_back();
             link.items[0].dims = {1, 15};
         },
         ""},
        {"a robot of the first versions",
         [](Value& r) {
             r.items.resize(8);
             r.items[0].texts.resize(8);
             r.items[0].dims = {1, 8};
         },
         ""},
    };
}

TEST(BuilderChecks, EachEditIsReadOrRefusedAsVandraSetWouldBothWays) {
    for (const Edit& edit : edits()) {
        Value robot = built_robot();
        edit.change(robot);
        const Read read = read_both_ways(robot, edit.what);
        EXPECT_EQ(read.message, edit.message) << edit.what;
        EXPECT_EQ(read.torques.empty(), *edit.message != '\0') << edit.what;
    }
}

// Each form of a field that vandra_set takes gives the torques of the form it stores, to the
// bit: I as its principal values or six values, r and Tc as columns, Tc as one value, the
// joint as a word, qlim as a column.
TEST(BuilderChecks, TheFormsVandraSetTakesReadAsTheFormsItStores) {
    struct Form {
        const char* what;
        int item;
        Value stored;
        Value given;
    };
    const std::vector<Form> forms = {
        {"I of principal values", 11, Value::matrix(3, 3, {0.25, 0, 0, 0, 0.5, 0, 0, 0, 0.75}),
         Value::row({0.25, 0.5, 0.75})},
        {"I of six values", 11,
         Value::matrix(3, 3, {0.25, 0.125, 0.0625, 0.125, 0.5, 0.03125, 0.0625, 0.03125, 0.75}),
         Value::column({0.25, 0.5, 0.75, 0.125, 0.03125, 0.0625})},
        {"r as a column", 10, Value::row({0.1, -0.2, 0.3}), Value::column({0.1, -0.2, 0.3})},
        {"Tc as one value", 15, Value::row({0.3, -0.3}), Value::scalar(0.3)},
        {"Tc zero as one value", 15, Value::row({0, 0}), Value::scalar(-0.0)},
        {"Tc as a column", 15, Value::row({0.3, -0.1}), Value::column({0.3, -0.1})},
        {"the joint as a word", 6, Value::scalar(1), Value::text(L"PRISMATIC")},
        {"qlim as a column", 16, Value::row({-1, 2}), Value::column({-1, 2})},
    };
    for (const Form& form : forms) {
        Value stored = built_robot();
        Value given = stored;
        link_item(stored, 2, form.item) = form.stored;
        link_item(given, 2, form.item) = form.given;
        if (form.item == 6) {  // a prismatic joint: its d is the variable
            link_item(stored, 2, 4) = Value::scalar(0);
            link_item(given, 2, 4) = Value::scalar(0);
            link_item(stored, 2, 5) = Value::scalar(0.5);
            link_item(given, 2, 5) = Value::scalar(0.5);
        }
        const Read want = read_both_ways(stored, form.what);
        const Read got = read_both_ways(given, form.what);
        ASSERT_EQ(want.message, "") << form.what;
        EXPECT_EQ(got.message, "") << form.what;
        ASSERT_EQ(got.torques.size(), want.torques.size()) << form.what;
        EXPECT_EQ(std::memcmp(got.torques.data(), want.torques.data(),
                              want.torques.size() * sizeof(double)),
                  0)
            << form.what;
    }
}

// A link made by vandra_link after a hand-built one carries its values as stored to the next
// hand-built link's empty items, as the robot functions carry them.
TEST(BuilderChecks, ABuilderLinkCarriesItsStoredValuesToTheNext) {
    Value robot = built_robot();
    robot.items[0].texts[0] = L"hand";  // a hand-built robot: its links as vandra reads them
    link_item(robot, 2, 15) = Value::scalar(0.25);  // Tc as one value: [0.25, -0.25]
    Value& third = robot.items[4].items[2];
    third.type = sci_list;
    third.items.resize(15);
    third.items[14] = Value::empty();  // takes link 2's Tc, the pair
    Value reference = robot;
    link_item(reference, 2, 15) = Value::row({0.25, -0.25});
    reference.items[4].items[2].items[14] = Value::row({0.25, -0.25});
    const Read got = read_both_ways(robot, "carried");
    const Read want = read_both_ways(reference, "reference");
    ASSERT_EQ(got.message, "");
    EXPECT_EQ(got.torques, want.torques);
}

// The display format in effect writes the values in the messages.
TEST(BuilderChecks, MessagesWriteValuesInTheDisplayFormat) {
    Value robot = built_robot();
    link_item(robot, 1, 5) = Value::scalar(1.0 / 3);
    fake::set_number_format(16, false);
    EXPECT_EQ(read_both_ways(robot, "format(16)").message,
              "vandra: link 1: theta (joint angle) is the variable of a revolute joint and must be "
              "0; give a constant angle as offset; got 0.3333333333333");
    fake::set_number_format(12, true);
    EXPECT_EQ(read_both_ways(robot, "format(\"e\", 12)").message,
              "vandra: link 1: theta (joint angle) is the variable of a revolute joint and must be "
              "0; give a constant angle as offset; got 3.33333D-01");
    fake::set_number_format(10, false);
}

// ---- What decoding gives the commands -------------------------------------------------------

// A command of this test alone: the decoded robot's joint limits (n x 2), then its base and tool
// (4 x 8), then 1 where they are the identity: one column of all of it.
ZRL_COMMAND(decoded_placement) {
    const zrl::host::Call call{env, "decoded_placement", nin, in, nopt, opt, nout, out};
    vandra_gw::DecodedRobot robot;
    if (!vandra_gw::decode_robot(call, robot, vandra_gw::HandBuiltPlacement::kRead)) {
        return zrl::host::kRefused;
    }
    const int n = robot.robot().n_links;
    double* data = nullptr;
    scilabVar result = zrl::host::create_matrix(call, 2 * n + 32 + 2, 1, data);
    if (result == nullptr) {
        return zrl::host::kRefused;
    }
    for (int k = 0; k < n; ++k) {
        data[2 * k] = robot.joint_limits(k).lower;
        data[2 * k + 1] = robot.joint_limits(k).upper;
    }
    std::memcpy(data + 2 * n, robot.base(), 16 * sizeof(double));
    std::memcpy(data + 2 * n + 16, robot.tool(), 16 * sizeof(double));
    data[2 * n + 32] = robot.base_is_identity();
    data[2 * n + 33] = robot.tool_is_identity();
    return zrl::host::return_only_result(call, result);
}

int placement_gateway(wchar_t* name) {
    static const zrl::CommandEntry kTable[] = {{L"decoded_placement", decoded_placement}};
    return zrl::register_commands(name, kTable, L"test");
}

std::vector<double> decoded(const Value& robot) {
    static const fake::Host host = [] {
        fake::Host loaded;
        loaded.load(placement_gateway, {L"decoded_placement"});
        return loaded;
    }();
    fake::Request request;
    request.arguments = {robot};
    const fake::Outcome outcome = fake::without_faults(host.call(L"decoded_placement", request));
    EXPECT_EQ(outcome.message(), "");
    for (const std::string& difference : commands::outcome_differences(outcome, [&] {
             fake::Request api = request;
             api.direct_reads = false;
             return host.call(L"decoded_placement", api);
         }())) {
        ADD_FAILURE() << "read through the API: " << difference;
    }
    return outcome.result() != nullptr ? outcome.result()->real : std::vector<double>{};
}

const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST(DecodedRobot, JointLimitsBaseAndTool) {
    Value robot = built_robot();
    link_item(robot, 1, 16) = Value::column({-1, 2});
    Value& second = robot.items[4].items[1];  // a link of the first versions: no limits
    second.items.pop_back();
    second.items[0].texts.pop_back();
    second.items[0].dims = {1, 15};
    robot.items[4].items[2] = commands::Value::list(
        {Value::text(L"link"), Value::row(std::vector<double>(25, 0))});  // hand-built
    robot.items[5] = Value::scalar(3);
    robot.items[0].texts[0] = L"hand";  // the robot hand-built too: base and tool by name
    const std::vector<double> got = decoded(robot);
    ASSERT_EQ(got.size(), 6u + 34u);
    EXPECT_EQ(std::vector<double>(got.begin(), got.begin() + 6),
              (std::vector<double>{-1, 2, -kInf, kInf, -kInf, kInf}));
    EXPECT_EQ(std::vector<double>(got.begin() + 6, got.begin() + 22), robot.items[8].real);
    EXPECT_EQ(std::vector<double>(got.begin() + 22, got.begin() + 38), robot.items[9].real);
    EXPECT_EQ(got[38], 0);
    EXPECT_EQ(got[39], 0);

    // Without base and tool, or with the identity: identity.
    Value bare = built_robot();
    bare.items.resize(8);
    bare.items[0].texts.resize(8);
    bare.items[0].dims = {1, 8};
    const std::vector<double> plain = decoded(bare);
    ASSERT_EQ(plain.size(), 6u + 34u);
    EXPECT_EQ(std::vector<double>(plain.begin() + 6, plain.begin() + 22), kIdentity);
    EXPECT_EQ(plain[38], 1);
    EXPECT_EQ(plain[39], 1);

    // A hand-built robot's base and tool by name, wherever they are; one named without an
    // item is refused.
    Value named = bare;
    named.items[0].texts[0] = L"hand";
    named.items[0].texts[2] = L"tool";  // item 3
    named.items[2] = robot.items[9];
    const std::vector<double> by_name = decoded(named);
    ASSERT_EQ(by_name.size(), 6u + 34u);
    EXPECT_EQ(std::vector<double>(by_name.begin() + 22, by_name.begin() + 38), robot.items[9].real);
    named.items[0].texts.push_back(L"base");
    named.items[0].dims = {1, 9};
    fake::Host host;
    host.load(placement_gateway, {L"decoded_placement"});
    EXPECT_EQ(host.call(L"decoded_placement", {named}).message(),
              "decoded_placement: base (field 9) has no value");
    named.items.push_back(Value::text(L"B"));
    EXPECT_EQ(host.call(L"decoded_placement", {named}).message(),
              "decoded_placement: base must be a 4x4 homogeneous transform; got \"B\"");
}

}  // namespace
