// The commands of the inverse kinematics and the manipulability: vdr_ikine (the numerical
// solver, for the Scilab function vandra_ikine, which takes its options by name and names them
// as these messages do), vandra_ikine_analytic (the closed form of six-axis arms with a spherical
// wrist) and vandra_manipulability. The robot is decoded as vandra decodes it, with its joint
// limits, and placed in the world by its base and tool (a hand-built description's too). Every
// argument is checked before anything is allocated; what the library tolerates but a user cannot
// mean (a start that is not finite, a mask without weights) is refused with its name. A target
// that is no rigid transform, like one out of reach, is a sample not reached, not an error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "command_memory.h"
#include "joint_arguments.h"
#include "refusal.h"
#include "robot_description.h"
#include "scilab_host.h"
#include "value_text.h"
#include "vandra.h"
#include "vandra_gateway.h"
#include "vandra_ik.h"

namespace {

namespace host = zrl::host;
using vandra_gw::DecodedRobot;

// The largest number of elements a Scilab matrix holds (its sizes are int).
constexpr int64_t kMostElements = host::kMostMatrixElements;
// The joints of an arm that the closed form admits.
constexpr int32_t kJoints = 6;
// The largest seed that a double holds exactly, with every whole number below it.
constexpr double kMostSeed = 9007199254740992.0;  // 2^53

// ---- The arm ------------------------------------------------------------------------------------

// The decoded robot as libVandra's arm routines take it: its base and tool (null for the
// identity) and its joint limits, n x 2.
class PlacedArm {
  public:
    // False after reporting a failed allocation.
    bool take(const host::Call& call, DecodedRobot& robot) {
        const int32_t n = robot.robot().n_links;
        if (!limits_.allocate(2 * static_cast<std::size_t>(n))) {
            return vandra_gw::refuse("%s: out of memory", call.name);
        }
        for (int32_t k = 0; k < n; ++k) {
            const vandra_gw::JointLimits limits = robot.joint_limits(k);
            limits_[static_cast<std::size_t>(k)] = limits.lower;
            limits_[static_cast<std::size_t>(n + k)] = limits.upper;
        }
        arm_ = VandraArm{&robot.robot(), robot.placed_base(), robot.placed_tool(), limits_.get()};
        return true;
    }

    const VandraArm& arm() const { return arm_; }

  private:
    zrl::SmallArray<double, 2 * DecodedRobot::kInlineLinks> limits_;
    VandraArm arm_{};
};

// The work area of the solver and the measure, in the call's own memory for a small robot.
class WorkArea {
  public:
    bool allocate(const host::Call& call, int32_t links) {
        const std::size_t bytes = vandra_ik_workspace_size(links);
        if (!doubles_.allocate((bytes + sizeof(double) - 1) / sizeof(double))) {
            return vandra_gw::refuse("%s: out of memory", call.name);
        }
        return true;
    }
    void* get() const { return doubles_.get(); }

  private:
    // Eight links' records and vectors (about 4 kB).
    zrl::SmallArray<double, 640> doubles_;
};

// ---- Arguments ----------------------------------------------------------------------------------

// Argument `position`, a 4 x 4N stack of target poses: N in `count`. False after reporting.
bool read_targets(const host::Call& call, int position, host::Matrix& poses, int32_t& count) {
    if (!vandra_gw::read_named_argument(call, position, "T", poses)) {
        return false;
    }
    if (poses.size() == 0) {
        count = 0;
        return true;
    }
    if (poses.rows != 4 || poses.cols % 4 != 0) {
        return vandra_gw::refuse(
            "%s: argument %d (T) must be a 4 x 4N stack of homogeneous transforms, one per "
            "target; got %d x %d",
            call.name, position, poses.rows, poses.cols);
    }
    count = poses.cols / 4;
    return true;
}

// Whether a rows x cols result fits a Scilab matrix; false after reporting.
bool fits(const host::Call& call, int32_t targets, int64_t rows, int64_t cols) {
    if (rows * cols <= kMostElements) {
        return true;
    }
    return vandra_gw::refuse(
        "%s: the result for %d targets, %lld x %lld, has more elements than a Scilab matrix "
        "holds (%lld)",
        call.name, static_cast<int>(targets), static_cast<long long>(rows),
        static_cast<long long>(cols), static_cast<long long>(kMostElements));
}

// The start of each target, or the reference of the closed form: 1 x n or N x n, finite, or
// none (an empty matrix). `subject` names it in the messages.
bool read_joint_rows_of(const host::Call& call, const host::Matrix& matrix, const char* subject,
                        const char* name, int32_t n, int32_t targets, const double*& rows,
                        int32_t& count) {
    rows = nullptr;
    count = 0;
    if (matrix.size() == 0) {
        return true;
    }
    if (matrix.cols != n || (matrix.rows != 1 && matrix.rows != targets)) {
        char hint[64] = "";
        if (matrix.cols == 1 && matrix.rows == n && n != 1) {
            std::snprintf(hint, sizeof hint, ": a column? Give %s' instead", name);
        }
        if (targets <= 1) {
            return vandra_gw::refuse("%s: %s must be 1 x %d; got %d x %d%s", call.name, subject,
                                     static_cast<int>(n), matrix.rows, matrix.cols, hint);
        }
        return vandra_gw::refuse(
            "%s: %s must be 1 x %d (one for every target) or %d x %d (one per target); got %d x "
            "%d%s",
            call.name, subject, static_cast<int>(n), static_cast<int>(targets), static_cast<int>(n),
            matrix.rows, matrix.cols, hint);
    }
    for (std::size_t k = 0; k < matrix.size(); ++k) {
        if (!std::isfinite(matrix.data[k])) {
            vandra_gw::Message message(vandra_gw::host_number_format());
            message.format("%s: %s must be finite; %s(%d, %d) is ", call.name, subject, name,
                           static_cast<int>(k % static_cast<std::size_t>(matrix.rows)) + 1,
                           static_cast<int>(k / static_cast<std::size_t>(matrix.rows)) + 1);
            message.number(matrix.data[k]);
            return vandra_gw::refuse("%s", message.c_str());
        }
    }
    rows = matrix.data;
    count = matrix.rows;
    return true;
}

// An option of vdr_ikine at `position`: a real matrix, or [] (or no argument) for its default.
// The messages name the option as vandra_ikine takes it. False after reporting.
bool read_option(const host::Call& call, int position, const char* name, host::Matrix& matrix) {
    matrix = host::Matrix{};
    if (call.count() < position) {
        return true;
    }
    const host::Slot slot = host::argument_slot(call, position);
    if (slot.type == host::kDoubleMatrix) {
        host::read_matrix(call, slot, matrix);
        if (matrix.whole) {
            return true;
        }
    }
    vandra_gw::Message message(vandra_gw::host_number_format());
    message.format("%s: %s must be a real matrix; got ", call.name, name).kind(call, slot);
    return vandra_gw::refuse("%s", message.c_str());
}

// A refusal of an option's value: "<command>: <name> must be <expected>; got <value>".
bool refuse_value(const host::Call& call, int position, const char* name, const char* expected) {
    vandra_gw::Message message(vandra_gw::host_number_format());
    message.format("%s: %s must be %s; got ", call.name, name, expected)
        .kind(call, host::argument_slot(call, position));
    return vandra_gw::refuse("%s", message.c_str());
}

// A whole number option in [0, most]; keeps `value` for [].
bool read_count(const host::Call& call, int position, const char* name, double most,
                double& value) {
    host::Matrix matrix;
    if (!read_option(call, position, name, matrix)) {
        return false;
    }
    if (matrix.size() == 0) {
        return true;
    }
    const double x = matrix.data[0];
    if (matrix.size() != 1 || !(x >= 0 && x <= most) || x != std::trunc(x)) {
        char expected[80];
        std::snprintf(expected, sizeof expected, "a whole number from 0 to %.0f", most);
        return refuse_value(call, position, name, expected);
    }
    value = x;
    return true;
}

// The mask: six finite weights, none negative, not all 0 (any shape).
bool read_mask(const host::Call& call, int position, double (&mask)[6]) {
    host::Matrix matrix;
    if (!read_option(call, position, "mask", matrix)) {
        return false;
    }
    if (matrix.size() == 0) {
        return true;
    }
    if (matrix.size() != 6) {
        return refuse_value(call, position, "mask", "6 weights [x y z rx ry rz]");
    }
    bool weighs = false;
    for (int k = 0; k < 6; ++k) {
        const double w = matrix.data[k];
        if (!(w >= 0) || !std::isfinite(w)) {
            vandra_gw::Message message(vandra_gw::host_number_format());
            message.format("%s: mask must hold 6 finite weights, none negative; mask(%d) is ",
                           call.name, k + 1);
            message.number(w);
            return vandra_gw::refuse("%s", message.c_str());
        }
        weighs = weighs || w > 0;
    }
    if (!weighs) {
        return vandra_gw::refuse(
            "%s: mask must have a weight other than 0: without one every pose counts as reached",
            call.name);
    }
    for (int k = 0; k < 6; ++k) {
        mask[k] = matrix.data[k];
    }
    return true;
}

// The solver's options from arguments 4 to 8: mask, tol, maxiter, restarts, seed.
bool read_solver_options(const host::Call& call, VandraIkOptions& options) {
    vandra_ik_default_options(&options);
    if (!read_mask(call, 4, options.mask)) {
        return false;
    }
    host::Matrix tol;
    if (!read_option(call, 5, "tol", tol)) {
        return false;
    }
    if (tol.size() != 0) {
        if (tol.size() != 1 || !(tol.data[0] >= 0) || !std::isfinite(tol.data[0])) {
            return refuse_value(call, 5, "tol", "a finite number >= 0");
        }
        options.tol = tol.data[0];
    }
    double maxiter = options.max_iterations;
    double restarts = options.restarts;
    double seed = static_cast<double>(options.seed);
    if (!read_count(call, 6, "maxiter", INT32_MAX, maxiter) ||
        !read_count(call, 7, "restarts", VANDRA_IK_MOST_RESTARTS, restarts) ||
        !read_count(call, 8, "seed", kMostSeed, seed)) {
        return false;
    }
    options.max_iterations = static_cast<int32_t>(maxiter);
    options.restarts = static_cast<int32_t>(restarts);
    options.seed = static_cast<uint64_t>(seed);
    return true;
}

// ---- Results ------------------------------------------------------------------------------------

// Output k (from 0) as a new real matrix, when asked for (always output 0); false after reporting.
bool real_output(const host::Call& call, int k, int rows, int cols, double*& data) {
    data = nullptr;
    if (k > 0 && call.nout <= k) {
        return true;
    }
    // The host keeps a matrix without elements as 0 x 0.
    const bool empty = rows == 0 || cols == 0;
    scilabVar result = host::create_matrix(call, empty ? 0 : rows, empty ? 0 : cols, data);
    call.out[k] = result;
    return result != nullptr;
}

bool boolean_output(const host::Call& call, int k, int rows, int cols, int*& data) {
    data = nullptr;
    if (call.nout <= k) {
        return true;
    }
    const bool empty = rows == 0 || cols == 0;
    scilabVar result = host::create_boolean_matrix(call, empty ? 0 : rows, empty ? 0 : cols, data);
    call.out[k] = result;
    return result != nullptr;
}

// The count of a kinematics command's arguments and its robot, with the robot's placement; false
// after reporting.
bool read_call_robot(const host::Call& call, int least, int most, DecodedRobot& robot) {
    return host::check_input_count(call, least, most) && !vandra_gw::refuse_mistaken_robot(call) &&
           vandra_gw::decode_robot(call, robot, vandra_gw::HandBuiltPlacement::kRead);
}

// ---- The commands -------------------------------------------------------------------------------

// [Q, ok, err] = vdr_ikine(robot, T [, q0 [, mask [, tol [, maxiter [, restarts [, seed]]]]]])
int solve_numerically(const host::Call& call) {
    DecodedRobot robot;
    if (!read_call_robot(call, 2, 8, robot)) {
        return host::kRefused;
    }
    const int32_t n = robot.robot().n_links;
    host::Matrix targets;
    int32_t count = 0;
    host::Matrix q0;
    const double* starts = nullptr;
    int32_t start_rows = 0;
    VandraIkOptions options;
    if (!read_targets(call, 2, targets, count) || !read_option(call, 3, "q0", q0) ||
        !read_joint_rows_of(call, q0, "q0", "q0", n, count, starts, start_rows) ||
        !read_solver_options(call, options) || !fits(call, count, count, n) ||
        !host::check_output_count(call, 0, 3)) {
        return host::kRefused;
    }
    PlacedArm arm;
    WorkArea work;
    double* Q = nullptr;
    int* ok = nullptr;
    double* err = nullptr;
    if (!arm.take(call, robot) || !work.allocate(call, n) || !real_output(call, 0, count, n, Q) ||
        !boolean_output(call, 1, count, 1, ok) || !real_output(call, 2, count, 1, err)) {
        return host::kRefused;
    }
    vandra_ikine_batch(&arm.arm(), targets.data, count, starts, start_rows, &options, Q, ok, err,
                       work.get());
    return host::kDone;
}

// The robot's refusal of the closed form, said with why; true when it admits it.
bool admits_closed_form(const host::Call& call, const Robot& robot) {
    char reason[160];
    if (vandra_ikine_analytic_check(&robot, reason, sizeof reason) == VANDRA_IK_ANALYTIC_ADMITTED) {
        return true;
    }
    return vandra_gw::refuse(
        "%s: the closed form needs a six-axis arm with a spherical wrist (the geometry of the "
        "PUMA 560), but %s; vandra_ikine solves this robot numerically",
        call.name, reason);
}

// Argument 3 of vandra_ikine_analytic: "all", or the reference joints; false after reporting.
bool read_reference(const host::Call& call, int32_t targets, bool& all, const double*& rows,
                    int32_t& count) {
    all = false;
    rows = nullptr;
    count = 0;
    if (call.count() < 3) {
        return true;
    }
    const host::Slot slot = host::argument_slot(call, 3);
    if (slot.type == host::kString) {
        wchar_t* text = nullptr;
        if (scilab_isScalar(call.env, slot.var) != 0 &&
            scilab_getString(call.env, slot.var, &text) == STATUS_OK && text != nullptr &&
            std::wcscmp(text, L"all") == 0) {
            all = true;
            return true;
        }
    }
    host::Matrix qref;
    if (slot.type != host::kDoubleMatrix || !host::read_matrix(call, slot, qref) || !qref.whole) {
        vandra_gw::Message message(vandra_gw::host_number_format());
        message.format("%s: argument 3 must be \"all\" or qref, the reference joints; got ",
                       call.name);
        message.kind(call, slot);
        return vandra_gw::refuse("%s", message.c_str());
    }
    return read_joint_rows_of(call, qref, "argument 3 (qref)", "qref", kJoints, targets, rows,
                              count);
}

// Q = vandra_ikine_analytic(robot, T [, qref]), [Q, ok] likewise; [Q8, valid] with "all".
int solve_in_closed_form(const host::Call& call) {
    DecodedRobot robot;
    if (!read_call_robot(call, 2, 3, robot) || !admits_closed_form(call, robot.robot())) {
        return host::kRefused;
    }
    host::Matrix targets;
    int32_t count = 0;
    bool all = false;
    const double* references = nullptr;
    int32_t reference_rows = 0;
    if (!read_targets(call, 2, targets, count) ||
        !read_reference(call, count, all, references, reference_rows) ||
        !fits(call, count, all ? int64_t{VANDRA_IK_ANALYTIC_SOLUTIONS} * count : int64_t{count},
              kJoints) ||
        !host::check_output_count(call, 0, 2)) {
        return host::kRefused;
    }
    PlacedArm arm;
    const int solutions = all ? VANDRA_IK_ANALYTIC_SOLUTIONS * count : count;
    double* Q = nullptr;
    int* flags = nullptr;
    if (!arm.take(call, robot) || !real_output(call, 0, solutions, kJoints, Q) ||
        !boolean_output(call, 1, solutions, 1, flags)) {
        return host::kRefused;
    }
    // The flags of the library: into the boolean result, or the call's own memory.
    zrl::SmallArray<int32_t, 8 * VANDRA_IK_ANALYTIC_SOLUTIONS> unasked;
    if (flags == nullptr && !unasked.allocate(static_cast<std::size_t>(solutions))) {
        vandra_gw::refuse("%s: out of memory", call.name);
        return host::kRefused;
    }
    int32_t* valid = flags != nullptr ? flags : unasked.get();
    if (all) {
        vandra_ikine_analytic(&arm.arm(), targets.data, count, Q, valid);
    } else {
        vandra_ikine_analytic_nearest(&arm.arm(), targets.data, count, references, reference_rows,
                                      Q, valid);
    }
    return host::kDone;
}

// w = vandra_manipulability(robot, Q [, "translation" | "rotation" | "all"])
int measure_manipulability(const host::Call& call) {
    static const char* const kParts[] = {"translation", "rotation", "all"};
    static_assert(VANDRA_MANIPULABILITY_TRANSLATION == 0 && VANDRA_MANIPULABILITY_ROTATION == 1 &&
                      VANDRA_MANIPULABILITY_ALL == 2,
                  "the words in the order of the library's parts");
    DecodedRobot robot;
    if (!read_call_robot(call, 2, 3, robot)) {
        return host::kRefused;
    }
    const int32_t n = robot.robot().n_links;
    host::Matrix q;
    if (!vandra_gw::read_joint_rows(call, 2, "Q", n, nullptr, nullptr, q)) {
        return host::kRefused;
    }
    const int part =
        call.count() < 3 ? VANDRA_MANIPULABILITY_ALL : vandra_gw::read_word(call, 3, kParts, 3);
    if (part < 0) {
        return host::kRefused;
    }
    const int32_t samples = vandra_gw::sample_rows(q);
    WorkArea work;
    double* w = nullptr;
    if (!work.allocate(call, n) || !real_output(call, 0, samples, 1, w)) {
        return host::kRefused;
    }
    vandra_manipulability_batch(&robot.robot(), robot.placed_tool(), q.data, samples, part, w,
                                work.get());
    return host::return_only_result(call, call.out[0]);
}

}  // namespace

ZRL_COMMAND(vdr_ikine) {
    return solve_numerically(host::Call{env, "vdr_ikine", nin, in, nopt, opt, nout, out});
}

ZRL_COMMAND(sci_vandra_ikine_analytic) {
    return solve_in_closed_form(
        host::Call{env, "vandra_ikine_analytic", nin, in, nopt, opt, nout, out});
}

ZRL_COMMAND(sci_vandra_manipulability) {
    return measure_manipulability(
        host::Call{env, "vandra_manipulability", nin, in, nopt, opt, nout, out});
}
