// The computational function of VANDRA_TRAJ on real block records, with the simulator's clock
// and reports played by the stand-in (simulator_stand_in.h): at every time, in any order, the
// outputs are to the bit the plan's samples at those times in order, the rows of the plan before
// its start and after its end; every fault of the parameters or ports is reported with its
// message and leaves the block without a clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "block_record.h"
#include "simulator_stand_in.h"
#include "vandra_blocks.h"
#include "vandra_trajectory.h"

namespace {

using simulator::reports;

// Two joints through three rows with blends, as the plan matrix the commands make.
std::vector<double> plan_matrix() {
    const double Q[] = {0, 1, 0.5, 0, -1, 2};
    const double vmax[] = {1, 2};
    const double amax[] = {2, 3};
    const int S = vandra_via_segments(3, 1);
    std::vector<double> m(VANDRA_SEGMENT_DOUBLES * (1 + 2 * S));
    std::vector<double> work(vandra_via_work_size(3));
    const double T = vandra_via_plan(2, 3, Q, 3, vmax, amax, 1, work.data(),
                                     reinterpret_cast<VandraSegment*>(m.data() + 9));
    m[0] = 2;
    m[1] = S;
    m[2] = 0;
    m[3] = T;
    return m;
}

class TrajBlock {
  public:
    explicit TrajBlock(std::vector<double> rpar, int joints = 2, int outputs = 3)
        : rpar_(std::move(rpar)), record_({}, std::vector<PortSize>(outputs, {joints, 1})) {
        block()->rpar = rpar_.data();
        block()->nrpar = static_cast<int>(rpar_.size());
        block()->work = &work_;
    }
    scicos_block* block() { return record_.get(); }
    void* work() const { return work_; }
    BlockRecord& record() { return record_; }

  private:
    std::vector<double> rpar_;
    BlockRecord record_;
    void* work_ = nullptr;
};

TEST(TrajBlock, OutputsAreThePlansSamples) {
    const std::vector<double> m = plan_matrix();
    TrajBlock b(m);
    reports.faults.clear();
    block_vandra_traj(b.block(), Initialization);
    ASSERT_TRUE(reports.faults.empty()) << reports.faults.front();
    ASSERT_NE(b.work(), nullptr);
    // The block's times out of order; the same times in order, sampled in one call.
    const std::vector<double> times = {-1.0, 0.0, 0.3, 1.7, 0.9, m[3], m[3] + 2};
    const std::vector<double> sorted = {-1.0, 0.0, 0.3, 0.9, 1.7, m[3], m[3] + 2};
    const int N = static_cast<int>(sorted.size());
    std::vector<double> Q(2 * N), QD(2 * N), QDD(2 * N);
    vandra_traj_sample(reinterpret_cast<const VandraSegment*>(m.data() + 9), 2,
                       static_cast<int>(m[1]), sorted.data(), N, Q.data(), QD.data(), QDD.data());
    for (double t : times) {
        simulator::clock_time = t;
        block_vandra_traj(b.block(), OutputUpdate);
        const int j = static_cast<int>(std::find(sorted.begin(), sorted.end(), t) - sorted.begin());
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(b.record().output(0)[k], Q[j + k * N]) << t;
            EXPECT_EQ(b.record().output(1)[k], QD[j + k * N]) << t;
            EXPECT_EQ(b.record().output(2)[k], QDD[j + k * N]) << t;
        }
        if (t <= 0 || t >= m[3]) {  // at rest on the first or the last row
            const double at[2][2] = {{0, 0}, {0.5, 2}};
            for (int k = 0; k < 2; ++k) {
                EXPECT_EQ(b.record().output(0)[k], at[t > 0][k]) << t;
                EXPECT_EQ(b.record().output(1)[k], 0) << t;
            }
        }
    }
    block_vandra_traj(b.block(), Ending);
    EXPECT_EQ(b.work(), nullptr);
    reports.faults.clear();
    block_vandra_traj(b.block(), OutputUpdate);
    ASSERT_EQ(reports.faults.size(), 1u);
    EXPECT_EQ(reports.faults[0], "VANDRA_TRAJ: the block was not initialised");
}

TEST(TrajBlock, FaultsAreReported) {
    const std::vector<double> good = plan_matrix();
    struct Case {
        const char* what;
        std::vector<double> rpar;
        int joints;
        int outputs;
        const char* message;
    };
    std::vector<double> half = good;
    half[0] = 1.5;
    std::vector<double> short_plan(good.begin(), good.end() - 9);
    std::vector<double> backwards = good;
    backwards[3] = -1;
    std::vector<double> gap = good;
    gap[9 + 9 * 2] += 0.25;  // segment 3 starts after segment 2 ends
    const Case cases[] = {
        {"n not whole", half, 2, 3,
         "VANDRA_TRAJ: rpar(1:2), the joints and segments of the plan, are 1.5 and 5; whole "
         "numbers of at least 0 and 1 expected"},
        {"too few values", short_plan, 2, 3,
         "VANDRA_TRAJ: rpar holds 90 values, which is no motion plan"},
        {"no values", {}, 2, 3, "VANDRA_TRAJ: rpar holds 0 values, which is no motion plan"},
        {"end before start", backwards, 2, 3,
         "VANDRA_TRAJ: rpar(3:4), the plan's start and end, are 0 and -1; finite times in order "
         "expected"},
        {"a gap", gap, 2, 3,
         "VANDRA_TRAJ: segment 3 of the plan (rpar(28:36)) is not finite or does not follow the "
         "one before"},
        {"two outputs", good, 2, 2,
         "VANDRA_TRAJ: 0 inputs and 2 outputs; no input and 3 outputs expected"},
        {"ports of 3", good, 3, 3,
         "VANDRA_TRAJ: output 1 is 3x1 of type 10; the plan has 2 joints, so 2x1 reals (type "
         "10) expected"},
    };
    for (const Case& c : cases) {
        TrajBlock b(c.rpar, c.joints, c.outputs);
        reports.faults.clear();
        block_vandra_traj(b.block(), Initialization);
        ASSERT_EQ(reports.faults.size(), 1u) << c.what;
        EXPECT_EQ(reports.faults[0], c.message) << c.what;
        EXPECT_EQ(b.work(), nullptr) << c.what;
    }
}

TEST(TrajBlock, OtherFlagsLeaveItAlone) {
    TrajBlock b(plan_matrix());
    b.record().output(0)[0] = marker();
    reports.faults.clear();
    for (int flag : {0, 2, 3, 6, 9}) {
        block_vandra_traj(b.block(), flag);
    }
    EXPECT_TRUE(reports.faults.empty());
    EXPECT_EQ(b.work(), nullptr);
    EXPECT_TRUE(std::isnan(b.record().output(0)[0]));
}

}  // namespace
