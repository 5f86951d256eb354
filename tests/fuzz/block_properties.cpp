// The computational functions of the dynamics blocks VANDRA_ID and VANDRA_FD and of the arm blocks
// VANDRA_FKINE, VANDRA_JACOB and VANDRA_IKINE under arbitrary parameters, ports and flags, with the
// simulator's reporting functions played by this program: an initialisation either reports a fault
// and keeps nothing or keeps the block's memory without a report; a step allocates nothing, changes
// nothing but the output and depends on nothing but the inputs; other flags touch nothing; ending
// releases everything (LeakSanitizer); a failed allocation during the initialisation is the
// simulator's out-of-memory error.
#include <array>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "block_record.h"
#include "conversion_test_support.h"
#include "failing_malloc.h"
#include "fuzz_check.h"
#include "library_properties.h"
#include "rigid_transform.h"
#include "robot_fixtures.h"
#include "vandra_blocks.h"
#include "vandra_ik.h"

namespace {

// What the blocks told the simulator since the last reset.
struct SimulatorReports {
    int faults = 0;      // Coserror
    int error_code = 0;  // the last set_block_error
};
SimulatorReports reports;

}  // namespace

extern "C" __attribute__((visibility("default"))) void Coserror(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ++reports.faults;
}

extern "C" __attribute__((visibility("default"))) void set_block_error(int code) {
    reports.error_code = code;
}

extern "C" __attribute__((visibility("default"))) double get_scicos_time() {
    return 0.5;
}

namespace zrl_fuzz {
namespace {

using BlockFunction = void (*)(scicos_block*, int);

constexpr int kOutOfMemory = -16;  // the simulator's code for a failed allocation
constexpr int kMaxBlockLinks = 8;

// What a block's parameters hold after the robot's column, and its ports.
enum class Layout { kDynamics, kPose, kJacobian, kSolver };

struct DynamicsBlock {
    const char* name;
    BlockFunction function;
    Layout layout;
};
const DynamicsBlock kDynamicsBlocks[] = {{"VANDRA_ID", block_vandra_id, Layout::kDynamics},
                                         {"VANDRA_FD", block_vandra_fd, Layout::kDynamics},
                                         {"VANDRA_FKINE", block_vandra_fkine, Layout::kPose},
                                         {"VANDRA_JACOB", block_vandra_jacob, Layout::kJacobian},
                                         {"VANDRA_IKINE", block_vandra_ikine, Layout::kSolver}};

bool reported() {
    return reports.faults > 0 || reports.error_code != 0;
}

void clear_reports() {
    reports = SimulatorReports{};
}

// A homogeneous transform: mostly a rigid one (rotations by the input's angles, a shift),
// sometimes any 16 values.
void add_transform(FuzzInput& in, bool moderate, std::vector<double>& rpar) {
    if (in.in_range(0, 7) == 0) {
        for (int k = 0; k < 16; ++k) {
            rpar.push_back(OwnedRobot::value(in, moderate));
        }
        return;
    }
    const double roll = in.moderate(), pitch = in.moderate(), yaw = in.moderate();
    const std::array<double, 16> T =
        rigid_transform(roll, pitch, yaw, in.moderate(), in.moderate(), in.moderate());
    rpar.insert(rpar.end(), T.begin(), T.end());
}

// The arm blocks' values after the column: base and tool, and the solver's limits (lower below
// upper, or any values), mask, tolerance and seed.
void add_arm_options(FuzzInput& in, const DynamicsBlock& kind, std::int32_t links, bool moderate,
                     std::vector<double>& rpar) {
    add_transform(in, moderate, rpar);
    add_transform(in, moderate, rpar);
    if (kind.layout != Layout::kSolver) {
        return;
    }
    std::vector<double> lower, upper;
    for (std::int32_t k = 0; k < links; ++k) {
        const double a = OwnedRobot::value(in, moderate), b = OwnedRobot::value(in, moderate);
        const bool ordered = in.in_range(0, 7) != 0;
        lower.push_back(ordered && b < a ? b : a);
        upper.push_back(ordered && b < a ? a : b);
    }
    rpar.insert(rpar.end(), lower.begin(), lower.end());
    rpar.insert(rpar.end(), upper.begin(), upper.end());
    for (int k = 0; k < VANDRA_MASK_SIZE; ++k) {
        rpar.push_back(in.flag() ? in.in_range(0, 2) : OwnedRobot::value(in, moderate));
    }
    rpar.push_back(in.flag() ? 1e-10 : OwnedRobot::value(in, moderate));  // the tolerance
    rpar.push_back(in.flag() ? in.in_range(0, 1000) : in.value());        // the seed
}

// model.rpar: mostly the layout the dialog makes (the robot's column, then the gravity override
// and the tip load that ipar announces, or an arm block's values), sometimes with values dropped
// or added at the end.
std::vector<double> block_parameters(FuzzInput& in, const DynamicsBlock& kind, std::int32_t links,
                                     bool moderate, const std::vector<int>& ipar) {
    std::vector<double> rpar = {in.flag() ? static_cast<double>(links) : in.value(),
                                static_cast<double>(convention(in))};
    for (int k = 0; k < VANDRA_GRAVITY_SIZE; ++k) {
        rpar.push_back(OwnedRobot::value(in, moderate));
    }
    for (std::int32_t k = 0; k < links; ++k) {
        const std::unique_ptr<double[]> p = link_parameters(in, moderate);
        rpar.insert(rpar.end(), p.get(), p.get() + VANDRA_LINK_PARAMETERS);
    }
    if (kind.layout == Layout::kDynamics) {
        const bool gravity = ipar.size() > VANDRA_IPAR_GRAVITY_GIVEN && ipar[0] == 1;
        const bool load = ipar.size() > VANDRA_IPAR_LOAD_GIVEN && ipar[1] == 1;
        for (int k = 0; k < (gravity ? VANDRA_GRAVITY_SIZE : 0) + (load ? VANDRA_LOAD_SIZE : 0);
             ++k) {
            rpar.push_back(OwnedRobot::value(in, moderate));
        }
    } else {
        add_arm_options(in, kind, links, moderate, rpar);
    }
    if (in.in_range(0, 7) == 0) {
        const int change = in.in_range(-3, 3);
        rpar.resize(change < 0 && -change > static_cast<int>(rpar.size())
                        ? 0
                        : static_cast<std::size_t>(static_cast<int>(rpar.size()) + change),
                    in.value());
    }
    return rpar;
}

// model.ipar: mostly as the dialog makes it; the solver's steps and restarts few, or refused,
// so that a step stays short.
std::vector<int> block_flags(FuzzInput& in, const DynamicsBlock& kind) {
    if (in.in_range(0, 7) != 0) {
        switch (kind.layout) {
            case Layout::kDynamics:
                return {in.in_range(0, 1), in.in_range(0, 1)};
            case Layout::kPose:
                return {};
            case Layout::kJacobian:
                return {in.in_range(0, 1)};
            case Layout::kSolver:
                return {in.in_range(0, 40), in.in_range(0, 2)};
        }
    }
    if (kind.layout == Layout::kSolver) {
        static const int kRefused[] = {-1, INT32_MIN, VANDRA_IK_MOST_RESTARTS + 1, INT32_MAX};
        std::vector<int> ipar = {in.in_range(0, 40), in.in_range(0, 2)};
        ipar[static_cast<std::size_t>(in.in_range(0, 1))] = in.pick(kRefused);
        if (in.flag()) {
            ipar.resize(static_cast<std::size_t>(in.in_range(0, 3)), 0);
        }
        return ipar;
    }
    std::vector<int> ipar(static_cast<std::size_t>(in.in_range(0, 3)));
    for (int& x : ipar) {
        x = in.flag() ? in.in_range(-1, 2) : in.int32();
    }
    return ipar;
}

// A port of the size the kind expects, or now and then of another size.
PortSize port_of(FuzzInput& in, PortSize expected) {
    if (in.in_range(0, 15) != 0) {
        return expected;
    }
    return {in.in_range(0, kMaxBlockLinks + 1), in.in_range(0, 7)};
}

std::vector<PortSize> inputs_of(FuzzInput& in, const DynamicsBlock& kind, std::int32_t links) {
    const PortSize joints{links, 1};
    switch (kind.layout) {
        case Layout::kDynamics:
            return {port_of(in, joints), port_of(in, joints), port_of(in, joints)};
        case Layout::kPose:
        case Layout::kJacobian:
            return {port_of(in, joints)};
        case Layout::kSolver:
            return {port_of(in, {4, 4}), port_of(in, joints)};
    }
    return {};
}

std::vector<PortSize> outputs_of(FuzzInput& in, const DynamicsBlock& kind, std::int32_t links) {
    switch (kind.layout) {
        case Layout::kDynamics:
            return {port_of(in, {links, 1})};
        case Layout::kPose:
            return {port_of(in, {4, 4})};
        case Layout::kJacobian:
            return {port_of(in, {6, links})};
        case Layout::kSolver:
            return {port_of(in, {links, 1}), port_of(in, {1, 1})};
    }
    return {};
}

// A block record with its parameters and work slot, owning all of them.
struct DynamicsRecord {
    DynamicsRecord(FuzzInput& in, const DynamicsBlock& kind, std::int32_t links, bool moderate)
        : ipar(block_flags(in, kind)),
          rpar(block_parameters(in, kind, links, moderate, ipar)),
          record(inputs_of(in, kind, links), outputs_of(in, kind, links)) {
        scicos_block* block = record.get();
        block->work = &work;
        block->nrpar = static_cast<int>(rpar.size());
        block->rpar = rpar.empty() ? nullptr : rpar.data();
        block->nipar = static_cast<int>(ipar.size());
        block->ipar = ipar.empty() ? nullptr : ipar.data();
    }

    std::vector<int> ipar;
    std::vector<double> rpar;
    BlockRecord record;
    void* work = nullptr;
};

void fill_inputs(FuzzInput& in, BlockRecord& record, bool moderate) {
    for (auto& port : record.inputs()) {
        for (double& x : port) {
            x = OwnedRobot::value(in, moderate);
        }
    }
}

void mark_outputs(BlockRecord& record, std::uint64_t tag) {
    for (auto& port : record.outputs()) {
        for (double& x : port) {
            x = marker(tag++);
        }
    }
}

bool same_record(const scicos_block& a, const scicos_block& b) {
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof a) == 0;
}

bool same_values(const std::vector<std::vector<double>>& a,
                 const std::vector<std::vector<double>>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t p = 0; p < a.size(); ++p) {
        if (a[p].size() != b[p].size() ||
            !same_bits(a[p].data(), b[p].data(), static_cast<int>(a[p].size()))) {
            return false;
        }
    }
    return true;
}

// One step: nothing allocated, nothing but the output written; the same inputs again give the
// same output, whatever the step before left in the block's memory.
void check_step(const DynamicsBlock& kind, DynamicsRecord& r, FuzzInput& in, bool moderate) {
    BlockRecord& record = r.record;
    fill_inputs(in, record, moderate);
    const auto inputs = record.inputs();
    scicos_block before;
    std::memcpy(static_cast<void*>(&before), record.get(), sizeof before);
    std::vector<std::vector<double>> first;
    for (std::uint64_t pass = 0; pass < 2; ++pass) {
        mark_outputs(record, 100 * pass);
        clear_reports();
        watch_allocations(-1);
        kind.function(record.get(), OutputUpdate);
        ZRL_FUZZ_CHECK(allocations_seen() == 0, "%s allocated memory in a step", kind.name);
        ZRL_FUZZ_CHECK(reports.error_code == 0, "%s: error code %d in a step", kind.name,
                       reports.error_code);
        ZRL_FUZZ_CHECK(same_record(before, *record.get()), "%s changed its record in a step",
                       kind.name);
        ZRL_FUZZ_CHECK(same_values(record.inputs(), inputs), "%s wrote an input", kind.name);
        if (reports.faults > 0) {
            return;  // a singular mass matrix stops the simulation
        }
        if (pass == 0) {
            first = record.outputs();
        } else {
            ZRL_FUZZ_CHECK(same_values(record.outputs(), first),
                           "%s: a step depends on the step before", kind.name);
        }
    }
}

void check_other_flag(const DynamicsBlock& kind, DynamicsRecord& r, int flag) {
    BlockRecord& record = r.record;
    mark_outputs(record, 7);
    const auto outputs = record.outputs();
    scicos_block before;
    std::memcpy(static_cast<void*>(&before), record.get(), sizeof before);
    void* const work = r.work;
    clear_reports();
    kind.function(record.get(), flag);
    ZRL_FUZZ_CHECK(!reported() && r.work == work && same_record(before, *record.get()) &&
                       same_values(record.outputs(), outputs),
                   "%s acted on flag %d", kind.name, flag);
}

int other_flag(FuzzInput& in) {
    static const int kFlags[] = {CosError,
                                 DerivativeState,
                                 StateUpdate,
                                 OutputEventTiming,
                                 ReInitialization,
                                 ZeroCrossing,
                                 2,
                                 7,
                                 10,
                                 -1,
                                 1000};
    return in.pick(kFlags);
}

}  // namespace

void check_dynamics_block(FuzzInput& in) {
    const DynamicsBlock& kind = in.pick(kDynamicsBlocks);
    const std::int32_t links = in.in_range<std::int32_t>(0, kMaxBlockLinks);
    const bool moderate = in.flag();
    DynamicsRecord r(in, kind, links, moderate);
    const int fail_at = in.in_range(0, 3) == 0 ? in.in_range(0, 2 * kMaxBlockLinks + 8) : -1;

    clear_reports();
    watch_allocations(fail_at);
    kind.function(r.record.get(), Initialization);
    const bool failed_allocation = fail_at >= 0 && allocations_seen() > fail_at;
    watch_allocations(-1);
    if (failed_allocation) {
        ZRL_FUZZ_CHECK(reports.error_code == kOutOfMemory && r.work == nullptr,
                       "%s: a failed allocation gave code %d and kept %p", kind.name,
                       reports.error_code, r.work);
        return;
    }
    ZRL_FUZZ_CHECK(reported() == (r.work == nullptr),
                   "%s: initialisation %s a report but %s its memory", kind.name,
                   reported() ? "made" : "made no", r.work ? "kept" : "did not keep");
    if (r.work == nullptr) {
        return;
    }
    for (int round = in.in_range(1, 3); round > 0; --round) {
        if (in.flag()) {
            check_step(kind, r, in, moderate);
        } else {
            check_other_flag(kind, r, other_flag(in));
        }
    }
    clear_reports();
    kind.function(r.record.get(), Ending);
    ZRL_FUZZ_CHECK(r.work == nullptr && !reported(), "%s: ending kept memory or reported",
                   kind.name);
}

}  // namespace zrl_fuzz
