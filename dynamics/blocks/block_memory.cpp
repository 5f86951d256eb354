// Initialization and Ending of the Vandra blocks: the checks of the block's parameters and ports,
// the robot, the arm blocks' base, tool, limits and options, and the work areas built into the
// block's work memory, and the reports to the simulator.
#include "blocks/block_memory.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "kernels/pose_math.h"
#include "link_parameters.h"
#include "vandra_dynamics.h"

namespace vandra {

namespace {

// The simulator's own error code for a failed allocation ("cannot allocate memory in block=k").
constexpr int kOutOfMemory = -16;
constexpr int kTransform = 16;

// The simulator's reporting functions. The library is loaded long before the simulator's own
// library, so they are looked up when needed, not bound at load time.
template <typename Function>
Function simulator_function(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void report_out_of_memory() {
    if (auto set_error = simulator_function<void (*)(int)>("set_block_error")) {
        set_error(kOutOfMemory);
    }
}

// What the parameters say, once checked.
struct Layout {
    int32_t links;
    bool gravity_given;
    bool load_given;
    int gravity_at;  // index in rpar of the gravity override
    int load_at;     // index in rpar of the tip load
    // The arm blocks: indices in rpar of the base (the tool follows it), the joint limits, the
    // mask, the tolerance and the seed.
    int placement_at;
    int limits_at;
    int mask_at;
    int tol_at;
    int seed_at;
};

bool is_arm(const BlockKind& kind) {
    return kind.extras != Extras::kGravityAndLoad;
}

int link_start(int32_t link) {
    return VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * link;
}

// What rpar(i + 1) holds, for messages.
void describe_parameter(const Layout& layout, int i, char* text, std::size_t size) {
    const int links_end = link_start(layout.links);
    if (i == VANDRA_PARAMS_COUNT) {
        std::snprintf(text, size, "the number of links");
    } else if (i == VANDRA_PARAMS_CONVENTION) {
        std::snprintf(text, size, "the DH convention");
    } else if (i < VANDRA_PARAMS_HEADER) {
        std::snprintf(text, size, "the robot's gravity");
    } else if (i < links_end) {
        const int offset = i - VANDRA_PARAMS_HEADER;
        std::snprintf(text, size, "parameter %d of link %d", offset % VANDRA_LINK_PARAMETERS + 1,
                      offset / VANDRA_LINK_PARAMETERS + 1);
    } else if (layout.placement_at > 0 && i < layout.placement_at + kTransform) {
        std::snprintf(text, size, "element %d of the base", i - layout.placement_at + 1);
    } else if (layout.placement_at > 0 && i < layout.placement_at + VANDRA_PLACEMENT_SIZE) {
        std::snprintf(text, size, "element %d of the tool",
                      i - layout.placement_at - kTransform + 1);
    } else if (layout.limits_at > 0 && i < layout.mask_at) {
        const int k = i - layout.limits_at;
        std::snprintf(text, size, "the %s limit of joint %d", k < layout.links ? "lower" : "upper",
                      k % layout.links + 1);
    } else if (layout.mask_at > 0 && i < layout.tol_at) {
        std::snprintf(text, size, "weight %d of the mask", i - layout.mask_at + 1);
    } else if (layout.tol_at > 0 && i == layout.tol_at) {
        std::snprintf(text, size, "the tolerance");
    } else if (layout.seed_at > 0) {
        std::snprintf(text, size, "the seed");
    } else if (layout.gravity_given && i < layout.gravity_at + VANDRA_GRAVITY_SIZE) {
        std::snprintf(text, size, "the gravity override");
    } else {
        std::snprintf(text, size, "the tip load");
    }
}

bool is_flag(int value) {
    return value == 0 || value == 1;
}

bool check_ipar(const BlockKind& kind, const scicos_block* block) {
    switch (kind.extras) {
        case Extras::kGravityAndLoad:
            if (block->nipar != VANDRA_IPAR_SIZE ||
                !is_flag(block->ipar[VANDRA_IPAR_GRAVITY_GIVEN]) ||
                !is_flag(block->ipar[VANDRA_IPAR_LOAD_GIVEN])) {
                report_block_fault(
                    "%s: ipar must be [gravity given; tip load given], each 0 or 1 (%d values "
                    "given)",
                    kind.name, block->nipar);
                return false;
            }
            return true;
        case Extras::kPlacement:
            if (block->nipar != kind.ipar_size ||
                (kind.ipar_size > 0 && !is_flag(block->ipar[0]))) {
                report_block_fault(
                    kind.ipar_size > 0
                        ? "%s: ipar must be [frame], 0 (world) or 1 (tool) (%d values given)"
                        : "%s: ipar must be empty (%d values given)",
                    kind.name, block->nipar);
                return false;
            }
            return true;
        case Extras::kSolver:
            if (block->nipar != kind.ipar_size || block->ipar[VANDRA_IPAR_MAXITER] < 0 ||
                block->ipar[VANDRA_IPAR_RESTARTS] < 0 ||
                block->ipar[VANDRA_IPAR_RESTARTS] > VANDRA_IK_MOST_RESTARTS) {
                report_block_fault(
                    "%s: ipar must be [maxiter; restarts], neither negative, restarts at most %d "
                    "(%d values given)",
                    kind.name, VANDRA_IK_MOST_RESTARTS, block->nipar);
                return false;
            }
            return true;
    }
    return false;
}

// The values of rpar after the robot's column.
int option_values(const BlockKind& kind, const scicos_block* block) {
    switch (kind.extras) {
        case Extras::kGravityAndLoad:
            return (block->ipar[VANDRA_IPAR_GRAVITY_GIVEN] == 1 ? VANDRA_GRAVITY_SIZE : 0) +
                   (block->ipar[VANDRA_IPAR_LOAD_GIVEN] == 1 ? VANDRA_LOAD_SIZE : 0);
        case Extras::kPlacement:
            return VANDRA_PLACEMENT_SIZE;
        case Extras::kSolver:
            return VANDRA_PLACEMENT_SIZE + VANDRA_MASK_SIZE + 2;  // and two limits per link
    }
    return 0;
}

// rpar: its length against the number of links in rpar(1) and the two options of ipar.
bool check_length(const BlockKind& kind, const scicos_block* block, Layout& layout) {
    const bool dynamics = kind.extras == Extras::kGravityAndLoad;
    layout.gravity_given = dynamics && block->ipar[VANDRA_IPAR_GRAVITY_GIVEN] == 1;
    layout.load_given = dynamics && block->ipar[VANDRA_IPAR_LOAD_GIVEN] == 1;
    const int options = option_values(kind, block);
    const int count = block->nrpar;
    if (count < VANDRA_PARAMS_HEADER + options) {
        report_block_fault("%s: rpar holds %d values; at least %d expected", kind.name, count,
                           VANDRA_PARAMS_HEADER + options);
        return false;
    }
    const double links = block->rpar[VANDRA_PARAMS_COUNT];
    if (!(links >= 1) || links != std::trunc(links)) {
        report_block_fault(
            "%s: rpar(1), the number of links, is %g; a whole number of 1 or more "
            "expected",
            kind.name, links);
        return false;
    }
    // In doubles, so that no number of links can overflow the count.
    const bool solver = kind.extras == Extras::kSolver;
    const double expected =
        VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * links + options + (solver ? 2 * links : 0);
    if (count != expected) {
        report_block_fault("%s: rpar holds %d values; %.15g expected for %.15g links", kind.name,
                           count, expected, links);
        return false;
    }
    layout.links = static_cast<int32_t>(links);
    layout.gravity_at = link_start(layout.links);
    layout.load_at = layout.gravity_at + (layout.gravity_given ? VANDRA_GRAVITY_SIZE : 0);
    layout.placement_at = is_arm(kind) ? link_start(layout.links) : 0;
    layout.limits_at = solver ? layout.placement_at + VANDRA_PLACEMENT_SIZE : 0;
    layout.mask_at = solver ? layout.limits_at + 2 * layout.links : 0;
    layout.tol_at = solver ? layout.mask_at + VANDRA_MASK_SIZE : 0;
    layout.seed_at = solver ? layout.tol_at + 1 : 0;
    return true;
}

// Whether 16 values (finite: checked before) are a rigid transform: the last row 0 0 0 1, the
// rotation orthonormal to 1e-9 and proper.
bool is_rigid(const double* T) {
    return T[3] == 0 && T[7] == 0 && T[11] == 0 && T[15] == 1 &&
           vandra::pose::is_rigid(vandra::pose::frame_of(T));
}

// The arm blocks' values after the column: a rigid base and tool; limits lo <= hi with room
// between them; weights not negative, not all 0; a tolerance not negative.
bool check_arm_values(const BlockKind& kind, const scicos_block* block, const Layout& layout) {
    const double* rpar = block->rpar;
    const char* placements[2] = {"base", "tool"};
    for (int k = 0; k < 2; ++k) {
        const int at = layout.placement_at + kTransform * k;
        if (!is_rigid(rpar + at)) {
            report_block_fault(
                "%s: rpar(%d:%d), the %s, is no rigid transform (a rotation orthonormal to 1e-9, "
                "the last row 0 0 0 1)",
                kind.name, at + 1, at + kTransform, placements[k]);
            return false;
        }
    }
    if (kind.extras != Extras::kSolver) {
        return true;
    }
    const int32_t n = layout.links;
    for (int32_t k = 0; k < n; ++k) {
        const double lower = rpar[layout.limits_at + k];
        const double upper = rpar[layout.limits_at + n + k];
        if (!(lower <= upper) || lower == HUGE_VAL || upper == -HUGE_VAL) {
            report_block_fault(
                "%s: the limits of joint %d are [%g %g]; [lo hi] with lo <= hi, lo < inf and "
                "hi > -inf expected",
                kind.name, static_cast<int>(k + 1), lower, upper);
            return false;
        }
    }
    bool weighs = false;
    for (int k = 0; k < VANDRA_MASK_SIZE; ++k) {
        const double w = rpar[layout.mask_at + k];
        weighs = weighs || w > 0;
        if (w < 0) {
            weighs = false;
            break;
        }
    }
    if (!weighs) {
        report_block_fault("%s: the mask must hold 6 weights, none negative and not all 0",
                           kind.name);
        return false;
    }
    if (rpar[layout.tol_at] < 0) {
        report_block_fault("%s: the tolerance is %g; a number of 0 or more expected", kind.name,
                           rpar[layout.tol_at]);
        return false;
    }
    const double seed = rpar[layout.seed_at];
    if (!(seed >= 0 && seed <= VANDRA_MOST_SEED) || seed != std::trunc(seed)) {
        report_block_fault("%s: the seed is %.17g; a whole number from 0 to 2^53 expected",
                           kind.name, seed);
        return false;
    }
    return true;
}

bool check_values(const BlockKind& kind, const scicos_block* block, const Layout& layout) {
    const double* rpar = block->rpar;
    for (int i = 0; i < block->nrpar; ++i) {
        const bool limit = layout.limits_at > 0 && i >= layout.limits_at && i < layout.mask_at;
        if (limit ? std::isnan(rpar[i]) : !std::isfinite(rpar[i])) {
            char what[64];
            describe_parameter(layout, i, what, sizeof what);
            report_block_fault(limit ? "%s: rpar(%d), %s, is %g; a limit must not be NaN"
                                     : "%s: rpar(%d), %s, is %g; every parameter must be finite",
                               kind.name, i + 1, what, rpar[i]);
            return false;
        }
    }
    const double convention = rpar[VANDRA_PARAMS_CONVENTION];
    if (convention != 0 && convention != 1) {
        report_block_fault(
            "%s: rpar(2), the DH convention, is %g; 0 (standard) or 1 (modified) "
            "expected",
            kind.name, convention);
        return false;
    }
    for (int32_t link = 0; link < layout.links; ++link) {
        const int at = link_start(link) + vandra::kJointType;
        if (!names_moving_joint(rpar[at])) {
            report_block_fault(
                "%s: rpar(%d), the joint type of link %d, is %g; 0 (revolute) or 1 (prismatic) "
                "expected",
                kind.name, at + 1, static_cast<int>(link + 1), rpar[at]);
            return false;
        }
    }
    return !is_arm(kind) || check_arm_values(kind, block, layout);
}

const char* counted(int count, const char* one, const char* many) {
    return count == 1 ? one : many;
}

// The ports of the kind: their number, and the size of each, n for kLinks.
bool check_ports(const BlockKind& kind, const scicos_block* block, int32_t links) {
    if (block->nin != kind.inputs || block->nout != kind.outputs) {
        report_block_fault("%s: %d inputs and %d outputs; %d %s and %d %s expected", kind.name,
                           block->nin, block->nout, kind.inputs,
                           counted(kind.inputs, "input", "inputs"), kind.outputs,
                           counted(kind.outputs, "output", "outputs"));
        return false;
    }
    const int* sizes[2] = {block->insz, block->outsz};
    const int counts[2] = {block->nin, block->nout};
    const PortShape* shapes[2] = {kind.input, kind.output};
    const char* sides[2] = {"input", "output"};
    const auto sized = [links](int size) { return size == kLinks ? links : size; };
    for (int side = 0; side < 2; ++side) {
        for (int port = 0; port < counts[side]; ++port) {
            const int rows = sizes[side][port];
            const int cols = sizes[side][counts[side] + port];
            const int type = sizes[side][2 * counts[side] + port];
            const PortShape shape = shapes[side][port];
            if (rows == sized(shape.rows) && cols == sized(shape.cols) && type == SCSREAL_N) {
                continue;
            }
            if (shape.rows == kLinks || shape.cols == kLinks) {
                report_block_fault(
                    "%s: %s %d is %dx%d of type %d; the robot has %d links, so %dx%d reals "
                    "(type %d) expected",
                    kind.name, sides[side], port + 1, rows, cols, type, static_cast<int>(links),
                    sized(shape.rows), sized(shape.cols), static_cast<int>(SCSREAL_N));
            } else {
                report_block_fault("%s: %s %d is %dx%d of type %d; %dx%d reals (type %d) expected",
                                   kind.name, sides[side], port + 1, rows, cols, type, shape.rows,
                                   shape.cols, static_cast<int>(SCSREAL_N));
            }
            return false;
        }
    }
    return true;
}

std::size_t aligned(std::size_t bytes) {
    constexpr std::size_t alignment = alignof(std::max_align_t);
    return (bytes + alignment - 1) / alignment * alignment;
}

// The block of memory: the record, then the frame constants, the joint limits and the workspace.
BlockMemory* allocate_memory(const BlockKind& kind, int32_t links) {
    const std::size_t n = static_cast<std::size_t>(links);
    const std::size_t constants_at = aligned(sizeof(BlockMemory));
    const std::size_t limits_at =
        constants_at + aligned(sizeof(double) * VANDRA_FRAME_CONSTANTS_PER_LINK * n);
    const std::size_t workspace_at =
        limits_at + (kind.extras == Extras::kSolver ? aligned(sizeof(double) * 2 * n) : 0);
    const std::size_t workspace_bytes =
        kind.workspace_size != nullptr ? kind.workspace_size(links) : 0;
    char* bytes = static_cast<char*>(std::malloc(workspace_at + workspace_bytes));
    if (bytes == nullptr) {
        return nullptr;
    }
    BlockMemory* memory = new (bytes) BlockMemory{};
    memory->robot = Robot{0, nullptr, 0, nullptr};
    memory->frame_constants = reinterpret_cast<double*>(bytes + constants_at);
    memory->limits =
        kind.extras == Extras::kSolver ? reinterpret_cast<double*>(bytes + limits_at) : nullptr;
    memory->workspace = kind.workspace_size != nullptr ? bytes + workspace_at : nullptr;
    return memory;
}

// The arm blocks' base, tool, limits and options, from the checked parameters.
void take_arm_options(const BlockKind& kind, const scicos_block* block, const Layout& layout,
                      BlockMemory* memory) {
    const double* rpar = block->rpar;
    for (int k = 0; k < VANDRA_PLACEMENT_SIZE; ++k) {
        memory->placement[k] = rpar[layout.placement_at + k];
    }
    memory->base = vandra::pose::is_identity(memory->placement) ? nullptr : memory->placement;
    memory->tool = vandra::pose::is_identity(memory->placement + kTransform)
                       ? nullptr
                       : memory->placement + kTransform;
    memory->frame = kind.ipar_size > 0 && kind.extras == Extras::kPlacement
                        ? block->ipar[VANDRA_IPAR_FRAME]
                        : VANDRA_IN_BASE_FRAME;
    vandra_ik_default_options(&memory->options);
    if (kind.extras != Extras::kSolver) {
        return;
    }
    for (int32_t k = 0; k < 2 * layout.links; ++k) {
        memory->limits[k] = rpar[layout.limits_at + k];
    }
    for (int k = 0; k < VANDRA_MASK_SIZE; ++k) {
        memory->options.mask[k] = rpar[layout.mask_at + k];
    }
    memory->options.tol = rpar[layout.tol_at];
    memory->options.max_iterations = block->ipar[VANDRA_IPAR_MAXITER];
    memory->options.restarts = block->ipar[VANDRA_IPAR_RESTARTS];
    memory->options.seed = static_cast<uint64_t>(rpar[layout.seed_at]);
}

void free_memory(BlockMemory* memory) {
    free_robot(memory->robot);
    memory->~BlockMemory();
    std::free(memory);
}

// The robot of the parameters: its gravity (or the override) and every link by create_link_2.
// False when an allocation fails; what was built stays in memory->robot for free_robot.
bool build_robot(const double* rpar, const Layout& layout, BlockMemory* memory) {
    Robot& robot = memory->robot;
    robot.dh_type = static_cast<int32_t>(rpar[VANDRA_PARAMS_CONVENTION]);
    robot.gravity = static_cast<Vect*>(std::malloc(sizeof(Vect)));
    if (robot.gravity == nullptr) {
        return false;
    }
    const double* g = rpar + (layout.gravity_given ? layout.gravity_at : VANDRA_PARAMS_GRAVITY);
    *robot.gravity = Vect{g[0], g[1], g[2]};
    robot.links = static_cast<Link*>(std::malloc(sizeof(Link) * layout.links));
    if (robot.links == nullptr) {
        return false;
    }
    for (int32_t k = 0; k < layout.links; ++k) {
        const Link link = create_link_2(rpar + link_start(k));
        if (link.Tc == nullptr) {  // all three blocks null: nothing to release
            return false;
        }
        robot.links[k] = link;
        robot.n_links = k + 1;
    }
    return true;
}

}  // namespace

void report_block_fault(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (auto coserror = simulator_function<void (*)(const char*, ...)>("Coserror")) {
        coserror("%s", text);
    }
}

double simulation_time() {
    if (auto clock = simulator_function<double (*)()>("get_scicos_time")) {
        return clock();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void initialise_block(const BlockKind& kind, scicos_block* block) {
    release_block(block);  // the simulator's slot is null, or holds what an earlier run left
    Layout layout{};
    if (!check_ipar(kind, block) || !check_length(kind, block, layout) ||
        !check_values(kind, block, layout) || !check_ports(kind, block, layout.links)) {
        return;
    }
    BlockMemory* memory = allocate_memory(kind, layout.links);
    if (memory == nullptr) {
        report_out_of_memory();
        return;
    }
    if (!build_robot(block->rpar, layout, memory)) {
        free_memory(memory);
        report_out_of_memory();
        return;
    }
    if (layout.load_given) {
        for (int k = 0; k < VANDRA_LOAD_SIZE; ++k) {
            memory->load[k] = block->rpar[layout.load_at + k];
        }
        memory->fext = memory->load;
    }
    if (is_arm(kind)) {
        take_arm_options(kind, block, layout, memory);
    }
    vandra_frame_constants(&memory->robot, memory->frame_constants);
    *block->work = memory;
}

void release_block(scicos_block* block) {
    if (BlockMemory* memory = static_cast<BlockMemory*>(*block->work)) {
        free_memory(memory);
        *block->work = nullptr;
    }
}

}  // namespace vandra
