// The URDF commands over the stand-in host (also under the sanitizers): what vdr_urdf_read hands
// over is the library's reading, output by output; vdr_urdf_write's text is the library's
// document; texts cross in UTF-8; every refusal names the command.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "checked_call.h"
#include "fake_host.h"
#include "urdf_gateway.h"
#include "urdf_files.h"

namespace {

using fake::Value;

const fake::Host& urdf_host() {
    static const fake::Host host = [] {
        fake::Host loaded;
        loaded.load(VandraUrdf, {L"vdr_urdf_read", L"vdr_urdf_write"});
        return loaded;
    }();
    return host;
}

fake::Outcome call(const wchar_t* name, std::vector<Value> arguments, int outputs = 1) {
    fake::Request request;
    request.arguments = std::move(arguments);
    request.outputs = outputs;
    return fake::without_faults(urdf_host().call(name, request));
}

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

Value path_of(const std::string& fixture) {
    return Value::text(wide(fixture_path(fixture)));
}

TEST(ReadCommand, EveryOutputIsTheLibrarysReading) {
    Reading reading;
    read_file(reading, fixture_path("tree.urdf"), "torso", "right_hand", 0);
    ASSERT_TRUE(reading.ok());
    const int n = reading.robot.n_links;
    const fake::Outcome outcome = call(
        L"vdr_urdf_read",
        {path_of("tree.urdf"), Value::text(L"torso"), Value::text(L"right_hand"), Value::scalar(0)},
        4);
    ASSERT_FALSE(outcome.refused()) << outcome.message();
    ASSERT_EQ(outcome.outputs.size(), 4u);
    const Value& links = outcome.outputs[0];
    ASSERT_EQ(links.dims, (std::vector<int>{n, VANDRA_URDF_LINK_VALUES}));
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < VANDRA_URDF_LINK_VALUES; ++i) {
            EXPECT_EQ(links.real[k + n * i], reading.link(k)[i]) << k << ", " << i;
        }
    }
    EXPECT_EQ(outcome.outputs[1].real,
              std::vector<double>(reading.robot.base, reading.robot.base + 16));
    EXPECT_EQ(outcome.outputs[2].real,
              std::vector<double>(reading.robot.tool, reading.robot.tool + 16));
    EXPECT_EQ(outcome.outputs[3].texts,
              (std::vector<std::wstring>{L"tree", L"torso", L"right_hand", L"right_shoulder",
                                         L"right_elbow", L"right_wrist", L"right_upper",
                                         L"right_forearm", L"right_hand"}));
    EXPECT_EQ(outcome.outputs[3].dims, (std::vector<int>{9, 1}));
}

// The outputs are made as they are asked for: a bare call and one output make the links alone.
TEST(ReadCommand, OnlyTheOutputsAskedForAreMade) {
    for (int outputs : {0, 1, 2, 3, 4}) {
        const fake::Outcome outcome =
            call(L"vdr_urdf_read", {path_of("general_axes.urdf")}, outputs);
        ASSERT_FALSE(outcome.refused()) << outcome.message();
        EXPECT_EQ(outcome.host_allocations, outputs < 1 ? 1 : outputs);
        EXPECT_EQ(outcome.outputs.front().dims, (std::vector<int>{6, VANDRA_URDF_LINK_VALUES}));
    }
}

// Paths and names in any script: UTF-8 for the library, the host's wide characters outside.
TEST(ReadCommand, TextsCrossInUtf8) {
    const std::string text = text_of_file(fixture_path("general_axes.urdf"));
    std::string renamed = text;
    renamed.replace(renamed.find("name=\"general_axes\""), 19,
                    "name=\"bras \xC3\xA9\xE2\x82\xAC\"");
    const std::string path = testing::TempDir() + "/r\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC.urdf";
    std::ofstream(path, std::ios::binary) << renamed;
    const std::wstring wide_path = wide(testing::TempDir()) + L"/r\u00e9sum\u00e9 \u20ac.urdf";
    const fake::Outcome outcome = call(L"vdr_urdf_read", {Value::text(wide_path)}, 4);
    ASSERT_FALSE(outcome.refused()) << outcome.message();
    EXPECT_EQ(outcome.outputs[3].texts.front(), L"bras \u00e9\u20ac");
    std::remove(path.c_str());
}

TEST(ReadCommand, RefusalsNameTheCommand) {
    const std::string tree = fixture_path("tree.urdf");
    const struct {
        std::vector<Value> arguments;
        std::string message;
    } cases[] = {
        {{Value::scalar(1)}, "vdr_urdf_read: argument 1 must be a text (the URDF file)"},
        {{Value::texts_matrix(2, 1, {L"a", L"b"})},
         "vdr_urdf_read: argument 1 must be a text (the URDF file)"},
        {{path_of("tree.urdf"), Value::empty()},
         "vdr_urdf_read: argument 2 must be a text (the root link, \"\" for the tree's root)"},
        {{path_of("tree.urdf"), Value::text(L""), Value::scalar(3)},
         "vdr_urdf_read: argument 3 must be a text (the tip link, \"\" for the tree's one leaf)"},
        {{path_of("tree.urdf"), Value::text(L""), Value::text(L"lidar"), Value::scalar(2)},
         "vdr_urdf_read: argument 4 must be 0 (standard DH) or 1 (modified DH)"},
        {{path_of("tree.urdf"), Value::text(L""), Value::text(L"lidar"), Value::text(L"modified")},
         "vdr_urdf_read: argument 4 must be 0 (standard DH) or 1 (modified DH)"},
        {{path_of("tree.urdf"), Value::text(L""), Value::text(L"lidar"),
          Value::complex(1, 1, {1}, {1})},
         "vdr_urdf_read: argument 4 must be 0 (standard DH) or 1 (modified DH)"},
        {{path_of("tree.urdf")},
         ("vdr_urdf_read: " + tree +
          ": the tree has 3 leaves below 'base', so the tip must be named: 'left_hand', "
          "'right_hand', 'lidar'")},
        {{}, "vdr_urdf_read: Wrong number of input argument(s): 1 to 4 expected."},
    };
    for (const auto& c : cases) {
        const fake::Outcome outcome = call(L"vdr_urdf_read", c.arguments);
        EXPECT_EQ(outcome.message(), c.message);
        EXPECT_TRUE(outcome.outputs.empty());
    }
    const fake::Outcome five = call(L"vdr_urdf_read", {path_of("general_axes.urdf")}, 5);
    EXPECT_EQ(five.message(),
              "vdr_urdf_read: Wrong number of output argument(s): 0 to 4 expected.");
}

TEST(WriteCommand, TheTextIsTheLibrarysDocument) {
    Reading reading;
    read_file(reading, fixture_path("prismatic.urdf"), "", "", 0);
    ASSERT_TRUE(reading.ok());
    const fake::Outcome read =
        call(L"vdr_urdf_read",
             {path_of("prismatic.urdf"), Value::text(L""), Value::text(L""), Value::scalar(0)}, 4);
    ASSERT_FALSE(read.refused()) << read.message();
    const fake::Outcome written_out =
        call(L"vdr_urdf_write", {read.outputs[0], Value::scalar(0), read.outputs[1],
                                 read.outputs[2], Value::text(L"prismatic")});
    ASSERT_FALSE(written_out.refused()) << written_out.message();
    const std::string expected = written(reading.robot);
    EXPECT_EQ(written_out.result()->texts, std::vector<std::wstring>{wide(expected)});
    EXPECT_EQ(written_out.result()->dims, (std::vector<int>{1, 1}));
}

TEST(WriteCommand, RefusalsNameTheCommand) {
    const fake::Outcome read = call(L"vdr_urdf_read", {path_of("prismatic.urdf")}, 3);
    ASSERT_FALSE(read.refused()) << read.message();
    Value negative = read.outputs[0];
    negative.real[7 * negative.rows()] = -1;  // link 1's mass
    const Value I4 = read.outputs[1];
    const struct {
        std::vector<Value> arguments;
        std::string message;
    } cases[] = {
        {{Value::matrix(1, 25, std::vector<double>(25)), Value::scalar(1), I4, I4},
         "vdr_urdf_write: argument 1 must be a real matrix of 27 columns, one row per link"},
        {{Value::empty(), Value::scalar(1), I4, I4},
         "vdr_urdf_write: argument 1 must be a real matrix of 27 columns, one row per link"},
        {{read.outputs[0], Value::scalar(0.5), I4, I4},
         "vdr_urdf_write: argument 2 must be 0 (standard DH) or 1 (modified DH)"},
        {{read.outputs[0], Value::scalar(1), Value::matrix(3, 3, std::vector<double>(9)), I4},
         "vdr_urdf_write: argument 3 must be a real 4 x 4 matrix (the base)"},
        {{read.outputs[0], Value::scalar(1), I4, Value::text(L"tool")},
         "vdr_urdf_write: argument 4 must be a real 4 x 4 matrix (the tool)"},
        {{read.outputs[0], Value::scalar(1), I4, I4, Value::scalar(1)},
         "vdr_urdf_write: argument 5 must be a text (the robot's name)"},
        {{negative, Value::scalar(1), I4, I4}, "vdr_urdf_write: link 1 has a negative mass"},
        {{read.outputs[0]}, "vdr_urdf_write: Wrong number of input argument(s): 4 to 5 expected."},
    };
    for (const auto& c : cases) {
        const fake::Outcome outcome = call(L"vdr_urdf_write", c.arguments);
        EXPECT_EQ(outcome.message(), c.message);
        EXPECT_TRUE(outcome.outputs.empty());
    }
}

}  // namespace
