// The commands of the terms of the equation of motion, the forward dynamics, the forward
// kinematics and the derivatives of the dynamics: vandra_inertia, vandra_gravity,
// vandra_coriolis, vandra_friction, vandra_accel, vandra_fkine, vandra_jacobian,
// vandra_id_derivatives, vandra_fd_derivatives and vandra_regressor. One body reads what a row of
// the table below describes (the robot description with vandra's decoder, the S x Naxis joint
// matrices, the optional arguments), checks that the results fit a Scilab matrix, creates those
// asked for and has the row's libVandra batch fill them in place, the poses and Jacobians those of
// the arm placed in the world by the robot's base and tool.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "command_memory.h"
#include "joint_arguments.h"
#include "refusal.h"
#include "robot_description.h"
#include "scilab_host.h"
#include "vandra.h"
#include "vandra_derivatives.h"
#include "vandra_dynamics.h"
#include "vandra_gateway.h"
#include "vandra_ik.h"

// Whether Scilab shows warnings (warning("off") hides them); its header has no extern "C".
extern "C" int getWarningMode(void);

namespace {

namespace host = zrl::host;
using vandra_gw::DecodedRobot;

constexpr double kPi = 3.14159265358979323846;

// The largest number of elements a Scilab matrix holds (its sizes are int).
constexpr int64_t kMostElements = host::kMostMatrixElements;

// What a command reads after its S x Naxis joint matrices.
enum class Extra {
    kNone,
    kGravity,         // [, g]
    kGravityAndLoad,  // [, g [, Fext]]
    kAllFrames,       // [, "all"]
    kVelocityFrame,   // [, "base" | "tool"]
};

int optional_count(Extra extra) {
    switch (extra) {
        case Extra::kNone:
            return 0;
        case Extra::kGravityAndLoad:
            return 2;
        default:
            return 1;
    }
}

// The arguments of one call, read in place.
struct Inputs {
    int32_t samples = 0;
    const double* joints[3] = {nullptr, nullptr, nullptr};  // in the order of the table's names
    const double* fext = nullptr;
    int32_t option = 0;  // kAllFrames: 1 for "all"; kVelocityFrame: VANDRA_IN_*_FRAME
    // The robot's base and tool for a placed command (null otherwise).
    const double* base = nullptr;
    const double* tool = nullptr;
};

// A result's rows and the factors of its columns.
struct Shape {
    int64_t rows;
    int64_t columns[3];
};

using ShapeOf = Shape (*)(int32_t naxis, const Inputs& in);
// Fills the results asked for (the others are null); false after reporting.
using Evaluate = bool (*)(const host::Call& call, Robot& robot, const Inputs& in,
                          double* const* out, void* work);
// The bytes of a command's work area for Naxis links.
using WorkSize = std::size_t (*)(int32_t naxis);

struct TermCommand {
    const char* name;
    int joint_count;
    const char* joint_names[3];
    Extra extra;
    WorkSize work_size;  // null: no work area
    ShapeOf shape;       // of every result
    Evaluate evaluate;
    int results = 1;  // the most outputs the command gives
    // Whether the results are placed in the world by the robot's base and tool (Inputs), for
    // which those of a hand-built description are read too.
    bool placed = false;
};

// ---- Result shapes -----------------------------------------------------------------------------

Shape samples_by_joints(int32_t naxis, const Inputs& in) {
    return {in.samples, {naxis, 1, 1}};
}

Shape mass_matrices(int32_t naxis, const Inputs& in) {
    return {naxis, {naxis, in.samples, 1}};
}

Shape transforms(int32_t naxis, const Inputs& in) {
    return {4, {4, in.samples, in.option == 1 ? naxis : 1}};
}

Shape jacobians(int32_t naxis, const Inputs& in) {
    return {6, {naxis, in.samples, 1}};
}

Shape regressors(int32_t naxis, const Inputs& in) {
    return {int64_t{in.samples} * naxis, {VANDRA_PARAMETERS_PER_LINK, naxis, 1}};
}

// ---- Evaluation --------------------------------------------------------------------------------

bool mass_matrix(const host::Call&, Robot& robot, const Inputs& in, double* const* out, void*) {
    vandra_mass_matrix_batch(&robot, in.joints[0], in.samples, out[0]);
    return true;
}

bool gravity_torque(const host::Call&, Robot& robot, const Inputs& in, double* const* out, void*) {
    vandra_gravity_torque_batch(&robot, in.joints[0], in.samples, out[0]);
    return true;
}

bool velocity_product(const host::Call&, Robot& robot, const Inputs& in, double* const* out,
                      void*) {
    vandra_velocity_product_batch(&robot, in.joints[0], in.joints[1], in.samples, out[0]);
    return true;
}

bool friction_torque(const host::Call&, Robot& robot, const Inputs& in, double* const* out, void*) {
    vandra_friction_torque_batch(&robot, in.joints[0], in.samples, out[0]);
    return true;
}

// The refusal of a sample whose mass matrix has no inverse; true for none (sample 0).
bool regular(const host::Call& call, int32_t sample, int32_t joint) {
    if (sample != 0) {
        return vandra_gw::refuse("%s: the mass matrix of sample %d is singular at joint %d",
                                 call.name, static_cast<int>(sample), static_cast<int>(joint));
    }
    return true;
}

bool forward_dynamics(const host::Call& call, Robot& robot, const Inputs& in, double* const* out,
                      void* work) {
    int32_t joint = 0;
    const int32_t sample =
        vandra_forward_dynamics_batch(&robot, in.joints[0], in.joints[1], in.joints[2], in.fext,
                                      in.samples, out[0], work, &joint);
    return regular(call, sample, joint);
}

// Poses and Jacobians placed in the world by the robot's base and tool (libVandra's arm routines:
// nothing is done for an identity, so that a robot without them gives its results as they are,
// bit for bit): base * A1 ... An * tool, or with "all" base * A1 ... Ak for each k, the tool on
// the last; the Jacobian of the tool point, in the world frame or the tool's.
bool poses(const host::Call&, Robot& robot, const Inputs& in, double* const* out, void*) {
    if (in.option == 1) {
        vandra_arm_link_poses_batch(&robot, in.base, in.tool, in.joints[0], in.samples, out[0]);
    } else {
        vandra_arm_tool_pose_batch(&robot, in.base, in.tool, in.joints[0], in.samples, out[0]);
    }
    return true;
}

bool jacobian(const host::Call&, Robot& robot, const Inputs& in, double* const* out, void*) {
    vandra_arm_jacobian_batch(&robot, in.base, in.tool, in.joints[0], in.samples, in.option,
                              out[0]);
    return true;
}

bool id_derivatives(const host::Call&, Robot& robot, const Inputs& in, double* const* out,
                    void* work) {
    vandra_id_derivatives_batch(&robot, in.joints[0], in.joints[1], in.joints[2], in.samples,
                                out[0], out[1], work);
    return true;
}

bool fd_derivatives(const host::Call& call, Robot& robot, const Inputs& in, double* const* out,
                    void* work) {
    int32_t joint = 0;
    const int32_t sample =
        vandra_fd_derivatives_batch(&robot, in.joints[0], in.joints[1], in.joints[2], in.samples,
                                    out[0], out[1], out[2], work, &joint);
    return regular(call, sample, joint);
}

bool regressor(const host::Call&, Robot& robot, const Inputs& in, double* const* out, void* work) {
    vandra_regressor_batch(&robot, in.joints[0], in.joints[1], in.joints[2], in.samples, out[0],
                           work);
    return true;
}

// ---- The commands ------------------------------------------------------------------------------

// Each row: the command's name, its S x Naxis joint matrices, its optional arguments, whether it
// needs a work area, its result's shape and the routine that fills it.
const TermCommand kInertia{"vandra_inertia", 1,          {"Q"}, Extra::kNone, nullptr,
                           mass_matrices,    mass_matrix};
const TermCommand kGravity{"vandra_gravity", 1, {"Q"}, Extra::kGravity, nullptr, samples_by_joints,
                           gravity_torque};
const TermCommand kCoriolis{
    "vandra_coriolis", 2, {"Q", "QD"}, Extra::kNone, nullptr, samples_by_joints, velocity_product};
const TermCommand kFriction{"vandra_friction", 1, {"QD"}, Extra::kNone, nullptr, samples_by_joints,
                            friction_torque};
const TermCommand kAccel{"vandra_accel",        3,
                         {"Q", "QD", "TAU"},    Extra::kGravityAndLoad,
                         vandra_workspace_size, samples_by_joints,
                         forward_dynamics};
const TermCommand kFkine{"vandra_fkine", 1, {"Q"}, Extra::kAllFrames, nullptr, transforms,
                         poses,          1, true};
const TermCommand kJacobian{"vandra_jacobian", 1, {"Q"}, Extra::kVelocityFrame, nullptr, jacobians,
                            jacobian,          1, true};
const TermCommand kIdDerivatives{"vandra_id_derivatives",
                                 3,
                                 {"Q", "QD", "QDD"},
                                 Extra::kGravity,
                                 vandra_derivatives_workspace_size,
                                 mass_matrices,
                                 id_derivatives,
                                 2};
const TermCommand kFdDerivatives{"vandra_fd_derivatives",
                                 3,
                                 {"Q", "QD", "TAU"},
                                 Extra::kGravity,
                                 vandra_derivatives_workspace_size,
                                 mass_matrices,
                                 fd_derivatives,
                                 3};
const TermCommand kRegressor{"vandra_regressor",
                             3,
                             {"Q", "QD", "QDD"},
                             Extra::kGravity,
                             vandra_derivatives_workspace_size,
                             regressors,
                             regressor};

// ---- The body ----------------------------------------------------------------------------------

// The joint matrices at positions 2, 3, ..., each S x Naxis like the first.
bool read_joints(const host::Call& call, const TermCommand& command, int32_t naxis, Inputs& in) {
    host::Matrix first;
    for (int k = 0; k < command.joint_count; ++k) {
        host::Matrix matrix;
        const char* name = command.joint_names[k];
        if (!vandra_gw::read_joint_rows(call, 2 + k, name, naxis, k > 0 ? &first : nullptr,
                                        command.joint_names[0], matrix)) {
            return false;
        }
        if (k == 0) {
            first = matrix;
        }
        in.joints[k] = matrix.data;
    }
    in.samples = vandra_gw::sample_rows(first);
    return true;
}

// Joint angles beyond 2*pi look like degrees: the first such value of a revolute joint in the
// joint positions Q is told once per call, as a Scilab warning (the values are used as given).
void warn_degrees(const host::Call& call, const TermCommand& command, const Robot& robot,
                  const Inputs& in) {
    if (std::strcmp(command.joint_names[0], "Q") != 0 || getWarningMode() == 0) {
        return;
    }
    const double* q = in.joints[0];
    for (int32_t joint = 0; joint < robot.n_links; ++joint) {
        if (robot.links[joint].joint_type != 0) {
            continue;
        }
        for (int32_t sample = 0; sample < in.samples; ++sample) {
            const double value = q[static_cast<std::size_t>(joint) * in.samples + sample];
            if (std::fabs(value) > 2 * kPi && std::isfinite(value)) {
                sciprint(
                    "WARNING: %s: Q(%d, %d) = %g is beyond 2*pi for revolute joint %d: joint "
                    "angles are in radians (%g degrees is %g rad)\n",
                    call.name, static_cast<int>(sample) + 1, static_cast<int>(joint) + 1, value,
                    static_cast<int>(joint) + 1, value, value * kPi / 180);
                return;
            }
        }
    }
}

// A vector argument of `count` values in any shape; false after reporting its size.
bool has_values(const host::Call& call, int position, const char* name, const host::Matrix& matrix,
                std::size_t count, const char* what) {
    if (matrix.size() == count) {
        return true;
    }
    return vandra_gw::refuse("%s: argument %d (%s) must hold %d values, %s; got %d x %d", call.name,
                             position, name, static_cast<int>(count), what, matrix.rows,
                             matrix.cols);
}

// The optional arguments after the joint matrices, those that the call gives.
bool read_optional(const host::Call& call, const TermCommand& command, DecodedRobot& robot,
                   Inputs& in) {
    static const char* const kAll[] = {"all"};
    static const char* const kFrames[] = {"base", "tool"};
    const int position = 2 + command.joint_count;
    if (call.count() < position) {
        return true;
    }
    host::Matrix matrix;
    switch (command.extra) {
        case Extra::kNone:
            return true;
        case Extra::kGravity:
        case Extra::kGravityAndLoad:
            if (!vandra_gw::read_named_argument(call, position, "g", matrix) ||
                !has_values(call, position, "g", matrix, 3, "the acceleration of the base") ||
                !vandra_gw::take_gravity(call, matrix, robot)) {
                return false;
            }
            if (command.extra == Extra::kGravity || call.count() < position + 1) {
                return true;
            }
            return vandra_gw::read_named_argument(call, position + 1, "Fext", matrix) &&
                   has_values(call, position + 1, "Fext", matrix, 6,
                              "the force and moment [fx fy fz nx ny nz]") &&
                   vandra_gw::take_fext(call, matrix, false, in.fext);
        case Extra::kAllFrames:
            in.option = vandra_gw::read_word(call, position, kAll, 1) + 1;
            return in.option != 0;
        case Extra::kVelocityFrame:
            in.option = vandra_gw::read_word(call, position, kFrames, 2);
            return in.option >= 0;
    }
    return true;
}

// The result's rows and columns, refused before anything is allocated when a Scilab matrix
// cannot hold it. No product overflows: each factor fits 32 bits, and the product is given up as
// soon as it passes the limit.
bool result_size(const host::Call& call, const Shape& shape, int32_t samples, int& rows,
                 int& columns) {
    int64_t elements = shape.rows;
    int64_t cols = 1;
    for (int64_t factor : shape.columns) {
        if (elements > kMostElements) {
            break;
        }
        cols *= factor;
        elements *= factor;
    }
    if (elements > kMostElements) {
        const double whole = static_cast<double>(shape.columns[0]) *
                             static_cast<double>(shape.columns[1]) *
                             static_cast<double>(shape.columns[2]);
        return vandra_gw::refuse(
            "%s: the result for %d samples, %lld x %.0f, has more elements than a Scilab matrix "
            "holds (%lld)",
            call.name, static_cast<int>(samples), static_cast<long long>(shape.rows), whole,
            static_cast<long long>(kMostElements));
    }
    // The host keeps a matrix without elements as 0 x 0.
    rows = elements == 0 ? 0 : static_cast<int>(shape.rows);
    columns = elements == 0 ? 0 : static_cast<int>(cols);
    return true;
}

// The work area of eight links: their records, an 8 x 8 matrix and five vectors of 8 (3.6 kB);
// that of the derivatives, some 0.9 kB per link, up to four links.
constexpr std::size_t kInlineWorkDoubles = 512;

// The results asked for, each of the shape's size, in out[0 .. count-1]; false after reporting
// (the host releases what was created).
bool create_results(const host::Call& call, int count, int rows, int columns, double** out) {
    for (int k = 0; k < count; ++k) {
        scilabVar result = host::create_matrix(call, rows, columns, out[k]);
        if (result == nullptr) {
            return false;
        }
        call.out[k] = result;
    }
    return true;
}

int run(const TermCommand& command, const host::Call& call) {
    const int least = 1 + command.joint_count;
    if (!host::check_input_count(call, least, least + optional_count(command.extra))) {
        return host::kRefused;
    }
    DecodedRobot robot;
    const vandra_gw::HandBuiltPlacement placement = command.placed
                                                        ? vandra_gw::HandBuiltPlacement::kRead
                                                        : vandra_gw::HandBuiltPlacement::kIgnored;
    if (vandra_gw::refuse_mistaken_robot(call) ||
        !vandra_gw::decode_robot(call, robot, placement)) {
        return host::kRefused;
    }
    const int32_t naxis = robot.robot().n_links;
    Inputs in;
    if (command.placed) {
        in.base = robot.placed_base();
        in.tool = robot.placed_tool();
    }
    int rows = 0;
    int columns = 0;
    if (!read_joints(call, command, naxis, in) || !read_optional(call, command, robot, in) ||
        !result_size(call, command.shape(naxis, in), in.samples, rows, columns)) {
        return host::kRefused;
    }
    // A command of one result refuses more outputs once it has run, as it always did.
    if (command.results > 1 && !host::check_output_count(call, 0, command.results)) {
        return host::kRefused;
    }
    // A small work area is the call's own, a larger one command memory.
    zrl::SmallArray<double, kInlineWorkDoubles> work;
    const std::size_t work_bytes = command.work_size != nullptr ? command.work_size(naxis) : 0;
    if (!work.allocate((work_bytes + sizeof(double) - 1) / sizeof(double))) {
        vandra_gw::refuse("%s: out of memory", call.name);
        return host::kRefused;
    }
    double* out[3] = {nullptr, nullptr, nullptr};
    const int asked = call.nout > 1 ? call.nout : 1;
    if (!create_results(call, asked < command.results ? asked : command.results, rows, columns,
                        out)) {
        return host::kRefused;  // the host releases what is in out[]
    }
    warn_degrees(call, command, robot.robot(), in);
    if (!command.evaluate(call, robot.robot(), in, out, work.get())) {
        return host::kRefused;
    }
    return command.results > 1 ? host::kDone : host::return_only_result(call, call.out[0]);
}

}  // namespace

#define ZRL_TERM_COMMAND(function, row)                                            \
    ZRL_COMMAND(function) {                                                        \
        return run(row, host::Call{env, row.name, nin, in, nopt, opt, nout, out}); \
    }

ZRL_TERM_COMMAND(sci_vandra_inertia, kInertia)
ZRL_TERM_COMMAND(sci_vandra_gravity, kGravity)
ZRL_TERM_COMMAND(sci_vandra_coriolis, kCoriolis)
ZRL_TERM_COMMAND(sci_vandra_friction, kFriction)
ZRL_TERM_COMMAND(sci_vandra_accel, kAccel)
ZRL_TERM_COMMAND(sci_vandra_fkine, kFkine)
ZRL_TERM_COMMAND(sci_vandra_jacobian, kJacobian)
ZRL_TERM_COMMAND(sci_vandra_id_derivatives, kIdDerivatives)
ZRL_TERM_COMMAND(sci_vandra_fd_derivatives, kFdDerivatives)
ZRL_TERM_COMMAND(sci_vandra_regressor, kRegressor)
