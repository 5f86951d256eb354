// The trajectory commands over the stand-in host: their results are the library's to the bit,
// every output that is asked for has its size and no other value is made, and results beyond
// what a Scilab matrix holds are refused before any time is read or anything is allocated.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "command_table.h"
#include "trajectory_rows.h"
#include "vandra_trajectory.h"

namespace {

using fake::Value;

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

const VandraSegment* segments_of(const Value& plan) {
    return reinterpret_cast<const VandraSegment*>(plan.real.data() + VANDRA_SEGMENT_DOUBLES);
}

TEST(TrajectoryCommands, SamplesAreTheLibrarysForEveryOutputAskedFor) {
    commands::FixedSource source(5);
    const Value plan = commands::trapezoid_plan(source, 3);
    const Value t = commands::increasing_times(source, 7, -0.25);
    const int N = 7;
    std::vector<double> Q(3 * N), QD(3 * N), QDD(3 * N);
    vandra_traj_sample(segments_of(plan), 3, VANDRA_TRAPEZOID_SEGMENTS, t.real.data(), N, Q.data(),
                       QD.data(), QDD.data());
    const std::vector<double>* expected[] = {&Q, &QD, &QDD};
    for (int outputs : {0, 1, 2, 3}) {
        const fake::Outcome out = commands::host().call(L"vdr_traj_sample", {plan, t}, outputs);
        ASSERT_FALSE(out.refused()) << out.message();
        EXPECT_TRUE(out.faults.empty());
        const int made = outputs > 1 ? outputs : 1;
        ASSERT_EQ(out.outputs.size(), static_cast<std::size_t>(made));
        EXPECT_EQ(out.host_allocations, made);
        EXPECT_EQ(out.command_allocations, 0);
        for (int k = 0; k < made; ++k) {
            EXPECT_EQ(out.outputs[k].dims, (std::vector<int>{N, 3})) << k;
            EXPECT_TRUE(same_bits(out.outputs[k].real, *expected[k])) << k;
        }
    }
}

TEST(TrajectoryCommands, CartesianPosesAndTwistsAreTheLibrarys) {
    commands::FixedSource source(3);
    const Value poses = commands::pose_stack(source, 3);
    const int N = 6;
    std::vector<double> law(2 * N);
    for (int j = 0; j < N; ++j) {
        law[j] = 0.4 * j;
        law[j + N] = 1 - 0.1 * j;
    }
    std::vector<double> T(16 * N), V(6 * N);
    vandra_cartesian_path(3, poses.real.data(), law.data(), law.data() + N, N, T.data(), V.data());
    const fake::Outcome out =
        commands::host().call(L"vdr_traj_cartesian", {poses, Value::matrix(N, 2, law)}, 2);
    ASSERT_FALSE(out.refused()) << out.message();
    ASSERT_EQ(out.outputs.size(), 2u);
    EXPECT_EQ(out.outputs[0].dims, (std::vector<int>{4, 4 * N}));
    EXPECT_EQ(out.outputs[1].dims, (std::vector<int>{6, N}));
    EXPECT_TRUE(same_bits(out.outputs[0].real, T));
    EXPECT_TRUE(same_bits(out.outputs[1].real, V));
}

TEST(TrajectoryCommands, ResultsBeyondTheHostCountAreRefusedFirst) {
    commands::FixedSource source;
    const Value plan = commands::trapezoid_plan(source, 8);
    const Value one_joint = commands::trapezoid_plan(source, 1);
    const Value poses = commands::pose_stack(source, 2);
    struct Edge {
        const char* what;
        std::wstring command;
        std::vector<Value> arguments;
        std::string message;
    };
    const Edge edges[] = {
        {"samples of 8 joints",
         L"vdr_traj_sample",
         {plan, Value::claimed_matrix(1 << 28, 1, {})},
         "vdr_traj_sample: a result of 268435456 x 8 has more elements than a Scilab matrix "
         "holds (2147483647)"},
        {"poses",
         L"vdr_traj_cartesian",
         {poses, one_joint, Value::claimed_matrix(1 << 27, 1, {})},
         "vdr_traj_cartesian: a result of 4 x 536870912 has more elements than a Scilab matrix "
         "holds (2147483647)"},
        {"poses of a law",
         L"vdr_traj_cartesian",
         {poses, Value::claimed_matrix(1 << 27, 2, {})},
         "vdr_traj_cartesian: a result of 4 x 536870912 has more elements than a Scilab matrix "
         "holds (2147483647)"},
        {"sample times",
         L"vdr_traj_times",
         {Value::scalar(10), Value::scalar(1e-9)},
         "vdr_traj_times: dt = 1e-09 gives 10000000001 samples over 10 s, more than a Scilab "
         "matrix holds (2147483647)"},
    };
    for (const Edge& e : edges) {
        const fake::Outcome out = commands::host().call(e.command, e.arguments);
        EXPECT_EQ(out.message(), e.message) << e.what;
        EXPECT_TRUE(out.faults.empty()) << e.what << ": " << out.faults.front();
        EXPECT_EQ(out.host_allocations, 0) << e.what;
    }
}

// The plan argument: what the checks of vandra_traj_check_plan say about it.
TEST(TrajectoryCommands, PlansAreChecked) {
    commands::FixedSource source;
    const Value good = commands::trapezoid_plan(source, 2);
    const Value t = Value::column({0, 1});
    struct Case {
        const char* what;
        int index;
        double value;
        std::string message;
    };
    const Case cases[] = {
        {"joints", 0, 0.5,
         "vdr_traj_sample: plan(1:2, 1), its joints and segments, must be whole numbers of at "
         "least 0 and 1"},
        {"segments", 1, 2, "vdr_traj_sample: plan has 7 columns; its header asks for 1 + 2 x 2"},
        {"span", 3, -1,
         "vdr_traj_sample: plan(3:4, 1), its start and end, must be finite times in order"},
        {"a segment", 9 + 9 + 1, -5,
         "vdr_traj_sample: column 3 of plan is no segment that follows the one before"},
    };
    for (const Case& c : cases) {
        Value bad = good;
        bad.real[c.index] = c.value;
        EXPECT_EQ(commands::host().call(L"vdr_traj_sample", {bad, t}).message(), c.message)
            << c.what;
    }
    EXPECT_EQ(commands::host().call(L"vdr_traj_sample", {Value::row({1, 2}), t}).message(),
              "vdr_traj_sample: plan must be a motion plan of 9 rows, not 1 x 2");
}

}  // namespace
