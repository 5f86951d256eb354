// The commands of the equation-of-motion terms, the forward dynamics and the kinematics outside
// Scilab, over the stand-in host: every form against libVandra's own routines bit for bit, every
// refusal with its message and no result, every allocation of the host and of the command made to
// fail in turn until the call succeeds, and results too large for a Scilab matrix refused before
// anything is allocated. In a sanitizer build every path runs under AddressSanitizer,
// UndefinedBehaviorSanitizer and the leak checker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "checked_call.h"
#include "fake_host.h"
#include "robot_description.h"
#include "vandra.h"
#include "vandra_dynamics.h"
#include "vandra_gateway.h"

namespace {

using fake::Value;

// Loaded into the host once and walked by OutputCount, which hands each command a robot and one Q.
// A command added here that needs more joint matrices also needs its own branch there, or its
// argument count is refused first.
const std::vector<std::wstring> kCommands = {
    L"vandra_inertia", L"vandra_gravity", L"vandra_coriolis", L"vandra_friction",
    L"vandra_accel",   L"vandra_fkine",   L"vandra_jacobian"};

// The function-local static is built on the first call, so the gateway is loaded once per test
// program and shared by the tests. The const reference keeps per-call settings out of the host:
// they travel in the fake::Request.
const fake::Host& host() {
    static const fake::Host loaded = [] {
        fake::Host h;
        h.load(Vandra, kCommands);
        return h;
    }();
    return loaded;
}

// Every call must keep to what the host expects of a command, whatever its outcome.
fake::Outcome checked_call(const std::wstring& command, const fake::Request& request) {
    return fake::without_faults(host().call(command, request));
}

// Sends positional arguments only and leaves the other request fields at their defaults. Tests
// that need named arguments, an output count or a failing allocation fill in a Request themselves
// and go through checked_call.
fake::Outcome call(const std::wstring& command, std::vector<Value> arguments) {
    fake::Request request;
    request.arguments = std::move(arguments);
    return checked_call(command, request);
}

// Converts character by character, which is right only for ASCII text. The command names it is
// given here are plain ASCII.
std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// ---- Robots ------------------------------------------------------------------------------------

// A link parameter vector (25 values: a, alpha, d, theta, joint, aux, q_offset, m, r, I, Jm, G,
// Bm, Tc).
struct LinkParams {
    std::vector<double> p;
};

LinkParams link_params(double a, double alpha, double d, double theta, int joint, double offset,
                       double m, std::vector<double> r, std::vector<double> I, double Jm = 0,
                       double G = 0, double Bm = 0, double tc_pos = 0, double tc_neg = 0) {
    std::vector<double> p = {a, alpha, d, theta, static_cast<double>(joint), 0, offset, m};
    p.insert(p.end(), r.begin(), r.end());
    p.insert(p.end(), I.begin(), I.end());
    p.insert(p.end(), {Jm, G, Bm, tc_pos, tc_neg});
    return {p};
}

std::vector<double> diagonal(double xx, double yy, double zz) {
    return {xx, 0, 0, 0, yy, 0, 0, 0, zz};
}

// A three-link arm: revolute, prismatic with an offset, revolute with a full tensor; drives on
// the first two.
std::vector<LinkParams> mixed_arm() {
    // The joint codes are 0, 1, 0, and the second gear ratio is negative. The third link's tensor
    // is written out in full but is symmetric, so reading it by rows or by columns gives the same
    // values.
    return {link_params(0.3, 1.2, 0.1, 0, 0, 0.2, 2.0, {-0.1, 0.05, 0.1}, diagonal(0.1, 0.2, 0.15),
                        1e-3, 30, 2e-3, 0.3, -0.2),
            link_params(0.2, -0.6, 0, 0.4, 1, 0.15, 1.5, {0.02, -0.03, 0.1},
                        diagonal(0.05, 0.04, 0.03), 5e-4, -20, 1e-3, 0.2, -0.25),
            link_params(0.25, 0.8, 0.05, 0, 0, -0.3, 0.8, {0.1, 0.0, -0.02},
                        {0.02, 0.001, -0.002, 0.001, 0.03, 0.0015, -0.002, 0.0015, 0.025})};
}

// The parameters follow the word "link" as a single row, in the order link_params wrote them.
Value link_value(const LinkParams& link) {
    return Value::list({Value::text(L"link"), Value::row(link.p)});
}

// Tests below reach into this value by index, where each item sits one place later than in this
// call: the links are items[4] and gravity is items[7], which messages call item 8. Reordering the
// items here breaks those tests.
Value robot_value(const std::vector<LinkParams>& links, int dh, std::vector<double> gravity) {
    std::vector<Value> items;
    for (const LinkParams& link : links) {
        items.push_back(link_value(link));
    }
    // The count is derived from the links, so the two agree, also for the robot without links,
    // where both are zero.
    const double count = static_cast<double>(links.size());
    return Value::tlist({Value::text(), Value::text(), Value::text(), Value::list(items),
                         Value::scalar(count), Value::scalar(dh), Value::row(gravity)});
}

// The three components all differ and none is zero, so a component dropped or swapped on the way
// changes the gravity terms.
const std::vector<double> kGravity = {0.3, -0.2, 9.81};

// The same robot as libVandra's own records.
class LibraryRobot {
  public:
    // Built from the same LinkParams as robot_value, so the command and the library start from
    // identical doubles. g is indexed up to 2 without a check and must have three elements.
    LibraryRobot(const std::vector<LinkParams>& links, int dh, const std::vector<double>& g) {
        std::vector<Link> records;
        for (const LinkParams& link : links) {
            // Only a pointer is passed, without a length, so the vector must have the full
            // 25-value layout that link_params produces.
            records.push_back(create_link_2(link.p.data()));
        }
        const Vect gravity{g[0], g[1], g[2]};
        robot_ = create_robot(records.data(), static_cast<int32_t>(records.size()), &gravity, dh);
    }
    ~LibraryRobot() { free_robot(robot_); }
    // The destructor releases robot_, so a copied object would release the same robot a second
    // time.
    LibraryRobot(const LibraryRobot&) = delete;
    LibraryRobot& operator=(const LibraryRobot&) = delete;
    Robot* get() { return &robot_; }

  private:
    Robot robot_;
};

// S samples of n joints, column-major.
std::vector<double> joint_data(int samples, int n, double scale, double phase) {
    std::vector<double> v;
    // Element k belongs to sample k % samples and joint k / samples, both counted from zero. With
    // 2 samples, k = 5 is the second sample of the third joint. Zero samples give an empty vector.
    for (int k = 0; k < samples * n; ++k) {
        // The values follow from k alone, so a failing run repeats exactly. Different scales and
        // phases keep Q, QD and TAU apart, so matrices passed in the wrong order would show in the
        // result.
        v.push_back(scale * std::sin(1.7 * k + phase));
    }
    return v;
}

// ---- Every form against the library ------------------------------------------------------------

struct Form {
    std::wstring command;
    // Serves only to tell the variants of one command apart in the trace of a failure.
    std::string what;
    std::vector<Value> extra;  // after the robot and the joint matrices
    // Both dimensions are computed when forms(S) builds the entry, so they hold only for that S
    // and for three joints.
    int rows;                  // of the result, for S samples of the arm
    int cols;
    // The library's result for the same data.
    std::function<std::vector<double>(Robot*, const std::vector<double>& q,
                                      const std::vector<double>& qd, const std::vector<double>& tau,
                                      int samples)>
        expected;
    // How many of Q, QD and TAU the command takes, always counted from Q in that order. It is
    // ignored when qd_only is set.
    int joint_matrices;
    bool qd_only = false;  // friction: its only joint matrix is QD
};

// The six values all differ, so an element lost or moved between the command and the library
// changes the joint accelerations.
const std::vector<double> kLoad = {2, -1, 0.5, 0.1, 0.3, -0.2};
// Each component differs from kGravity, so a command that ignored its g argument and kept the
// robot's own gravity would not match the library.
const std::vector<double> kOtherGravity = {-1, 2, 3};

// S fixes only the dimensions stored in each entry; the expected functions receive their sample
// count separately. An entry added here is picked up by the library comparison, the empty-input
// test and the allocation test alike.
std::vector<Form> forms(int S) {
    // Being a const int with a constant initialiser, n can be used in the lambdas below without a
    // capture. The allocation test also uses these forms with nine links, which works because it
    // never calls expected or looks at rows and cols.
    const int n = 3;
    using V = std::vector<double>;
    // Overwrites the gravity of the library's robot for good, so a robot must not be reused for
    // another form; the comparison test builds a new one each time. The lambdas capture this
    // helper by value because they run after forms has returned.
    auto with_gravity = [](Robot* r, const std::vector<double>& g) {
        *r->gravity = Vect{g[0], g[1], g[2]};
    };
    std::vector<Form> out;
    // The n x n matrices of the samples stand side by side: 2 samples of the three-joint arm give
    // 3 x 6, 18 elements. That is also the order in which the library's batch routine fills M, so
    // the two compare element by element.
    out.push_back({L"vandra_inertia",
                   "",
                   {},
                   n,
                   n * S,
                   [](Robot* r, const V& q, const V&, const V&, int s) {
                       V M(static_cast<std::size_t>(n * n * s));
                       vandra_mass_matrix_batch(r, q.data(), s, M.data());
                       return M;
                   },
                   1});
    // One form leaves g out and must use the gravity stored in the robot. The other passes
    // kOtherGravity, which the library side writes into its robot before the call.
    for (bool own : {true, false}) {
        out.push_back(
            {L"vandra_gravity", own ? "robot's gravity" : "g",
             own ? std::vector<Value>{} : std::vector<Value>{Value::column(kOtherGravity)}, S, n,
             [own, with_gravity](Robot* r, const V& q, const V&, const V&, int s) {
                 if (!own) {
                     with_gravity(r, kOtherGravity);
                 }
                 V tau(static_cast<std::size_t>(n * s));
                 vandra_gravity_torque_batch(r, q.data(), s, tau.data());
                 return tau;
             },
             1});
    }
    out.push_back({L"vandra_coriolis",
                   "",
                   {},
                   S,
                   n,
                   [](Robot* r, const V& q, const V& qd, const V&, int s) {
                       V tau(static_cast<std::size_t>(n * s));
                       vandra_velocity_product_batch(r, q.data(), qd.data(), s, tau.data());
                       return tau;
                   },
                   2});
    out.push_back({L"vandra_friction",
                   "",
                   {},
                   S,
                   n,
                   [](Robot* r, const V&, const V& qd, const V&, int s) {
                       V tau(static_cast<std::size_t>(n * s));
                       vandra_friction_torque_batch(r, qd.data(), s, tau.data());
                       return tau;
                   },
                   1,
                   true});
    // The arguments are positional, so the tip load can only be given after g. That leaves three
    // forms: neither, g alone, and both.
    for (int optional = 0; optional <= 2; ++optional) {
        std::vector<Value> extra;
        if (optional >= 1) {
            extra.push_back(Value::row(kOtherGravity));
        }
        if (optional == 2) {
            // The command gets kLoad as column-major data while the library gets the plain array,
            // so the elements must be taken in storage order and not row by row.
            extra.push_back(Value::matrix(2, 3, kLoad));  // any shape of six elements
        }
        out.push_back(
            {L"vandra_accel", std::to_string(optional) + " optional arguments", extra, S, n,
             [optional, with_gravity](Robot* r, const V& q, const V& qd, const V& tau, int s) {
                 if (optional >= 1) {
                     with_gravity(r, kOtherGravity);
                 }
                 V qdd(static_cast<std::size_t>(n * s));
                 // The library takes its work area from the caller, with its size in bytes given
                 // for the number of joints and not for the number of samples.
                 std::vector<char> work(vandra_workspace_size(n));
                 int32_t joint = 0;
                 // The zero return confirms that no sample was singular, so qdd is complete. It
                 // has to be an EXPECT, since the ASSERT macros return without a value and do not
                 // compile in a lambda that returns a vector.
                 EXPECT_EQ(0, vandra_forward_dynamics_batch(r, q.data(), qd.data(), tau.data(),
                                                            optional == 2 ? kLoad.data() : nullptr,
                                                            s, qdd.data(), work.data(), &joint));
                 return qdd;
             },
             3});
    }
    // Each pose is 4 x 4 and the poses stand side by side. For 2 samples the tool form is 4 x 8,
    // while the "all" form has one pose per link and sample, 4 x 24.
    for (bool all : {false, true}) {
        out.push_back({L"vandra_fkine", all ? "all" : "tool",
                       all ? std::vector<Value>{Value::text(L"all")} : std::vector<Value>{}, 4,
                       all ? 4 * n * S : 4 * S,
                       [all](Robot* r, const V& q, const V&, const V&, int s) {
                           V T(static_cast<std::size_t>(16 * (all ? n : 1) * s));
                           if (all) {
                               vandra_link_poses_batch(r, q.data(), s, T.data());
                           } else {
                               vandra_tool_pose_batch(r, q.data(), s, T.data());
                           }
                           return T;
                       },
                       1});
    }
    // Here -1 stands for leaving the frame word out, and the library is then called with 0. The
    // other two forms send their word, which relies on both frame constants being non-negative.
    for (int frame : {-1, VANDRA_IN_BASE_FRAME, VANDRA_IN_TOOL_FRAME}) {
        std::vector<Value> extra;
        if (frame >= 0) {
            extra.push_back(Value::text(frame == VANDRA_IN_TOOL_FRAME ? L"tool" : L"base"));
        }
        out.push_back({L"vandra_jacobian", std::to_string(frame), extra, 6, n * S,
                       [frame](Robot* r, const V& q, const V&, const V&, int s) {
                           V J(static_cast<std::size_t>(6 * n * s));
                           vandra_jacobian_batch(r, q.data(), s, frame < 0 ? 0 : frame, J.data());
                           return J;
                       },
                       1});
    }
    return out;
}

// The arguments of a form for S samples: the robot, its joint matrices, its optional arguments.
std::vector<Value> arguments(const Form& form, const Value& robot, int S,
                             const std::vector<double>& q, const std::vector<double>& qd,
                             const std::vector<double>& tau) {
    // The robot comes first, then the joint matrices, then the optional arguments, because the
    // commands find their arguments by position.
    std::vector<Value> args = {robot};
    const std::vector<double>* order[3] = {&q, &qd, &tau};
    // The column count comes from the size of q, so q must be filled even for friction, which is
    // not sent it: 45 values for 5 samples give 9 joints. With no samples the fixed 3 avoids a
    // division by zero.
    const int naxis = S > 0 ? static_cast<int>(q.size()) / S : 3;
    if (form.qd_only) {
        args.push_back(Value::matrix(S, naxis, qd));
    } else {
        for (int k = 0; k < form.joint_matrices; ++k) {
            args.push_back(Value::matrix(S, naxis, *order[k]));
        }
    }
    args.insert(args.end(), form.extra.begin(), form.extra.end());
    return args;
}

TEST(TermCommands, EveryFormGivesTheLibrarysBits) {
    for (int dh : {0, 1}) {
        for (int S : {1, 2, 5, 9}) {
            const std::vector<double> q = joint_data(S, 3, 2.5, 0.1);
            const std::vector<double> qd = joint_data(S, 3, 1.5, 0.7);
            const std::vector<double> tau = joint_data(S, 3, 4.0, 1.3);
            for (const Form& form : forms(S)) {
                SCOPED_TRACE(narrow(form.command) + " " + form.what + ", dh " + std::to_string(dh) +
                             ", " + std::to_string(S) + " samples");
                const fake::Outcome out =
                    call(form.command,
                         arguments(form, robot_value(mixed_arm(), dh, kGravity), S, q, qd, tau));
                // These two checks are ASSERTs because the lines after them dereference the
                // result, which is null when the command refuses.
                ASSERT_EQ(out.message(), "");
                ASSERT_NE(out.result(), nullptr);
                EXPECT_EQ(out.result()->rows(), form.rows);
                EXPECT_EQ(out.result()->cols(), form.cols);
                // A new robot for every form, since a form with its own g changes the gravity
                // inside it.
                LibraryRobot robot(mixed_arm(), dh, kGravity);
                const std::vector<double> expected = form.expected(robot.get(), q, qd, tau, S);
                // The sizes must agree before the loop, which indexes both vectors by the length
                // of expected.
                ASSERT_EQ(out.result()->real.size(), expected.size());
                for (std::size_t k = 0; k < expected.size(); ++k) {
                    // Comparing bytes is stricter than comparing values: 0.0 and -0.0 differ here
                    // although == calls them equal, and no rounding difference is tolerated.
                    EXPECT_EQ(0, std::memcmp(&expected[k], &out.result()->real[k], sizeof(double)))
                        << "element " << k;
                }
                // The host is asked for exactly one matrix, the result itself, so the command
                // makes no temporary ones on the host.
                EXPECT_EQ(out.host_allocations, 1);
            }
        }
    }
}

// No samples: an empty result, whatever the robot; an empty joint matrix is 0 x 0 on this host.
TEST(TermCommands, NoSamplesGiveAnEmptyResult) {
    // The second robot has no links at all. With no samples the number of columns does not matter
    // either: the 0 x 0 matrix is accepted for the three-link arm as well.
    for (const std::vector<LinkParams>& links : {mixed_arm(), std::vector<LinkParams>{}}) {
        for (const Form& form : forms(0)) {
            SCOPED_TRACE(narrow(form.command) + " " + form.what);
            const fake::Outcome out =
                call(form.command, arguments(form, robot_value(links, 0, kGravity), 0, {}, {}, {}));
            ASSERT_EQ(out.message(), "");
            ASSERT_NE(out.result(), nullptr);
            // The dimensions in the form are not used here: inertia, for one, would claim 3 rows,
            // while the result is 0 x 0.
            EXPECT_EQ(out.result()->rows(), 0);
            EXPECT_EQ(out.result()->cols(), 0);
        }
    }
}

// ---- Refusals ----------------------------------------------------------------------------------

struct Refusal {
    std::wstring command;
    std::vector<Value> arguments;
    std::string message;
    // The entries in the table that set another number are those for a wrong argument count, which
    // expect 77.
    int number = 999;
};

Value complex_of(Value value) {
    // The real part and the dimensions stay as they were, so the imaginary part is the only thing
    // the command can object to.
    value.imag.assign(value.real.size(), 0.5);
    return value;
}

Value pages_of(const Value& value) {
    // The same values twice fill rows x cols x 2 elements. The first two dimensions remain valid,
    // so the refusal has to come from the third.
    std::vector<double> data = value.real;
    data.insert(data.end(), value.real.begin(), value.real.end());
    return Value::array({value.rows(), value.cols(), 2}, data);
}

std::vector<Refusal> refusals() {
    const Value arm = robot_value(mixed_arm(), 0, kGravity);
    const Value Q = Value::matrix(2, 3, joint_data(2, 3, 1, 0));
    const Value g = Value::row({0, 0, 9.81});
    const Value text = Value::text(L"q");
    Value short_gravity = arm;
    short_gravity.items[7] = Value::row({1, 2});
    // Joint 3 of the second sample NaN: its mass matrix holds NaN.
    std::vector<double> nan_q = joint_data(2, 3, 1, 0);
    nan_q[5] = std::nan("");
    // A massless last link without drives: singular at every sample.
    std::vector<LinkParams> tip = mixed_arm();
    tip.push_back(link_params(0.1, 0, 0, 0, 0, 0, 0, {0, 0, 0}, diagonal(0, 0, 0)));
    const Value Q4 = Value::matrix(2, 4, joint_data(2, 4, 1, 0));
    return {
        {L"vandra_inertia",
         {arm},
         "vandra_inertia: Wrong number of input argument(s): 2 expected.",
         77},
        {L"vandra_inertia",
         {arm, Q, Q},
         "vandra_inertia: Wrong number of input argument(s): 2 expected.",
         77},
        {L"vandra_gravity",
         {arm},
         "vandra_gravity: Wrong number of input argument(s): 2 to 3 expected.",
         77},
        {L"vandra_coriolis",
         {arm, Q},
         "vandra_coriolis: Wrong number of input argument(s): 3 expected.",
         77},
        {L"vandra_friction",
         {arm, Q, Q},
         "vandra_friction: Wrong number of input argument(s): 2 expected.",
         77},
        {L"vandra_accel",
         {arm, Q, Q},
         "vandra_accel: Wrong number of input argument(s): 4 to 6 expected.",
         77},
        {L"vandra_accel",
         {arm, Q, Q, Q, g, Value::row(kLoad), g},
         "vandra_accel: Wrong number of input argument(s): 4 to 6 expected.",
         77},
        {L"vandra_fkine",
         {},
         "vandra_fkine: Wrong number of input argument(s): 2 to 3 expected.",
         77},
        {L"vandra_jacobian",
         {arm, Q, text, text},
         "vandra_jacobian: Wrong number of input argument(s): 2 to 3 expected.",
         77},
        // The robot description: vandra's decoder and messages.
        {L"vandra_inertia", {Value::list({}), Q}, "\tUnknown type for robot object"},
        {L"vandra_accel",
         {short_gravity, Q, Q, Q},
         "vandra_accel: robot item 8 (gravity) needs 3 elements"},
        // Joint matrices: kind, two dimensions, columns, rows.
        {L"vandra_inertia", {arm, text}, "vandra_inertia: argument 2 (Q) must be a real matrix"},
        {L"vandra_coriolis",
         {arm, Q, Value::boolean_matrix(2, 3, {1, 0, 1, 0, 1, 0})},
         "vandra_coriolis: argument 3 (QD) must be a real matrix"},
        {L"vandra_friction",
         {arm, complex_of(Q)},
         "vandra_friction: argument 2 (QD) must be a real matrix with two dimensions"},
        {L"vandra_accel",
         {arm, Q, Q, pages_of(Q)},
         "vandra_accel: argument 4 (TAU) must be a real matrix with two dimensions"},
        {L"vandra_fkine",
         {arm, Value::matrix(2, 4, std::vector<double>(8, 0))},
         "vandra_fkine: argument 2 (Q) must have 3 columns (Naxis), one row per sample; got 2 x 4"},
        {L"vandra_coriolis",
         {arm, Q, Value::matrix(3, 3, std::vector<double>(9, 0))},
         "vandra_coriolis: argument 3 (QD) must be 2 x 3 like Q (one row per sample, Naxis "
         "columns); got 3 x 3"},
        {L"vandra_accel",
         {arm, Q, Q, Value::empty()},
         "vandra_accel: argument 4 (TAU) must be 2 x 3 like Q (one row per sample, Naxis columns); "
         "got 0 x 0"},
        {L"vandra_accel",
         {arm, Q, Q, Value::matrix(2, 2, {0, 0, 0, 0})},
         "vandra_accel: argument 4 (TAU) must be 2 x 3 like Q (one row per sample, Naxis columns); "
         "got 2 x 2"},
        {L"vandra_coriolis",
         {arm, Value::empty(), Q},
         "vandra_coriolis: argument 3 (QD) must be 0 x 3 like Q (one row per sample, Naxis "
         "columns); got 2 x 3"},
        // Gravity and the tip load: their kind, then their sizes.
        {L"vandra_gravity", {arm, Q, text}, "vandra_gravity: argument 3 (g) must be a real matrix"},
        {L"vandra_gravity",
         {arm, Q, Value::row({1, 2})},
         "vandra_gravity: argument 3 (g) must hold 3 values, the acceleration of the base; got 1 x "
         "2"},
        {L"vandra_accel",
         {arm, Q, Q, Q, complex_of(g)},
         "vandra_accel: argument 5 (g) must be a real matrix with two dimensions"},
        {L"vandra_accel",
         {arm, Q, Q, Q, g, Value::row({1, 2, 3, 4, 5})},
         "vandra_accel: argument 6 (Fext) must hold 6 values, the force and moment [fx fy fz nx "
         "ny nz]; got 1 x 5"},
        {L"vandra_accel",
         {arm, Q, Q, Q, g, Value::text(L"Fext")},
         "vandra_accel: argument 6 (Fext) must be a real matrix"},
        // The words.
        {L"vandra_fkine",
         {arm, Q, Value::text(L"ALL")},
         "vandra_fkine: argument 3 must be \"all\""},
        {L"vandra_fkine", {arm, Q, Value::scalar(1)}, "vandra_fkine: argument 3 must be \"all\""},
        {L"vandra_fkine",
         {arm, Q, Value::texts_matrix(1, 2, {L"all", L"all"})},
         "vandra_fkine: argument 3 must be \"all\""},
        {L"vandra_jacobian",
         {arm, Q, Value::text(L"")},
         "vandra_jacobian: argument 3 must be \"base\" or \"tool\""},
        {L"vandra_jacobian",
         {arm, Q, Value::text(L"world")},
         "vandra_jacobian: argument 3 must be \"base\" or \"tool\""},
        // Singular mass matrices: the first sample, the joint.
        {L"vandra_accel",
         {arm, Value::matrix(2, 3, nan_q), Q, Q},
         "vandra_accel: the mass matrix of sample 2 is singular at joint 1"},
        {L"vandra_accel",
         {robot_value(tip, 1, kGravity), Q4, Q4, Q4},
         "vandra_accel: the mass matrix of sample 1 is singular at joint 4"},
    };
}

TEST(TermCommands, RefusalsReportOneMessageAndAssignNothing) {
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(narrow(refusal.command) + ": " + refusal.message);
        const fake::Outcome out = call(refusal.command, refusal.arguments);
        // Exactly one error is required, which also makes errors[0] below valid to read.
        ASSERT_EQ(out.errors.size(), 1u);
        EXPECT_EQ(out.errors[0].text, refusal.message);
        EXPECT_EQ(out.errors[0].number, refusal.number);
        EXPECT_EQ(out.result(), nullptr);
    }
}

// A named argument (name = value) has no address among the positional ones.
TEST(TermCommands, NamedArgumentsAreNoPositionalArguments) {
    const Value arm = robot_value(mixed_arm(), 0, kGravity);
    const Value Q = Value::matrix(1, 3, {0.1, 0.2, 0.3});
    struct Case {
        std::wstring command;
        std::vector<Value> arguments;
        std::vector<std::pair<std::wstring, Value>> named;
        std::string message;
    };
    // A named argument still counts towards the total: coriolis with two positional arguments and
    // a named QD passes the count check of 3 and is refused for argument 3 instead. For gravity,
    // where g is optional, the named g is likewise refused and not silently ignored. In the last
    // case Q has moved into the robot's place.
    const std::vector<Case> cases = {
        {L"vandra_gravity",
         {arm, Q},
         {{L"g", Value::row({0, 0, 1})}},
         "vandra_gravity: argument 3 (g) must be a real matrix"},
        {L"vandra_coriolis",
         {arm, Q},
         {{L"QD", Q}},
         "vandra_coriolis: argument 3 (QD) must be a real matrix"},
        {L"vandra_fkine",
         {arm, Q},
         {{L"frames", Value::text(L"all")}},
         "vandra_fkine: argument 3 must be \"all\""},
        {L"vandra_inertia", {Q}, {{L"robot", arm}}, "\tUnknown type for robot object"},
    };
    for (const Case& c : cases) {
        fake::Request request;
        request.arguments = c.arguments;
        request.named = c.named;
        EXPECT_EQ(checked_call(c.command, request).message(), c.message);
    }
}

// The output count is the host's check, after the command ran, so that its errors come first; a
// bare call gives its result.
TEST(TermCommands, OutputCount) {
    const Value arm = robot_value(mixed_arm(), 0, kGravity);
    const Value Q = Value::matrix(1, 3, {0.1, 0.2, 0.3});
    for (const std::wstring& command : kCommands) {
        fake::Request request;
        // The least that five of the seven commands accept; coriolis and accel get their further
        // joint matrices below, so that the input count is valid and only the output count is left
        // to fail.
        request.arguments = {arm, Q};
        if (command == L"vandra_coriolis") {
            request.arguments.push_back(Q);
        } else if (command == L"vandra_accel") {
            request.arguments.insert(request.arguments.end(), {Q, Q});
        }
        request.outputs = 2;
        EXPECT_EQ(checked_call(command, request).message(),
                  narrow(command) + ": Wrong number of output argument(s): 1 expected.");
        request.outputs = 0;
        EXPECT_NE(checked_call(command, request).result(), nullptr) << narrow(command);
        // The count is wrong again and the robot is now invalid too. The command's message must
        // win, since the host looks at the output count only afterwards. This step comes last
        // because it spoils the shared request.
        request.outputs = 2;
        request.arguments[0] = Value::list({});
        EXPECT_EQ(checked_call(command, request).message(), "\tUnknown type for robot object");
    }
}

// ---- Allocation failures -----------------------------------------------------------------------

// Every allocation of command memory, then the host's creation of the result, made to fail in
// turn: each failure is the command's out-of-memory error or the host's, with no result; the
// stand-in checks that command memory is released, the leak checker the rest. The three-link arm
// keeps its link records in place; the nine-link one, three copies of it, takes them and their
// values from command memory.
TEST(TermCommands, EachAllocationFailsInTurnUntilTheCallSucceeds) {
    // Five samples, or none, are used below. Even the empty result has to be asked of the host, so
    // its creation can fail as well.
    const int S = 5;
    std::vector<LinkParams> nine_links;
    for (int copy = 0; copy < 3; ++copy) {
        for (const LinkParams& link : mixed_arm()) {
            nine_links.push_back(link);
        }
    }
    struct Arm {
        std::vector<LinkParams> links;
        // A lower bound on the allocations that must fail below: none for the small arm, two for
        // the nine-link one.
        int own_link_blocks;  // the link records and their values
    };
    for (const Arm& arm : {Arm{mixed_arm(), 0}, Arm{nine_links, 2}}) {
        const int n = static_cast<int>(arm.links.size());
        const std::vector<double> q = joint_data(S, n, 2.5, 0.1);
        const std::vector<double> qd = joint_data(S, n, 1.5, 0.7);
        const std::vector<double> tau = joint_data(S, n, 4.0, 1.3);
        for (int samples : {S, 0}) {
            for (const Form& form : forms(samples)) {
                SCOPED_TRACE(narrow(form.command) + " " + form.what + ", " + std::to_string(n) +
                             " links, " + std::to_string(samples) + " samples");
                fake::Request request;
                request.arguments = arguments(form, robot_value(arm.links, 1, kGravity), samples,
                                              samples ? q : std::vector<double>{},
                                              samples ? qd : std::vector<double>{},
                                              samples ? tau : std::vector<double>{});
                int failed = 0;
                // The loop has no fixed end because the number of allocations varies by command
                // and arm. For a command that makes two, k = 1 and k = 2 fail; at k = 3 only two
                // are counted, so nothing failed and the call must have given a result.
                for (int k = 1;; ++k) {
                    request.fail_command_allocation = k;
                    const fake::Outcome out = checked_call(form.command, request);
                    if (out.command_allocations < k) {
                        EXPECT_NE(out.result(), nullptr) << "allocation " << k;
                        break;
                    }
                    EXPECT_EQ(out.message(), narrow(form.command) + ": out of memory");
                    EXPECT_EQ(out.result(), nullptr);
                    // No host allocation at this point means that the command takes all its own
                    // memory before it asks for the result.
                    EXPECT_EQ(out.host_allocations, 0);
                    ++failed;
                }
                // At least, not exactly, because a command may take work memory beyond its link
                // records.
                EXPECT_GE(failed, arm.own_link_blocks);
                // The request is reused, so the command's injected failure is switched off before
                // the host's first allocation is made to fail.
                request.fail_command_allocation = 0;
                request.fail_host_allocation = 1;
                const fake::Outcome out = checked_call(form.command, request);
                // rfind with position 0 tests for a prefix: it returns 0 only if the message
                // starts with this text. What follows it is left open.
                EXPECT_EQ(out.message().rfind(
                              narrow(form.command) + ": allocMatrixOfDouble: Can not allocate ", 0),
                          0u)
                    << out.message();
                EXPECT_EQ(out.result(), nullptr);
            }
        }
    }
}

// ---- Results too large for a Scilab matrix -----------------------------------------------------

// The stand-in's values may claim dimensions they do not hold: joint matrices of S x Naxis with
// no data behind them. Each result would have more than 2^31 - 1 elements; each is refused before
// the host is asked for it or the command takes its work area, and no joint value is read.
TEST(TermCommands, ResultsTooLargeAreRefusedBeforeAllocating) {
    // Only the dimensions are set and real stays empty, so a command that read a joint value would
    // run past the end of an empty vector.
    auto claimed = [](int rows, int cols) {
        Value v;
        v.dims = {rows, cols};  // and no data
        return v;
    };
    const Value arm = robot_value(mixed_arm(), 0, kGravity);
    // With 2000 links the limit is reached with few samples: 600 x 2000 x 2000 is 2.4e9 elements,
    // although the claimed Q has only 1.2 million.
    std::vector<LinkParams> many(2000, mixed_arm()[0]);
    const Value long_arm = robot_value(many, 0, kGravity);
    const Value big = claimed(300000000, 3);
    struct Case {
        std::wstring command;
        std::vector<Value> arguments;
        std::string message;
    };
    // Having each dimension fit 32 bits is not enough: 3 x 900000000 is 2.7e9 elements. In the
    // 2000-link "all" case even the column count, 8000000000, exceeds 32 bits and must still be
    // printed correctly. Commands with an S x n result have no case, since their result is no
    // larger than Q itself.
    const std::vector<Case> cases = {
        {L"vandra_inertia",
         {arm, claimed(300000000, 3)},
         "vandra_inertia: the result for 300000000 samples, 3 x 900000000, has more elements "
         "than a Scilab matrix holds (2147483647)"},
        {L"vandra_inertia",
         {long_arm, claimed(600, 2000)},
         "vandra_inertia: the result for 600 samples, 2000 x 1200000, has more elements than a "
         "Scilab matrix holds (2147483647)"},
        {L"vandra_fkine",
         {arm, big},
         "vandra_fkine: the result for 300000000 samples, 4 x 1200000000, has more elements "
         "than a Scilab matrix holds (2147483647)"},
        {L"vandra_fkine",
         {arm, claimed(100000000, 3), Value::text(L"all")},
         "vandra_fkine: the result for 100000000 samples, 4 x 1200000000, has more elements "
         "than a Scilab matrix holds (2147483647)"},
        {L"vandra_fkine",
         {long_arm, claimed(1000000, 2000), Value::text(L"all")},
         "vandra_fkine: the result for 1000000 samples, 4 x 8000000000, has more elements "
         "than a Scilab matrix holds (2147483647)"},
        {L"vandra_jacobian",
         {arm, big, Value::text(L"tool")},
         "vandra_jacobian: the result for 300000000 samples, 6 x 900000000, has more elements "
         "than a Scilab matrix holds (2147483647)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const fake::Outcome out = call(c.command, c.arguments);
        EXPECT_EQ(out.message(), c.message);
        EXPECT_EQ(out.result(), nullptr);
        EXPECT_EQ(out.host_allocations, 0);
        // The link records and their values alone, which a small arm keeps in place.
        const std::size_t links = c.arguments.front().items.at(4).items.size();
        EXPECT_EQ(out.command_allocations, links > vandra_gw::DecodedRobot::kInlineLinks ? 2 : 0);
    }
    // Just inside the limit the size is accepted, and the host is asked for the result (which
    // fails here, as a real host short of 16 GB would).
    fake::Request request;
    // The largest sample count that fits: one more would make 16 x 134217728 = 2147483648
    // elements, one above the limit.
    request.arguments = {arm, claimed(134217727, 3)};  // 16 x 134217727 = 2147483632 elements
    // The failure also ends the call before any pose is computed, which matters because this Q has
    // no values to read.
    request.fail_host_allocation = 1;
    const fake::Outcome out = checked_call(L"vandra_fkine", request);
    EXPECT_EQ(out.message().rfind("vandra_fkine: allocMatrixOfDouble: Can not allocate ", 0), 0u)
        << out.message();
    // One request to the host shows that the size check let the call through and that the error
    // came from the host.
    EXPECT_EQ(out.host_allocations, 1);
}

}  // namespace
