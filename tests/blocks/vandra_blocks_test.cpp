// The computational functions of VANDRA_ID and VANDRA_FD, and of the arm blocks VANDRA_FKINE,
// VANDRA_JACOB and VANDRA_IKINE, driven through a real block record, with
// the simulator's reporting functions played by the stand-in (simulator_stand_in.h): every flag,
// the results against libVandra's own routines to the bit, every refusal of bad parameters or
// ports, and every allocation of the initialisation made to fail in turn. The library's objects are
// linked into the program with malloc and free wrapped (CMakeLists.txt), so that the allocations
// can be counted and failed also under AddressSanitizer, whose leak checker watches the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "arms.h"
#include "block_record.h"
#include "robots.h"
#include "simulator_stand_in.h"
#include "vandra_blocks.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

// ---- The simulator's side: simulator_stand_in.cpp, its clock at kDefaultClock (0.75) -------

namespace {

using simulator::reports;
using Reports = simulator::Reports;

}  // namespace

// ---- Allocations of the library's objects ----------------------------------------------------

namespace {

constexpr int kMaxLive = 512;
struct Watch {
    bool armed = false;
    int seen = 0;
    int fail_at = -1;
    void* live[kMaxLive] = {};  // blocks taken while armed and not yet released
    int live_count = 0;
};
Watch watch;

void arm(int fail_at = -1) {
    watch.armed = true;
    watch.seen = 0;
    watch.fail_at = fail_at;
}

void disarm() {
    watch.armed = false;
}

}  // namespace

extern "C" void* __real_malloc(std::size_t size);
extern "C" void __real_free(void* block);

extern "C" void* __wrap_malloc(std::size_t size) {
    if (!watch.armed) {
        return __real_malloc(size);
    }
    if (watch.seen++ == watch.fail_at) {
        return nullptr;
    }
    void* block = __real_malloc(size);
    if (block != nullptr && watch.live_count < kMaxLive) {
        watch.live[watch.live_count++] = block;
    }
    return block;
}

extern "C" void __wrap_free(void* block) {
    for (int i = 0; i < watch.live_count; ++i) {
        if (watch.live[i] == block) {
            watch.live[i] = watch.live[--watch.live_count];
            break;
        }
    }
    __real_free(block);
}

namespace {

using BlockFunction = void (*)(scicos_block*, int);
using Vector = std::vector<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// Every flag but Initialization, OutputUpdate and Ending, and values the simulator never sends.
const int kOtherFlags[] = {CosError,
                           DerivativeState,
                           StateUpdate,
                           OutputEventTiming,
                           ReInitialization,
                           ContinuousPropertiesUpdate,
                           ZeroCrossing,
                           Jacobian,
                           8,
                           -1,
                           42};

bool same_bits(const Vector& a, const Vector& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The block's options beside the robot.
struct Options {
    bool gravity_given = false;
    Vect gravity{0, 0, 0};
    bool load_given = false;
    Vector load;
};

// The block parameters of a robot, laid out as vandra_params lays them out (vandra_block_layout.h),
// then the options.
struct Parameters {
    Vector rpar;
    std::vector<int> ipar;
};

Parameters parameters_of(const std::vector<LinkSpec>& links, int dh, const Vect& gravity,
                         const Options& options = {}) {
    Parameters p;
    p.rpar = {static_cast<double>(links.size()), static_cast<double>(dh), gravity.x, gravity.y,
              gravity.z};
    for (const LinkSpec& link : links) {
        const Vector values = params_of(link);
        p.rpar.insert(p.rpar.end(), values.begin(), values.begin() + VANDRA_LINK_PARAMETERS);
    }
    if (options.gravity_given) {
        p.rpar.insert(p.rpar.end(), {options.gravity.x, options.gravity.y, options.gravity.z});
    }
    if (options.load_given) {
        p.rpar.insert(p.rpar.end(), options.load.begin(), options.load.end());
    }
    p.ipar = {options.gravity_given ? 1 : 0, options.load_given ? 1 : 0};
    return p;
}

// A block of either kind with its record, parameters, ports of n x 1 and its work slot.
class TestBlock {
  public:
    TestBlock(BlockFunction function, Parameters parameters, int n)
        : TestBlock(function, std::move(parameters), std::vector<PortSize>(3, PortSize{n, 1}),
                    {PortSize{n, 1}}) {}
    TestBlock(BlockFunction function, Parameters parameters, const std::vector<PortSize>& in,
              const std::vector<PortSize>& out)
        : function_(function), parameters_(std::move(parameters)), record_(in, out) {
        scicos_block* block = record_.get();
        block->work = &work_;
        block->nrpar = static_cast<int>(parameters_.rpar.size());
        block->rpar = parameters_.rpar.empty() ? nullptr : parameters_.rpar.data();
        block->nipar = static_cast<int>(parameters_.ipar.size());
        block->ipar = parameters_.ipar.empty() ? nullptr : parameters_.ipar.data();
        for (std::vector<double>& port : record_.outputs()) {
            port.assign(port.size(), marker());
        }
    }
    ~TestBlock() { run(Ending); }
    TestBlock(const TestBlock&) = delete;
    TestBlock& operator=(const TestBlock&) = delete;

    void run(int flag) { function_(record_.get(), flag); }
    scicos_block* get() { return record_.get(); }
    void* work() const { return work_; }
    Vector& input(int port) { return record_.input(port); }
    Vector& output() { return record_.output(0); }

  private:
    BlockFunction function_;
    Parameters parameters_;
    BlockRecord record_;
    void* work_ = nullptr;
};

// Runs `flag` with the allocations watched and no reports left from before.
void watched(TestBlock& block, int flag, int fail_at = -1) {
    reports = Reports{};
    arm(fail_at);
    block.run(flag);
    disarm();
}

// The arms of the library's tests in both conventions, their gravity and the block options.
struct Case {
    std::string name;
    std::vector<LinkSpec> links;
    int dh;
    Options options;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    Options gravity;
    gravity.gravity_given = true;
    gravity.gravity = Vect{0.4, -9.1, 2.5};
    Options load;
    load.load_given = true;
    load.load = {1.5, -2.0, 0.7, 0.3, -0.25, 0.9};
    Options both = load;
    both.gravity_given = true;
    both.gravity = Vect{0.0, 0.0, 0.0};
    const Options variants[] = {Options{}, gravity, load, both};
    const char* variant_names[] = {"", ", gravity override", ", tip load", ", both, no gravity"};
    for (const NamedArm& arm : test_arms(true)) {
        for (int v = 0; v < 4; ++v) {
            out.push_back({arm.name + variant_names[v], arm.standard, 0, variants[v]});
            out.push_back({arm.name + " (modified)" + variant_names[v], arm_modified(arm.standard),
                           1, variants[v]});
        }
    }
    return out;
}

const Vect kRobotGravity{0.3, -0.2, 9.81};

// The robot the block should hold: the library's constructors on the same links.
struct Reference {
    explicit Reference(const Case& c)
        : robot(c.links, c.options.gravity_given ? c.options.gravity : kRobotGravity, c.dh),
          fext(c.options.load_given ? c.options.load.data() : nullptr) {}
    TestRobot robot;
    const double* fext;
};

// Joint samples: q, qd, qdd (or tau) of the given size, different for each seed.
Vector sample(int n, unsigned seed, double range) {
    return random_joints(n, seed, range);
}

TEST(VandraIdBlock, GivesWhatTheVandraCommandsRoutineGivesToTheBit) {
    for (const Case& c : cases()) {
        const int n = static_cast<int>(c.links.size());
        TestBlock block(block_vandra_id, parameters_of(c.links, c.dh, kRobotGravity, c.options), n);
        watched(block, Initialization);
        ASSERT_TRUE(reports.faults.empty()) << c.name << ": " << reports.faults.front();
        ASSERT_NE(block.work(), nullptr) << c.name;
        Reference reference(c);
        for (unsigned s = 0; s < 5; ++s) {
            block.input(0) = sample(n, 10 * s + 1, 2.5);
            block.input(1) = sample(n, 10 * s + 2, 3.0);
            block.input(2) = sample(n, 10 * s + 3, 8.0);
            for (int port = 0; port < 3; ++port) {
                block.get()->inptr[port] = block.input(port).data();
            }
            watched(block, OutputUpdate);
            EXPECT_EQ(watch.seen, 0) << c.name << ": a step allocates";
            // The vandra command evaluates its samples with newton_euler_batch.
            Vector batch(n);
            newton_euler_batch(reference.robot.get(), block.input(0).data(), block.input(1).data(),
                               block.input(2).data(), reference.fext, 1, batch.data());
            EXPECT_TRUE(same_bits(block.output(), batch)) << c.name << ", sample " << s;
            const Vector single =
                reference.robot.tau(block.input(0), block.input(1), block.input(2), reference.fext);
            EXPECT_TRUE(same_bits(block.output(), single)) << c.name << ", sample " << s;
        }
    }
}

TEST(VandraFdBlock, GivesTheLibrarysForwardDynamicsToTheBit) {
    for (const Case& c : cases()) {
        const int n = static_cast<int>(c.links.size());
        TestBlock block(block_vandra_fd, parameters_of(c.links, c.dh, kRobotGravity, c.options), n);
        watched(block, Initialization);
        ASSERT_TRUE(reports.faults.empty()) << c.name << ": " << reports.faults.front();
        Reference reference(c);
        std::vector<char> workspace(vandra_workspace_size(n));
        for (unsigned s = 0; s < 5; ++s) {
            const Vector tau = sample(n, 10 * s + 4, 20.0);
            const Vector q = sample(n, 10 * s + 5, 2.5);
            const Vector qd = sample(n, 10 * s + 6, 3.0);
            block.input(0) = tau;
            block.input(1) = q;
            block.input(2) = qd;
            for (int port = 0; port < 3; ++port) {
                block.get()->inptr[port] = block.input(port).data();
            }
            watched(block, OutputUpdate);
            EXPECT_EQ(watch.seen, 0) << c.name << ": a step allocates";
            EXPECT_TRUE(reports.faults.empty()) << c.name;

            reference.robot.place(q);
            Vector qdd(n);
            ASSERT_EQ(vandra_forward_dynamics(reference.robot.get(), qdd.data(), qd.data(),
                                              tau.data(), reference.fext, 1, workspace.data()),
                      0)
                << c.name;
            EXPECT_TRUE(same_bits(block.output(), qdd)) << c.name << ", sample " << s;
            // And back: the inverse dynamics of the accelerations are the torques.
            const Vector back = reference.robot.tau(q, qd, block.output(), reference.fext);
            for (int k = 0; k < n; ++k) {
                EXPECT_NEAR(back[k], tau[k], 1e-9 * (1 + std::fabs(tau[k]))) << c.name;
            }
        }
    }
}

// A two-link arm whose second link has no mass, inertia or motor: its joint carries nothing.
std::vector<LinkSpec> arm_with_empty_tip() {
    std::vector<LinkSpec> links(2);
    links[0].a = 1.0;
    links[0].m = 2.0;
    links[0].r = Vect{-0.5, 0, 0};
    links[0].I = {0.1, 0, 0, 0, 0.2, 0, 0, 0, 0.3};
    links[1].a = 0.5;
    return links;
}

TEST(VandraFdBlock, SingularMassMatrixStopsTheSimulationWithAMessage) {
    TestBlock block(block_vandra_fd, parameters_of(arm_with_empty_tip(), 0, kRobotGravity), 2);
    watched(block, Initialization);
    ASSERT_TRUE(reports.faults.empty());
    block.input(0) = {1.0, 0.0};
    block.input(1) = {0.3, -0.2};
    block.input(2) = {0.0, 0.0};
    watched(block, OutputUpdate);
    EXPECT_EQ(
        reports.faults,
        std::vector<std::string>{
            "VANDRA_FD: the mass matrix is singular at t = 0.75: joint 2 has no inertia of its "
            "own in this pose (or the pose is not finite), so the accelerations are "
            "undefined"});
    EXPECT_TRUE(reports.codes.empty());
    EXPECT_TRUE(same_bits(block.output(), Vector(2, marker()))) << "no accelerations written";
    EXPECT_NE(block.work(), nullptr) << "released at Ending, which the simulator sends next";
}

TEST(VandraFdBlock, PoseThatIsNotFiniteIsRefusedLikeASingularOne) {
    const std::vector<LinkSpec> arm = six_axis_arm(true);
    TestBlock block(block_vandra_fd, parameters_of(arm, 0, kRobotGravity), 6);
    watched(block, Initialization);
    block.input(1)[2] = kNaN;
    watched(block, OutputUpdate);
    ASSERT_EQ(reports.faults.size(), 1u);
    EXPECT_EQ(
        reports.faults[0].rfind("VANDRA_FD: the mass matrix is singular at t = 0.75: joint ", 0),
        0u)
        << reports.faults[0];
    EXPECT_TRUE(same_bits(block.output(), Vector(6, marker())));
}

// ---- Flags ------------------------------------------------------------------------------------

const BlockFunction kBlocks[] = {block_vandra_id, block_vandra_fd};
const char* const kBlockNames[] = {"VANDRA_ID", "VANDRA_FD"};

TEST(VandraBlocks, InitialisationTakesTheWorkMemoryAndEndingReleasesIt) {
    const std::vector<LinkSpec> arm = six_axis_arm(true);
    for (BlockFunction function : kBlocks) {
        TestBlock block(function, parameters_of(arm, 0, kRobotGravity), 6);
        watched(block, Initialization);
        EXPECT_TRUE(reports.faults.empty() && reports.codes.empty());
        ASSERT_NE(block.work(), nullptr);
        // The record, the robot's gravity, its link array and three blocks per link.
        EXPECT_EQ(watch.seen, 3 + 3 * 6);
        EXPECT_EQ(watch.live_count, 3 + 3 * 6);
        watched(block, Ending);
        EXPECT_EQ(block.work(), nullptr);
        EXPECT_EQ(watch.live_count, 0) << "every block released";
        watched(block, Ending);  // a second Ending, or one without Initialization, does nothing
        EXPECT_EQ(block.work(), nullptr);
        EXPECT_TRUE(reports.faults.empty() && reports.codes.empty());
        // Initialised twice without an Ending in between: the first memory is not kept.
        watched(block, Initialization);
        watched(block, Initialization);
        EXPECT_EQ(watch.live_count, 3 + 3 * 6);
        watched(block, Ending);
        EXPECT_EQ(watch.live_count, 0);
    }
}

TEST(VandraBlocks, EveryOtherFlagLeavesRecordPortsAndMemoryUntouched) {
    const std::vector<LinkSpec> arm = random_arm(5, 7, true);
    for (BlockFunction function : kBlocks) {
        TestBlock block(function, parameters_of(arm, 0, kRobotGravity), 5);
        block.run(Initialization);
        for (int port = 0; port < 3; ++port) {
            block.input(port) = sample(5, port + 1, 1.0);
            block.get()->inptr[port] = block.input(port).data();
        }
        block.run(OutputUpdate);
        const Vector first = block.output();
        void* memory = block.work();
        for (int flag : kOtherFlags) {
            block.output().assign(5, marker());
            scicos_block before;
            std::memcpy(static_cast<void*>(&before), block.get(), sizeof before);
            watched(block, flag);
            EXPECT_EQ(std::memcmp(static_cast<void*>(&before), block.get(), sizeof before), 0)
                << "flag " << flag;
            EXPECT_EQ(block.work(), memory) << "flag " << flag;
            EXPECT_TRUE(same_bits(block.output(), Vector(5, marker()))) << "flag " << flag;
            EXPECT_EQ(watch.seen, 0);
            EXPECT_TRUE(reports.faults.empty() && reports.codes.empty());
        }
        block.run(OutputUpdate);
        EXPECT_TRUE(same_bits(block.output(), first)) << "the same step gives the same output";
    }
}

TEST(VandraBlocks, AStepWithoutInitialisationIsReportedAndWritesNothing) {
    for (int b = 0; b < 2; ++b) {
        TestBlock block(kBlocks[b], parameters_of(six_axis_arm(false), 0, kRobotGravity), 6);
        watched(block, OutputUpdate);
        EXPECT_EQ(reports.faults, std::vector<std::string>{std::string(kBlockNames[b]) +
                                                           ": the block was not initialised"});
        EXPECT_TRUE(same_bits(block.output(), Vector(6, marker())));
    }
}

// ---- Allocation failures ----------------------------------------------------------------------

TEST(VandraBlocks, EachAllocationOfTheInitialisationFailsInTurn) {
    for (const NamedArm& arm : test_arms(true)) {
        const int n = static_cast<int>(arm.standard.size());
        Options load;
        load.load_given = true;
        load.load = {1, 2, 3, 4, 5, 6};
        for (BlockFunction function : kBlocks) {
            TestBlock block(function, parameters_of(arm.standard, 0, kRobotGravity, load), n);
            watched(block, Initialization);
            const int count = watch.seen;
            ASSERT_EQ(count, 3 + 3 * n);
            block.run(Ending);
            for (int fail_at = 0; fail_at < count; ++fail_at) {
                watched(block, Initialization, fail_at);
                EXPECT_EQ(reports.codes, std::vector<int>{-16}) << arm.name << ", " << fail_at;
                EXPECT_TRUE(reports.faults.empty()) << arm.name << ", " << fail_at;
                EXPECT_EQ(block.work(), nullptr) << arm.name << ", " << fail_at;
                EXPECT_EQ(watch.live_count, 0)
                    << arm.name << ": allocation " << fail_at << " failed and something was kept";
                EXPECT_EQ(watch.seen, fail_at + 1) << "nothing is tried after a failure";
                watched(block, Ending);
                EXPECT_TRUE(reports.faults.empty() && reports.codes.empty());
            }
        }
    }
}

// ---- Bad parameters and ports -----------------------------------------------------------------

struct Refusal {
    const char* name;
    Parameters parameters;
    std::vector<PortSize> in;
    std::vector<PortSize> out;
    std::string message;  // after "VANDRA_ID: " or "VANDRA_FD: "
};

// The two-link planar arm: rpar holds 5 + 2 * 25 = 55 values.
std::vector<LinkSpec> planar_arm() {
    std::vector<LinkSpec> links(2);
    links[0].a = 1.0;
    links[0].m = 2.0;
    links[0].r = Vect{-0.5, 0, 0};
    links[0].I = {0.1, 0, 0, 0, 0.1, 0, 0, 0, 0.3};
    links[1].a = 0.8;
    links[1].m = 1.5;
    links[1].r = Vect{-0.4, 0, 0};
    links[1].I = {0.1, 0, 0, 0, 0.1, 0, 0, 0, 0.2};
    return links;
}

Parameters planar(const Options& options = {}) {
    return parameters_of(planar_arm(), 0, Vect{0, 9.81, 0}, options);
}

Parameters with_rpar(Parameters p, int index, double value) {
    p.rpar.at(index - 1) = value;  // index as in Scilab, from 1
    return p;
}

Parameters with_ipar(Parameters p, std::vector<int> ipar) {
    p.ipar = std::move(ipar);
    return p;
}

Parameters resized(Parameters p, std::size_t size) {
    p.rpar.resize(size, 0.0);
    return p;
}

std::vector<Refusal> refusals() {
    const std::vector<PortSize> in(3, PortSize{2, 1});
    const std::vector<PortSize> out{PortSize{2, 1}};
    Options gravity;
    gravity.gravity_given = true;
    gravity.gravity = Vect{0, 0, 9.81};
    Options load;
    load.load_given = true;
    load.load = {1, 2, 3, 4, 5, 6};
    Options both = load;
    both.gravity_given = true;
    both.gravity = gravity.gravity;
    // Link 2's mass is parameter 8 of link 2: rpar(5 + 25 + 8) = rpar(38).
    return {
        {"no ipar", with_ipar(planar(), {}), in, out,
         "ipar must be [gravity given; tip load given], each 0 or 1 (0 values given)"},
        {"ipar of three", with_ipar(planar(), {0, 0, 0}), in, out,
         "ipar must be [gravity given; tip load given], each 0 or 1 (3 values given)"},
        {"ipar not 0 or 1", with_ipar(planar(), {2, 0}), in, out,
         "ipar must be [gravity given; tip load given], each 0 or 1 (2 values given)"},
        {"no rpar", resized(planar(), 0), in, out, "rpar holds 0 values; at least 5 expected"},
        {"options without room", resized(planar(both), 13), in, out,
         "rpar holds 13 values; at least 14 expected"},
        {"no links", with_rpar(planar(), 1, 0), in, out,
         "rpar(1), the number of links, is 0; a whole number of 1 or more expected"},
        {"fraction of links", with_rpar(planar(), 1, 1.5), in, out,
         "rpar(1), the number of links, is 1.5; a whole number of 1 or more expected"},
        {"negative links", with_rpar(planar(), 1, -2), in, out,
         "rpar(1), the number of links, is -2; a whole number of 1 or more expected"},
        {"NaN links", with_rpar(planar(), 1, kNaN), in, out,
         "rpar(1), the number of links, is nan; a whole number of 1 or more expected"},
        {"more links than values", with_rpar(planar(), 1, 3), in, out,
         "rpar holds 55 values; 80 expected for 3 links"},
        {"huge number of links", with_rpar(planar(), 1, 1e300), in, out,
         "rpar holds 55 values; 2.5e+301 expected for 1e+300 links"},
        {"a value too many", resized(planar(), 56), in, out,
         "rpar holds 56 values; 55 expected for 2 links"},
        {"a value short", resized(planar(), 54), in, out,
         "rpar holds 54 values; 55 expected for 2 links"},
        {"gravity override missing", resized(planar(), 55 + 6), in, out,
         "rpar holds 61 values; 55 expected for 2 links"},
        {"load missing", with_ipar(planar(gravity), {1, 1}), in, out,
         "rpar holds 58 values; 64 expected for 2 links"},
        {"convention", with_rpar(planar(), 2, 2), in, out,
         "rpar(2), the DH convention, is 2; 0 (standard) or 1 (modified) expected"},
        {"fractional convention", with_rpar(planar(), 2, 0.5), in, out,
         "rpar(2), the DH convention, is 0.5; 0 (standard) or 1 (modified) expected"},
        {"robot gravity", with_rpar(planar(), 4, kInf), in, out,
         "rpar(4), the robot's gravity, is inf; every parameter must be finite"},
        {"mass of link 2", with_rpar(planar(), 38, kNaN), in, out,
         "rpar(38), parameter 8 of link 2, is nan; every parameter must be finite"},
        {"Coulomb friction of link 1", with_rpar(planar(), 30, -kInf), in, out,
         "rpar(30), parameter 25 of link 1, is -inf; every parameter must be finite"},
        {"gravity override", with_rpar(planar(gravity), 57, kNaN), in, out,
         "rpar(57), the gravity override, is nan; every parameter must be finite"},
        {"tip load", with_rpar(planar(both), 64, kInf), in, out,
         "rpar(64), the tip load, is inf; every parameter must be finite"},
        {"tip load alone", with_rpar(planar(load), 56, kNaN), in, out,
         "rpar(56), the tip load, is nan; every parameter must be finite"},
        {"joint type 2", with_rpar(planar(), 10, 2), in, out,
         "rpar(10), the joint type of link 1, is 2; 0 (revolute) or 1 (prismatic) expected"},
        {"joint type -1", with_rpar(planar(), 35, -1), in, out,
         "rpar(35), the joint type of link 2, is -1; 0 (revolute) or 1 (prismatic) expected"},
        {"two inputs",
         planar(),
         {PortSize{2, 1}, PortSize{2, 1}},
         out,
         "2 inputs and 1 outputs; 3 inputs and 1 output expected"},
        {"two outputs",
         planar(),
         in,
         {PortSize{2, 1}, PortSize{2, 1}},
         "3 inputs and 2 outputs; 3 inputs and 1 output expected"},
        {"input of three rows",
         planar(),
         {PortSize{2, 1}, PortSize{3, 1}, PortSize{2, 1}},
         out,
         "input 2 is 3x1 of type 10; the robot has 2 links, so 2x1 reals (type 10) expected"},
        {"input row",
         planar(),
         {PortSize{2, 1}, PortSize{2, 1}, PortSize{1, 2}},
         out,
         "input 3 is 1x2 of type 10; the robot has 2 links, so 2x1 reals (type 10) expected"},
        {"output of one row",
         planar(),
         in,
         {PortSize{1, 1}},
         "output 1 is 1x1 of type 10; the robot has 2 links, so 2x1 reals (type 10) expected"},
    };
}

TEST(VandraBlocks, BadParametersAndPortsAreRefusedWithAMessageAndNothingKept) {
    for (int b = 0; b < 2; ++b) {
        for (const Refusal& r : refusals()) {
            TestBlock block(kBlocks[b], r.parameters, r.in, r.out);
            watched(block, Initialization);
            EXPECT_EQ(reports.faults,
                      std::vector<std::string>{std::string(kBlockNames[b]) + ": " + r.message})
                << r.name;
            EXPECT_TRUE(reports.codes.empty()) << r.name;
            EXPECT_EQ(block.work(), nullptr) << r.name;
            EXPECT_EQ(watch.seen, 0) << r.name << ": allocated before the checks were done";
        }
    }
}

TEST(VandraBlocks, PortTypeOtherThanRealIsRefused) {
    TestBlock block(block_vandra_id, planar(), 2);
    block.get()->insz[2 * 3 + 1] = SCSINT32_N;  // input 2 declared int32
    watched(block, Initialization);
    EXPECT_EQ(reports.faults,
              std::vector<std::string>{"VANDRA_ID: input 2 is 2x1 of type 84; the robot has 2 "
                                       "links, so 2x1 reals (type 10) expected"});
}

// The truncation of the joint type is the decoder's: 0.7 is revolute, 1.9 prismatic.
TEST(VandraBlocks, JointTypesAreTruncatedAsTheDecoderTruncatesThem) {
    Parameters p = planar();
    p.rpar[5 + 4] = 0.7;
    TestBlock block(block_vandra_id, p, 2);
    watched(block, Initialization);
    EXPECT_TRUE(reports.faults.empty());
    EXPECT_NE(block.work(), nullptr);
}

// ---- The arm blocks -----------------------------------------------------------------------------

// A rigid transform: a turn about the axis (x, y, z) by `angle` and a shift p.
std::vector<double> rigid(double x, double y, double z, double angle, const Vect& p) {
    const double norm = std::sqrt(x * x + y * y + z * z);
    const double u[3] = {x / norm, y / norm, z / norm};
    const double c = std::cos(angle), s = std::sin(angle), v = 1 - c;
    return {c + u[0] * u[0] * v,
            u[1] * u[0] * v + u[2] * s,
            u[2] * u[0] * v - u[1] * s,
            0,
            u[0] * u[1] * v - u[2] * s,
            c + u[1] * u[1] * v,
            u[2] * u[1] * v + u[0] * s,
            0,
            u[0] * u[2] * v + u[1] * s,
            u[1] * u[2] * v - u[0] * s,
            c + u[2] * u[2] * v,
            0,
            p.x,
            p.y,
            p.z,
            1};
}

const std::vector<double> kBase = rigid(1, 0.2, 0, kPi, Vect{0.3, -0.2, 2});
const std::vector<double> kTool = rigid(0.2, 1, 0.5, 0.7, Vect{0.01, 0.02, 0.1});

// An arm block's options after the robot's column.
struct ArmOptions {
    std::vector<double> base = kBase;
    std::vector<double> tool = kTool;
    std::vector<int> ipar;
    bool solver = false;
    std::vector<double> limits;  // n lower, n upper
    std::vector<double> mask = {1, 1, 1, 1, 1, 1};
    double tol = 1e-10;
    double seed = 0;
};

Parameters arm_parameters(const std::vector<LinkSpec>& links, int dh, const ArmOptions& o) {
    Parameters p = parameters_of(links, dh, kRobotGravity);
    p.rpar.insert(p.rpar.end(), o.base.begin(), o.base.end());
    p.rpar.insert(p.rpar.end(), o.tool.begin(), o.tool.end());
    if (o.solver) {
        p.rpar.insert(p.rpar.end(), o.limits.begin(), o.limits.end());
        p.rpar.insert(p.rpar.end(), o.mask.begin(), o.mask.end());
        p.rpar.push_back(o.tol);
        p.rpar.push_back(o.seed);
    }
    p.ipar = o.ipar;
    return p;
}

// Limits of +-range around 0 for every joint, the first one without a lower limit.
std::vector<double> limits_of(int n, double range) {
    std::vector<double> limits(2 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        limits[static_cast<std::size_t>(k)] = k == 0 ? -kInf : -range;
        limits[static_cast<std::size_t>(n + k)] = range;
    }
    return limits;
}

ArmOptions solver_options(int n) {
    ArmOptions o;
    o.solver = true;
    o.limits = limits_of(n, 2.5);
    o.ipar = {300, 0};
    return o;
}

const std::vector<PortSize> kJointPort(int n) {
    return {PortSize{n, 1}};
}

TEST(VandraArmBlocks, FkineAndJacobGiveTheCommandsRoutinesToTheBit) {
    for (const NamedArm& arm : test_arms(false)) {
        for (int dh : {0, 1}) {
            const std::vector<LinkSpec> links = dh ? arm_modified(arm.standard) : arm.standard;
            const int n = static_cast<int>(links.size());
            const std::string name = arm.name + (dh ? " (modified)" : "");
            TestRobot reference(links, kRobotGravity, dh);
            ArmOptions none;
            none.base = none.tool =
                std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            for (const ArmOptions& placed : {ArmOptions{}, none}) {
                TestBlock fkine(block_vandra_fkine, arm_parameters(links, dh, placed),
                                kJointPort(n), {PortSize{4, 4}});
                ArmOptions world = placed, in_tool = placed;
                world.ipar = {VANDRA_IN_BASE_FRAME};
                in_tool.ipar = {VANDRA_IN_TOOL_FRAME};
                TestBlock jacob_world(block_vandra_jacob, arm_parameters(links, dh, world),
                                      kJointPort(n), {PortSize{6, n}});
                TestBlock jacob_tool(block_vandra_jacob, arm_parameters(links, dh, in_tool),
                                     kJointPort(n), {PortSize{6, n}});
                TestBlock* blocks[] = {&fkine, &jacob_world, &jacob_tool};
                for (TestBlock* b : blocks) {
                    watched(*b, Initialization);
                    ASSERT_TRUE(reports.faults.empty()) << name << ": " << reports.faults.front();
                }
                const double* base = placed.base.data();
                const double* tool = placed.tool.data();
                for (unsigned s = 0; s < 4; ++s) {
                    Vector q = sample(n, 7 * s + 1, 2.5);
                    Vector T(16), Jw(6 * static_cast<std::size_t>(n)), Jt(Jw.size());
                    vandra_arm_tool_pose_batch(reference.get(), base, tool, q.data(), 1, T.data());
                    vandra_arm_jacobian_batch(reference.get(), base, tool, q.data(), 1,
                                              VANDRA_IN_BASE_FRAME, Jw.data());
                    vandra_arm_jacobian_batch(reference.get(), base, tool, q.data(), 1,
                                              VANDRA_IN_TOOL_FRAME, Jt.data());
                    const Vector* expected[] = {&T, &Jw, &Jt};
                    for (int k = 0; k < 3; ++k) {
                        blocks[k]->input(0) = q;
                        blocks[k]->get()->inptr[0] = blocks[k]->input(0).data();
                        watched(*blocks[k], OutputUpdate);
                        EXPECT_EQ(watch.seen, 0) << name << ": a step allocates";
                        EXPECT_TRUE(same_bits(blocks[k]->output(), *expected[k]))
                            << name << ", block " << k << ", sample " << s;
                    }
                }
            }
        }
    }
}

TEST(VandraArmBlocks, IkineGivesTheSolversJointsAndFlagToTheBit) {
    for (const NamedArm& arm : test_arms(false)) {
        const std::vector<LinkSpec>& links = arm.standard;
        const int n = static_cast<int>(links.size());
        ArmOptions o = solver_options(n);
        if (n < 6) {
            o.mask = {1, 1, 1, 0, 0, 0};
        }
        o.tol = 1e-11;
        o.seed = 5;
        o.ipar = {200, 2};
        TestBlock block(block_vandra_ikine, arm_parameters(links, 0, o),
                        {PortSize{4, 4}, PortSize{n, 1}}, {PortSize{n, 1}, PortSize{1, 1}});
        watched(block, Initialization);
        ASSERT_TRUE(reports.faults.empty()) << arm.name << ": " << reports.faults.front();
        TestRobot reference(links, kRobotGravity, 0);
        const VandraArm placed{reference.get(), kBase.data(), kTool.data(), o.limits.data()};
        VandraIkOptions options;
        vandra_ik_default_options(&options);
        std::copy(o.mask.begin(), o.mask.end(), options.mask);
        options.tol = o.tol;
        options.max_iterations = 200;
        options.restarts = 2;
        options.seed = 5;
        std::vector<char> work(vandra_ik_workspace_size(n));
        int reached = 0;
        for (unsigned s = 0; s < 6; ++s) {
            // A target of joints within the limits, or out of reach (s = 5).
            const Vector goal = sample(n, 11 * s + 3, 2.0);
            Vector T(16);
            vandra_arm_tool_pose_batch(reference.get(), kBase.data(), kTool.data(), goal.data(), 1,
                                       T.data());
            if (s == 5) {
                T[12] += 100;
            }
            const Vector start = sample(n, 11 * s + 4, 2.0);
            block.input(0) = T;
            block.input(1) = start;
            for (int port = 0; port < 2; ++port) {
                block.get()->inptr[port] = block.input(port).data();
            }
            watched(block, OutputUpdate);
            EXPECT_EQ(watch.seen, 0) << arm.name << ": a step allocates";
            Vector q(n);
            const int32_t ok = vandra_ikine(&placed, T.data(), start.data(), &options, q.data(),
                                            nullptr, work.data());
            EXPECT_TRUE(same_bits(block.output(), q)) << arm.name << ", sample " << s;
            EXPECT_EQ(block.get()->outptr[1] != nullptr
                          ? static_cast<double*>(block.get()->outptr[1])[0]
                          : -1,
                      ok)
                << arm.name << ", sample " << s;
            reached += ok;
            if (s == 5) {
                EXPECT_EQ(ok, 0) << arm.name << ": a target out of reach";
            }
        }
        EXPECT_GE(reached, 1) << arm.name;
    }
}

struct ArmRefusal {
    const char* name;
    BlockFunction function;
    Parameters parameters;
    std::vector<PortSize> in;
    std::vector<PortSize> out;
    std::string message;
};

// The planar arm in the arm blocks: rpar holds 55 values of the robot, then base and tool (56 to
// 87), and the solver's limits (88, 89 lower; 90, 91 upper), mask (92 to 97), tolerance (98) and
// seed (99).
std::vector<ArmRefusal> arm_refusals() {
    ArmOptions placement;
    ArmOptions frame = placement;
    frame.ipar = {0};
    const ArmOptions solver = solver_options(2);
    const Parameters fk = arm_parameters(planar_arm(), 0, placement);
    const Parameters jacobian = arm_parameters(planar_arm(), 0, frame);
    const Parameters ik = arm_parameters(planar_arm(), 0, solver);
    const std::vector<PortSize> q{PortSize{2, 1}};
    const std::vector<PortSize> pose{PortSize{4, 4}};
    const std::vector<PortSize> J{PortSize{6, 2}};
    const std::vector<PortSize> ik_in{PortSize{4, 4}, PortSize{2, 1}};
    const std::vector<PortSize> ik_out{PortSize{2, 1}, PortSize{1, 1}};
    const std::string rigid_rule =
        " is no rigid transform (a rotation orthonormal to 1e-9, the last "
        "row 0 0 0 1)";
    const std::string limit_rule = "; [lo hi] with lo <= hi, lo < inf and hi > -inf expected";
    return {
        {"FKINE ipar", block_vandra_fkine, with_ipar(fk, {0}), q, pose,
         "VANDRA_FKINE: ipar must be empty (1 values given)"},
        {"JACOB without ipar", block_vandra_jacob, with_ipar(jacobian, {}), q, J,
         "VANDRA_JACOB: ipar must be [frame], 0 (world) or 1 (tool) (0 values given)"},
        {"JACOB frame 2", block_vandra_jacob, with_ipar(jacobian, {2}), q, J,
         "VANDRA_JACOB: ipar must be [frame], 0 (world) or 1 (tool) (1 values given)"},
        {"IKINE ipar of one", block_vandra_ikine, with_ipar(ik, {300}), ik_in, ik_out,
         "VANDRA_IKINE: ipar must be [maxiter; restarts], neither negative, restarts at most 10000 "
         "(1 values given)"},
        {"IKINE restarts beyond the most", block_vandra_ikine, with_ipar(ik, {300, 10001}), ik_in,
         ik_out,
         "VANDRA_IKINE: ipar must be [maxiter; restarts], neither negative, restarts at most "
         "10000 (2 values given)"},
        {"IKINE negative restarts", block_vandra_ikine, with_ipar(ik, {300, -1}), ik_in, ik_out,
         "VANDRA_IKINE: ipar must be [maxiter; restarts], neither negative, restarts at most 10000 "
         "(2 values given)"},
        {"FKINE without its tool", block_vandra_fkine, resized(fk, 71), q, pose,
         "VANDRA_FKINE: rpar holds 71 values; 87 expected for 2 links"},
        {"IKINE a value short", block_vandra_ikine, resized(ik, 98), ik_in, ik_out,
         "VANDRA_IKINE: rpar holds 98 values; 99 expected for 2 links"},
        {"base stretched", block_vandra_fkine, with_rpar(fk, 56, 2), q, pose,
         "VANDRA_FKINE: rpar(56:71), the base," + rigid_rule},
        {"tool's last row", block_vandra_jacob, with_rpar(jacobian, 75, 0.5), q, J,
         "VANDRA_JACOB: rpar(72:87), the tool," + rigid_rule},
        {"base mirrored", block_vandra_ikine,
         with_rpar(with_rpar(with_rpar(ik, 56, -1), 61, -1), 66, -1), ik_in, ik_out,
         "VANDRA_IKINE: rpar(56:71), the base," + rigid_rule},
        {"base not finite", block_vandra_fkine, with_rpar(fk, 60, kNaN), q, pose,
         "VANDRA_FKINE: rpar(60), element 5 of the base, is nan; every parameter must be finite"},
        {"tool not finite", block_vandra_ikine, with_rpar(ik, 87, kInf), ik_in, ik_out,
         "VANDRA_IKINE: rpar(87), element 16 of the tool, is inf; every parameter must be finite"},
        {"limit NaN", block_vandra_ikine, with_rpar(ik, 89, kNaN), ik_in, ik_out,
         "VANDRA_IKINE: rpar(89), the lower limit of joint 2, is nan; a limit must not be NaN"},
        {"limits crossed", block_vandra_ikine, with_rpar(ik, 88, 3), ik_in, ik_out,
         "VANDRA_IKINE: the limits of joint 1 are [3 2.5]" + limit_rule},
        {"no room below", block_vandra_ikine, with_rpar(with_rpar(ik, 89, kInf), 91, kInf), ik_in,
         ik_out, "VANDRA_IKINE: the limits of joint 2 are [inf inf]" + limit_rule},
        {"negative weight", block_vandra_ikine, with_rpar(ik, 92, -1), ik_in, ik_out,
         "VANDRA_IKINE: the mask must hold 6 weights, none negative and not all 0"},
        {"no weight", block_vandra_ikine,
         arm_parameters(planar_arm(), 0,
                        [] {
                            ArmOptions o = solver_options(2);
                            o.mask.assign(6, 0.0);
                            return o;
                        }()),
         ik_in, ik_out, "VANDRA_IKINE: the mask must hold 6 weights, none negative and not all 0"},
        {"weight not finite", block_vandra_ikine, with_rpar(ik, 93, kInf), ik_in, ik_out,
         "VANDRA_IKINE: rpar(93), weight 2 of the mask, is inf; every parameter must be finite"},
        {"negative tolerance", block_vandra_ikine, with_rpar(ik, 98, -1), ik_in, ik_out,
         "VANDRA_IKINE: the tolerance is -1; a number of 0 or more expected"},
        {"seed not whole", block_vandra_ikine, with_rpar(ik, 99, 0.5), ik_in, ik_out,
         "VANDRA_IKINE: the seed is 0.5; a whole number from 0 to 2^53 expected"},
        {"seed negative", block_vandra_ikine, with_rpar(ik, 99, -1), ik_in, ik_out,
         "VANDRA_IKINE: the seed is -1; a whole number from 0 to 2^53 expected"},
        {"seed NaN", block_vandra_ikine, with_rpar(ik, 99, kNaN), ik_in, ik_out,
         "VANDRA_IKINE: rpar(99), the seed, is nan; every parameter must be finite"},
        {"pose port 3x3",
         block_vandra_fkine,
         fk,
         q,
         {PortSize{3, 3}},
         "VANDRA_FKINE: output 1 is 3x3 of type 10; 4x4 reals (type 10) expected"},
        {"Jacobian port 6x3",
         block_vandra_jacob,
         jacobian,
         q,
         {PortSize{6, 3}},
         "VANDRA_JACOB: output 1 is 6x3 of type 10; the robot has 2 links, so 6x2 reals (type 10) "
         "expected"},
        {"IKINE one input",
         block_vandra_ikine,
         ik,
         {PortSize{4, 4}},
         ik_out,
         "VANDRA_IKINE: 1 inputs and 2 outputs; 2 inputs and 2 outputs expected"},
        {"IKINE target 4x1",
         block_vandra_ikine,
         ik,
         {PortSize{4, 1}, PortSize{2, 1}},
         ik_out,
         "VANDRA_IKINE: input 1 is 4x1 of type 10; 4x4 reals (type 10) expected"},
        {"IKINE flag 2x1",
         block_vandra_ikine,
         ik,
         ik_in,
         {PortSize{2, 1}, PortSize{2, 1}},
         "VANDRA_IKINE: output 2 is 2x1 of type 10; 1x1 reals (type 10) expected"},
        {"FKINE of two inputs",
         block_vandra_fkine,
         fk,
         {PortSize{2, 1}, PortSize{2, 1}},
         pose,
         "VANDRA_FKINE: 2 inputs and 1 outputs; 1 input and 1 output expected"},
    };
}

TEST(VandraArmBlocks, BadParametersAndPortsAreRefusedWithAMessageAndNothingKept) {
    for (const ArmRefusal& r : arm_refusals()) {
        TestBlock block(r.function, r.parameters, r.in, r.out);
        watched(block, Initialization);
        EXPECT_EQ(reports.faults, std::vector<std::string>{r.message}) << r.name;
        EXPECT_TRUE(reports.codes.empty()) << r.name;
        EXPECT_EQ(block.work(), nullptr) << r.name;
        EXPECT_EQ(watch.seen, 0) << r.name << ": allocated before the checks were done";
    }
}

TEST(VandraArmBlocks, EachAllocationOfTheInitialisationFailsInTurnAndEndingReleasesAll) {
    const std::vector<LinkSpec> arm = six_axis_arm(false);
    ArmOptions frame;
    frame.ipar = {1};
    const struct {
        BlockFunction function;
        Parameters parameters;
        std::vector<PortSize> in;
        std::vector<PortSize> out;
    } blocks[] = {
        {block_vandra_fkine, arm_parameters(arm, 0, ArmOptions{}), kJointPort(6), {PortSize{4, 4}}},
        {block_vandra_jacob, arm_parameters(arm, 0, frame), kJointPort(6), {PortSize{6, 6}}},
        {block_vandra_ikine,
         arm_parameters(arm, 0, solver_options(6)),
         {PortSize{4, 4}, PortSize{6, 1}},
         {PortSize{6, 1}, PortSize{1, 1}}},
    };
    for (const auto& b : blocks) {
        TestBlock block(b.function, b.parameters, b.in, b.out);
        watched(block, Initialization);
        // The record (with the limits and the solver's work area), the robot's gravity, its link
        // array and three blocks per link.
        ASSERT_EQ(watch.seen, 3 + 3 * 6);
        watched(block, Ending);
        EXPECT_EQ(watch.live_count, 0);
        for (int fail_at = 0; fail_at < 3 + 3 * 6; ++fail_at) {
            watched(block, Initialization, fail_at);
            EXPECT_EQ(reports.codes, std::vector<int>{-16}) << fail_at;
            EXPECT_EQ(block.work(), nullptr) << fail_at;
            EXPECT_EQ(watch.live_count, 0) << "allocation " << fail_at << " failed, some kept";
            watched(block, Ending);
        }
        // Every other flag leaves it alone, and a step without initialisation is reported.
        watched(block, OutputUpdate);
        EXPECT_EQ(reports.faults.size(), 1u);
        for (int flag : kOtherFlags) {
            watched(block, flag);
            EXPECT_TRUE(reports.faults.empty() && reports.codes.empty() && watch.seen == 0);
        }
    }
}

}  // namespace
