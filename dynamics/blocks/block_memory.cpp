// Initialization and Ending of the VANDRA_ID and VANDRA_FD blocks: the checks of the block's
// parameters and ports, the robot and work areas built into the block's work memory, and the
// reports to the simulator.
#include "blocks/block_memory.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "link_parameters.h"
#include "vandra_dynamics.h"

namespace vandra {

namespace {

// The simulator's own error code for a failed allocation ("cannot allocate memory in block=k").
constexpr int kOutOfMemory = -16;
constexpr int kInputs = 3;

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
};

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
    if (block->nipar != VANDRA_IPAR_SIZE || !is_flag(block->ipar[VANDRA_IPAR_GRAVITY_GIVEN]) ||
        !is_flag(block->ipar[VANDRA_IPAR_LOAD_GIVEN])) {
        report_block_fault(
            "%s: ipar must be [gravity given; tip load given], each 0 or 1 (%d values given)",
            kind.name, block->nipar);
        return false;
    }
    return true;
}

// rpar: its length against the number of links in rpar(1) and the two options of ipar.
bool check_length(const BlockKind& kind, const scicos_block* block, Layout& layout) {
    layout.gravity_given = block->ipar[VANDRA_IPAR_GRAVITY_GIVEN] == 1;
    layout.load_given = block->ipar[VANDRA_IPAR_LOAD_GIVEN] == 1;
    const int options = (layout.gravity_given ? VANDRA_GRAVITY_SIZE : 0) +
                        (layout.load_given ? VANDRA_LOAD_SIZE : 0);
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
    const double expected = VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * links + options;
    if (count != expected) {
        report_block_fault("%s: rpar holds %d values; %.15g expected for %.15g links", kind.name,
                           count, expected, links);
        return false;
    }
    layout.links = static_cast<int32_t>(links);
    layout.gravity_at = link_start(layout.links);
    layout.load_at = layout.gravity_at + (layout.gravity_given ? VANDRA_GRAVITY_SIZE : 0);
    return true;
}

bool check_values(const BlockKind& kind, const scicos_block* block, const Layout& layout) {
    const double* rpar = block->rpar;
    for (int i = 0; i < block->nrpar; ++i) {
        if (!std::isfinite(rpar[i])) {
            char what[64];
            describe_parameter(layout, i, what, sizeof what);
            report_block_fault("%s: rpar(%d), %s, is %g; every parameter must be finite", kind.name,
                               i + 1, what, rpar[i]);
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
    return true;
}

// Three inputs and one output, each a column of n reals.
bool check_ports(const BlockKind& kind, const scicos_block* block, int32_t links) {
    if (block->nin != kInputs || block->nout != 1) {
        report_block_fault("%s: %d inputs and %d outputs; 3 inputs and 1 output expected",
                           kind.name, block->nin, block->nout);
        return false;
    }
    const int* sizes[2] = {block->insz, block->outsz};
    const int counts[2] = {block->nin, block->nout};
    const char* sides[2] = {"input", "output"};
    for (int side = 0; side < 2; ++side) {
        for (int port = 0; port < counts[side]; ++port) {
            const int rows = sizes[side][port];
            const int cols = sizes[side][counts[side] + port];
            const int type = sizes[side][2 * counts[side] + port];
            if (rows != links || cols != 1 || type != SCSREAL_N) {
                report_block_fault(
                    "%s: %s %d is %dx%d of type %d; the robot has %d links, so %dx1 reals "
                    "(type %d) expected",
                    kind.name, sides[side], port + 1, rows, cols, type, static_cast<int>(links),
                    static_cast<int>(links), static_cast<int>(SCSREAL_N));
                return false;
            }
        }
    }
    return true;
}

// The block of memory: the record, then the frame constants, then the workspace.
std::size_t aligned(std::size_t bytes) {
    constexpr std::size_t alignment = alignof(std::max_align_t);
    return (bytes + alignment - 1) / alignment * alignment;
}

BlockMemory* allocate_memory(const BlockKind& kind, int32_t links) {
    const std::size_t constants_at = aligned(sizeof(BlockMemory));
    const std::size_t constants_bytes =
        aligned(sizeof(double) * VANDRA_FRAME_CONSTANTS_PER_LINK * static_cast<std::size_t>(links));
    const std::size_t workspace_bytes = kind.needs_workspace ? vandra_workspace_size(links) : 0;
    char* bytes = static_cast<char*>(std::malloc(constants_at + constants_bytes + workspace_bytes));
    if (bytes == nullptr) {
        return nullptr;
    }
    BlockMemory* memory = new (bytes) BlockMemory{};
    memory->robot = Robot{0, nullptr, 0, nullptr};
    memory->frame_constants = reinterpret_cast<double*>(bytes + constants_at);
    memory->workspace = kind.needs_workspace ? bytes + constants_at + constants_bytes : nullptr;
    return memory;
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
