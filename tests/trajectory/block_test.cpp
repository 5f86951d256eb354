// The computational function of VANDRA_TRAJ on real block records, with the simulator's clock
// and reports played by this program: at every time the outputs are the plan's samples to the
// bit, and every fault of the parameters or ports is reported with its message and leaves the
// block without a clock.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "block_record.h"
#include "vandra_blocks.h"
#include "vandra_trajectory.h"

#define VISIBLE __attribute__((visibility("default")))

namespace {

std::vector<std::string> faults;
double clock_time = 0;

}  // namespace

extern "C" VISIBLE void Coserror(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    faults.push_back(text);
}

extern "C" VISIBLE void set_block_error(int) {}

extern "C" VISIBLE double get_scicos_time() {
    return clock_time;
}

namespace {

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
    faults.clear();
    block_vandra_traj(b.block(), Initialization);
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_NE(b.work(), nullptr);
    const VandraSegment* plan = reinterpret_cast<const VandraSegment*>(m.data() + 9);
    const int S = static_cast<int>(m[1]);
    for (double t : {-1.0, 0.0, 0.3, 1.7, 0.9, m[3], m[3] + 2}) {
        clock_time = t;
        block_vandra_traj(b.block(), OutputUpdate);
        double q[2], qd[2], qdd[2];
        vandra_traj_sample(plan, 2, S, &t, 1, q, qd, qdd);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(b.record().output(0)[k], q[k]) << t;
            EXPECT_EQ(b.record().output(1)[k], qd[k]) << t;
            EXPECT_EQ(b.record().output(2)[k], qdd[k]) << t;
        }
    }
    block_vandra_traj(b.block(), Ending);
    EXPECT_EQ(b.work(), nullptr);
    faults.clear();
    block_vandra_traj(b.block(), OutputUpdate);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "VANDRA_TRAJ: the block was not initialised");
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
        faults.clear();
        block_vandra_traj(b.block(), Initialization);
        ASSERT_EQ(faults.size(), 1u) << c.what;
        EXPECT_EQ(faults[0], c.message) << c.what;
        EXPECT_EQ(b.work(), nullptr) << c.what;
    }
}

TEST(TrajBlock, OtherFlagsLeaveItAlone) {
    TrajBlock b(plan_matrix());
    b.record().output(0)[0] = marker();
    faults.clear();
    for (int flag : {0, 2, 3, 6, 9}) {
        block_vandra_traj(b.block(), flag);
    }
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(b.work(), nullptr);
    EXPECT_TRUE(std::isnan(b.record().output(0)[0]));
}

}  // namespace
