#include "command_table.h"

#include <cmath>
#include <cstring>

#include "loader_commands.h"  // generated from the loader's list: ZRL_LOADER_GATEWAYS
#include "trajectory_rows.h"
#include "vandra_gateway.h"
#include "zrl_commands.h"

namespace commands {

// ---- Sources
// -------------------------------------------------------------------------------------

double FixedSource::number() {
    // Since 61 is prime and 37 is no multiple of it, 61 calls in a row give 61 different values
    // before the sequence repeats.
    const int k = next_++ % 61;
    // Each value is a multiple of 1/16 and so exact in binary: k = 0 gives -30 / 16 = -1.875, k =
    // 1 gives (37 - 30) / 16 = 0.4375, k = 2 gives (74 % 61 - 30) / 16 = -1.0625.
    return std::ldexp(static_cast<double>((k * 37) % 61 - 30), -4);  // -1.875 .. 1.875
}

// Clamps the preferred size into the range, drawing nothing: with a preference of 2, a range of 0
// to 8 gives 2 and a range of 3 to 8 gives 3.
int FixedSource::size(int low, int high) {
    return preferred_ < low ? low : preferred_ > high ? high : preferred_;
}

// ---- Building blocks
// -----------------------------------------------------------------------------

Value matrix_of(Source& source, int rows, int cols) {
    // Each factor is widened before the product, so the product is not taken in int. Zero rows or
    // columns give an empty matrix and draw no number.
    std::vector<double> data(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (double& x : data) {
        x = source.number();
    }
    return Value::matrix(rows, cols, std::move(data));
}

// The shape is drawn before the three numbers, and both shapes hold them in the same order.
Value gravity_vector(Source& source) {
    return source.choice(2) == 0 ? matrix_of(source, 1, 3) : matrix_of(source, 3, 1);
}

namespace {

// Six values in one of the shapes a tip load may take in vandra's four-argument form.
Value any_shape_of_six(Source& source) {
    // The product of each pair must stay 6, because only the shape may vary and not the number of
    // values.
    static const int kShapes[][2] = {{6, 1}, {1, 6}, {2, 3}, {3, 2}};
    const int* shape = kShapes[source.choice(4)];
    return matrix_of(source, shape[0], shape[1]);
}

// Always one row, with as many columns as there are texts.
Value texts_row(const std::vector<std::wstring>& texts) {
    return Value::texts_matrix(1, static_cast<int>(texts.size()), texts);
}

// A typed list whose item 1 is the row of its type and field names.
Value typed_list(const std::vector<std::wstring>& names, std::vector<Value> fields) {
    // The names take items[0], so names[k] is the name of items[k] for k of 1 and more. Names and
    // fields must therefore come in the same order, with one name more than fields, the first
    // being the type's.
    Value value = Value::list({texts_row(names)});
    value.type = sci_tlist;
    for (Value& field : fields) {
        value.items.push_back(std::move(field));
    }
    return value;
}

const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The 25 link parameters (a, alpha, d, theta, joint type, aux, offset, m, r, I, Jm, G, B, Tc).
// With `physical`, a mass and a diagonal inertia that are not negative, and a drive of some
// inertia: the joint-space mass matrix is then positive definite.
std::vector<double> link_parameters(Source& source, bool physical) {
    std::vector<double> p(25);
    for (double& x : p) {
        x = source.number();
    }
    // This overwrites a number already drawn. All 25 are drawn first, and the physical branch
    // draws nothing, so that flag never shifts the values that follow.
    p[4] = source.choice(2);  // revolute or prismatic
    p[5] = 0;
    if (physical) {
        // The mass may still be 0; the drive below does not depend on it.
        p[7] = std::fabs(p[7]);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // The inertia is stored column by column, so the diagonal lies at 11, 15 and 19,
                // and the other six entries become 0.
                double& inertia = p[static_cast<std::size_t>(11 + 3 * col + row)];
                inertia = row == col ? std::fabs(inertia) : 0.0;
            }
        }
        // Adding 1 keeps the motor inertia and the gear ratio at 1 or more, so the drive's share
        // of the mass matrix cannot vanish even for a link without mass or inertia.
        p[20] = 1 + std::fabs(p[20]);  // Jm
        p[21] = 1 + std::fabs(p[21]);  // G
    }
    return p;
}

// Copies rows * cols parameters starting at `first`, which must not reach past the end of `p`. The
// values keep their order whatever the shape, so a row and a column of the same range hold the
// same sequence.
Value values_item(const std::vector<double>& p, std::size_t first, int rows, int cols) {
    return Value::matrix(
        rows, cols,
        std::vector<double>(p.begin() + static_cast<std::ptrdiff_t>(first),
                            p.begin() + static_cast<std::ptrdiff_t>(first) + rows * cols));
}

// The values of a link that vandra_link accepts, from any values: masses, motor inertias and
// viscous frictions not negative, a diagonal inertia of principal moments not negative, Coulomb
// friction of the right signs, the joint's variable (theta or d) zero, aux zero.
std::vector<double> builder_values(std::vector<double> p) {
    p[p[4] == 0 ? 3 : 2] = 0;
    p[5] = 0;
    for (std::size_t k : {7, 20, 22}) {
        p[k] = std::fabs(p[k]);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            double& inertia = p[static_cast<std::size_t>(11 + 3 * col + row)];
            inertia = row == col ? std::fabs(inertia) : 0.0;
        }
    }
    p[23] = std::fabs(p[23]);
    p[24] = -std::fabs(p[24]);
    return p;
}

const std::vector<std::wstring> kLinkFields = {
    L"vlink", L"a", L"alpha", L"d",  L"theta", L"joint", L"aux", L"offset",
    L"m",     L"r", L"I",     L"Jm", L"G",     L"B",     L"Tc",  L"qlim"};

// As vandra_link makes it, of values it accepts: one item per parameter, r a row, I 3 x 3, Tc a
// row, the joint limits a row. The source may give some fields in the other forms that
// vandra_set takes, as a hand edit would leave them (the joint as a word, r and Tc as columns,
// I as its three principal values or six values, Tc as one value), and may leave out the joint
// limits, as the links of the first toolbox versions have none.
Value vlink(Source& source, const std::vector<double>& p) {
    std::vector<Value> fields;
    for (std::size_t k = 0; k < 8; ++k) {
        fields.push_back(Value::scalar(p[k]));
    }
    if (source.choice(3) == 1) {
        fields[4] = Value::text(p[4] == 0 ? L"Revolute" : L"prismatic");
    }
    fields.push_back(source.choice(2) == 0 ? values_item(p, 8, 1, 3) : values_item(p, 8, 3, 1));
    switch (source.choice(3)) {
        case 0:
            fields.push_back(values_item(p, 11, 3, 3));
            break;
        case 1:
            fields.push_back(Value::row({p[11], p[15], p[19]}));
            break;
        default:
            fields.push_back(Value::column({p[11], p[15], p[19], 0, 0, 0}));
            break;
    }
    for (std::size_t k = 20; k < 23; ++k) {
        fields.push_back(Value::scalar(p[k]));
    }
    switch (source.choice(3)) {
        case 0:
            fields.push_back(values_item(p, 23, 1, 2));
            break;
        case 1:
            fields.push_back(values_item(p, 23, 2, 1));
            break;
        default:
            fields.push_back(Value::scalar(p[23]));  // [c, -c]
            break;
    }
    std::vector<std::wstring> names = kLinkFields;
    if (source.choice(2) == 0) {
        const double a = source.number();
        const double b = source.number();
        fields.push_back(Value::row({a < b ? a : b, a < b ? b : a}));
    } else {
        names.pop_back();
    }
    return typed_list(names, std::move(fields));
}

// A homogeneous transform: a turn about z by one of the source's values, and a shift of three.
Value placement(Source& source) {
    const double angle = source.number();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Value::matrix(4, 4,
                         {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, source.number(), source.number(),
                          source.number(), 1});
}

// A plain list: a text, then the values in chunks of any size and shape.
Value chunked_link(Source& source, const std::vector<double>& p) {
    // Only the order of the values carries their meaning here, as no field is named. A chunk may
    // end in the middle of r or I.
    std::vector<Value> items = {Value::text(L"link")};
    std::size_t next = 0;
    while (next < p.size()) {
        const int left = static_cast<int>(p.size() - next);
        // The lower bound of 1 makes every round advance, and the upper bound keeps the last chunk
        // within the parameters left. A fixed source that prefers 4 gives six chunks of 4 and a
        // last one of 1.
        const int count = source.size(1, left < 9 ? left : 9);
        const bool column = source.choice(2) == 1;
        items.push_back(values_item(p, next, column ? count : 1, column ? 1 : count));
        next += static_cast<std::size_t>(count);
    }
    return Value::list(std::move(items));
}

}  // namespace

Value link_description(Source& source, bool physical) {
    const std::vector<double> p = link_parameters(source, physical);
    return source.choice(2) == 0 ? vlink(source, builder_values(p)) : chunked_link(source, p);
}

Value robot_description(Source& source, int links, bool physical) {
    std::vector<Value> items;
    bool built = true;  // every link as vandra_link makes it: the robot as vandra_robot does
    for (int k = 0; k < links; ++k) {
        items.push_back(link_description(source, physical));
        built = built && items.back().type == sci_tlist;
    }
    // Usually all links; a hand-built robot sometimes uses fewer than item 5 describes.
    const int used = !built && source.choice(4) == 3 ? source.size(0, links) : links;
    std::vector<std::wstring> names = {L"robot", L"name", L"manufacturer", L"comment",
                                       L"links", L"n",    L"dh",           L"gravity"};
    std::vector<Value> fields = {Value::text(L"arm"),   Value::text(L"maker"),
                                 Value::text(),         Value::list(items),
                                 Value::scalar(used),   Value::scalar(source.choice(2)),
                                 gravity_vector(source)};
    // A base and a tool, or the identity for both, or neither, as the first toolbox versions.
    const int placed = source.choice(3);
    if (placed != 2) {
        names.push_back(L"base");
        names.push_back(L"tool");
        fields.push_back(placed == 0 ? placement(source) : Value::matrix(4, 4, kIdentity));
        fields.push_back(placed == 0 ? placement(source) : Value::matrix(4, 4, kIdentity));
    }
    return typed_list(names, std::move(fields));
}

// Gives the count the robot states, not the length of its link list, and the sizes of joint data
// and results follow from it. The value must have a sixth item holding a number, or at() throws.
int links_used(const Value& robot) {
    return static_cast<int>(std::trunc(robot.items.at(5).real.at(0)));
}

// Converts character by character without any encoding, which suits plain ASCII texts such as the
// command names.
std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// ---- The rows
// ------------------------------------------------------------------------------------

namespace {

// Three spellings of the same unit, so each of them gets its turn.
Value unit_text(Source& source) {
    static const wchar_t* const kUnits[] = {L"deg", L"degrees", L"degree"};
    return Value::text(kUnits[source.choice(3)]);
}

// The building commands: N samples of three values, as one N x 3 matrix or three columns.
std::vector<Value> samples_matrix(Source& source) {
    // N may be 0, which makes an empty 0 x 3 argument.
    return {matrix_of(source, source.size(0, 8), 3)};
}

// Appends the unit after the samples, so the size rule still finds N in argument 0.
std::vector<Value> samples_matrix_deg(Source& source) {
    std::vector<Value> arguments = samples_matrix(source);
    arguments.push_back(unit_text(source));
    return arguments;
}

// One n is drawn for all three columns, because they must be equally long. The braces fill them in
// argument order.
std::vector<Value> samples_columns(Source& source) {
    const int n = source.size(0, 8);
    return {matrix_of(source, n, 1), matrix_of(source, n, 1), matrix_of(source, n, 1)};
}

// The unit is the fourth argument here and the second in the matrix form.
std::vector<Value> samples_columns_deg(Source& source) {
    std::vector<Value> arguments = samples_columns(source);
    arguments.push_back(unit_text(source));
    return arguments;
}

// Argument 0 has N rows both as an N x 3 matrix and as the first of three columns, so one rule
// serves all forms: 5 samples give 4 x 20.
Dims transform_stack(const std::vector<Value>& arguments) {
    return {4, 4 * arguments.at(0).rows()};
}

// The plain form comes first in each list: the allocation test takes the front one as the form
// that needs no command memory.
const std::vector<Form> kAngleForms = {{"N x 3", samples_matrix},
                                       {"N x 3, unit", samples_matrix_deg},
                                       {"three columns", samples_columns},
                                       {"three columns, unit", samples_columns_deg}};
const std::vector<Form> kTranslationForms = {{"N x 3", samples_matrix},
                                             {"three columns", samples_columns}};

// The extraction commands: a stack of N transforms (4 x 4N) or rotations (3 x 3N).
std::vector<Value> transforms(Source& source) {
    // The entries are arbitrary numbers, so the blocks are in general no true rotations; only the
    // 4 x 4N shape is kept.
    return {matrix_of(source, 4, 4 * source.size(0, 6))};
}

std::vector<Value> rotations(Source& source) {
    return {matrix_of(source, 3, 3 * source.size(0, 6))};
}

// The generator is a template argument, so each use is a function of the source alone and can
// stand in a form list like the plain generators.
template <std::vector<Value> (*stack)(Source&)>
std::vector<Value> with_unit(Source& source) {
    std::vector<Value> arguments = stack(source);
    arguments.push_back(unit_text(source));
    return arguments;
}

// Dividing by the row count covers both kinds of stack: 4 x 20 and 3 x 15 each give 5 x 3. The
// stack must have rows, or this divides by zero.
Dims angle_rows(const std::vector<Value>& arguments) {
    const Value& stack = arguments.at(0);
    return {stack.cols() / stack.rows(), 3};
}

const std::vector<Form> kExtractionForms = {{"4 x 4N", transforms},
                                            {"4 x 4N, unit", with_unit<transforms>},
                                            {"3 x 3N", rotations},
                                            {"3 x 3N, unit", with_unit<rotations>}};

// vandra: the robot, then the joint data in one of six forms.
struct Joints {
    Value robot;
    // The links the robot says it uses, which may be fewer than it describes.
    int naxis;
    int samples;
};

Joints robot_and_samples(Source& source, bool physical = false) {
    // Up to ten links: a robot of more than eight takes its link records from command memory.
    Value robot = robot_description(source, source.size(0, 10), physical);
    // Read before the robot is moved away in the next line.
    const int naxis = links_used(robot);
    return {std::move(robot), naxis, source.size(0, 6)};
}

// Positions, velocities and accelerations stand side by side in one matrix: 2 axes and 4 samples
// make it 4 x 6.
std::vector<Value> combined(Source& source) {
    Joints j = robot_and_samples(source);
    return {std::move(j.robot), matrix_of(source, j.samples, 3 * j.naxis)};
}

// Each longer form extends the shorter one, so the arguments they share are drawn in the same
// order.
std::vector<Value> combined_gravity(Source& source) {
    std::vector<Value> arguments = combined(source);
    arguments.push_back(gravity_vector(source));
    return arguments;
}

// Only this vandra form varies the shape of the load; the six-argument form passes a 6 x 1 column.
std::vector<Value> combined_gravity_fext(Source& source) {
    std::vector<Value> arguments = combined_gravity(source);
    arguments.push_back(any_shape_of_six(source));
    return arguments;
}

// All three matrices share one S x Naxis size, and the braces draw them in argument order.
std::vector<Value> separate(Source& source) {
    Joints j = robot_and_samples(source);
    return {std::move(j.robot), matrix_of(source, j.samples, j.naxis),
            matrix_of(source, j.samples, j.naxis), matrix_of(source, j.samples, j.naxis)};
}

std::vector<Value> separate_gravity(Source& source) {
    std::vector<Value> arguments = separate(source);
    arguments.push_back(gravity_vector(source));
    return arguments;
}

std::vector<Value> separate_gravity_fext(Source& source) {
    std::vector<Value> arguments = separate_gravity(source);
    arguments.push_back(matrix_of(source, 6, 1));
    return arguments;
}

// Argument 1 has one row per sample whether it is the combined matrix or Q alone, so the rule
// needs no case for the form. The axes come from the robot, because the combined matrix is three
// times as wide.
Dims samples_by_axes(const std::vector<Value>& arguments) {
    return {arguments.at(1).rows(), links_used(arguments.at(0))};
}

const std::vector<Form> kVandraForms = {{"[Q QD QDD]", combined},
                                        {"[Q QD QDD], gravity", combined_gravity},
                                        {"[Q QD QDD], gravity, Fext", combined_gravity_fext},
                                        {"Q, QD, QDD", separate},
                                        {"Q, QD, QDD, gravity", separate_gravity},
                                        {"Q, QD, QDD, gravity, Fext", separate_gravity_fext}};

// vandra_params: the robot alone, its parameters as one column: n, dh, gravity, 25 per link.
std::vector<Value> robot_alone(Source& source) {
    return {robot_description(source, source.size(0, 10))};
}

// The 5 stands for n, dh and the three values of gravity. A robot using 2 links gives 55 x 1, and
// one using none gives 5 x 1.
Dims parameter_column(const std::vector<Value>& arguments) {
    return {5 + 25 * links_used(arguments.at(0)), 1};
}

const std::vector<Form> kParamsForms = {{"robot", robot_alone}};

// The commands of the terms of motion, the forward dynamics and the kinematics: the robot, then
// Count joint matrices of S x Naxis, then what their optional arguments add.
// With `Physical`, a robot whose mass matrix is regular, for the forward dynamics.
template <int Count, bool Physical = false>
std::vector<Value> joint_matrices(Source& source) {
    // The samples and axes are drawn once, so the Count matrices agree in size.
    Joints j = robot_and_samples(source, Physical);
    std::vector<Value> arguments = {std::move(j.robot)};
    for (int k = 0; k < Count; ++k) {
        arguments.push_back(matrix_of(source, j.samples, j.naxis));
    }
    return arguments;
}

// These wrappers nest, the innermost running first: and_load around and_gravity around
// joint_matrices<3, true> gives robot, Q, QD, TAU, gravity, load.
template <std::vector<Value> (*before)(Source&)>
std::vector<Value> and_gravity(Source& source) {
    std::vector<Value> arguments = before(source);
    arguments.push_back(gravity_vector(source));
    return arguments;
}

template <std::vector<Value> (*before)(Source&)>
std::vector<Value> and_load(Source& source) {
    std::vector<Value> arguments = before(source);
    arguments.push_back(any_shape_of_six(source));
    return arguments;
}

// The word comes from a function because a string literal cannot be a template argument.
template <std::vector<Value> (*before)(Source&), const wchar_t* (*word)()>
std::vector<Value> and_word(Source& source) {
    std::vector<Value> arguments = before(source);
    arguments.push_back(Value::text(word()));
    return arguments;
}

const wchar_t* all_word() {
    return L"all";
}
const wchar_t* base_word() {
    return L"base";
}
const wchar_t* tool_word() {
    return L"tool";
}

// One n x n matrix per sample, side by side: 3 axes and 5 samples give 3 x 15.
Dims mass_matrices(const std::vector<Value>& arguments) {
    const int n = links_used(arguments.at(0));
    return {n, n * arguments.at(1).rows()};
}

// A third argument can only be the word "all" in these forms, and then there is one frame per axis
// instead of one per sample: 3 axes and 2 samples give 4 x 24 with it and 4 x 8 without.
Dims poses(const std::vector<Value>& arguments) {
    const int frames = arguments.size() > 2 ? links_used(arguments.at(0)) : 1;
    return {4, 4 * frames * arguments.at(1).rows()};
}

// One 6 x n block per sample, so 3 axes and 5 samples give 6 x 15. The word "base" or "tool" does
// not change the size.
Dims jacobians(const std::vector<Value>& arguments) {
    return {6, links_used(arguments.at(0)) * arguments.at(1).rows()};
}

const std::vector<Form> kOneMatrixForms = {{"Q", joint_matrices<1>}};
const std::vector<Form> kGravityForms = {{"Q", joint_matrices<1>},
                                         {"Q, g", and_gravity<joint_matrices<1>>}};
const std::vector<Form> kCoriolisForms = {{"Q, QD", joint_matrices<2>}};
const std::vector<Form> kAccelForms = {
    {"Q, QD, TAU", joint_matrices<3, true>},
    {"Q, QD, TAU, g", and_gravity<joint_matrices<3, true>>},
    {"Q, QD, TAU, g, Fext", and_load<and_gravity<joint_matrices<3, true>>>}};
const std::vector<Form> kFkineForms = {{"Q", joint_matrices<1>},
                                       {"Q, all", and_word<joint_matrices<1>, all_word>}};
const std::vector<Form> kJacobianForms = {{"Q", joint_matrices<1>},
                                          {"Q, base", and_word<joint_matrices<1>, base_word>},
                                          {"Q, tool", and_word<joint_matrices<1>, tool_word>}};
const std::vector<Form> kDerivativeForms = {{"Q, QD, QDD", joint_matrices<3>},
                                            {"Q, QD, QDD, g", and_gravity<joint_matrices<3>>}};
const std::vector<Form> kFdDerivativeForms = {
    {"Q, QD, TAU", joint_matrices<3, true>},
    {"Q, QD, TAU, g", and_gravity<joint_matrices<3, true>>}};

Dims regressors(const std::vector<Value>& arguments) {
    const int n = links_used(arguments.at(0));
    return {n * arguments.at(1).rows(), 14 * n};
}

// vdr_dynparams: the robot, and perhaps a parameter vector to write into it (no link without
// mass but with a first moment): the vector (14 per link), or the 17 values of each link.
std::vector<Value> robot_and_parameters(Source& source) {
    std::vector<Value> arguments = robot_alone(source);
    const int n = links_used(arguments.front());
    Value p = source.choice(2) == 0 ? matrix_of(source, 14 * n, 1) : matrix_of(source, 1, 14 * n);
    for (int k = 0; k < n; ++k) {
        p.real[static_cast<std::size_t>(14 * k)] = 1.0 + std::fabs(source.number());
    }
    arguments.push_back(std::move(p));
    return arguments;
}

Dims dynparams(const std::vector<Value>& arguments) {
    const int n = links_used(arguments.at(0));
    return arguments.size() == 1 ? Dims{14 * n, 1} : Dims{17, n};
}

const std::vector<Form> kDynparamsForms = {{"robot", robot_alone},
                                           {"robot, p", robot_and_parameters}};

// vandra_base_params: idx, 1 x r, of a rank that the computation tells.
Dims base_columns(const std::vector<Value>& arguments) {
    return links_used(arguments.at(0)) == 0 ? Dims{0, 0} : Dims{1, -1};
}

// The refusal of a first argument that is no typed list, shared by the dynamics commands.
const std::string kUnknownRobot = "\tUnknown type for robot object";

const std::vector<Row> kRows = {
    {L"zrl_c_zyz2tr", kAngleForms, transform_stack, {}},
    {L"zrl_c_xyz2tr", kTranslationForms, transform_stack, {}},
    {L"zrl_c_rpy2tr", kAngleForms, transform_stack, {}},
    {L"zrl_c_eul2tr", kAngleForms, transform_stack, {}},
    {L"zrl_c_tr2zyz", kExtractionForms, angle_rows, {}},
    {L"zrl_c_tr2rpy", kExtractionForms, angle_rows, {}},
    {L"zrl_c_tr2eul", kExtractionForms, angle_rows, {}},
    {L"vandra", kVandraForms, samples_by_axes, {kUnknownRobot}},
    {L"vandra_params", kParamsForms, parameter_column, {kUnknownRobot}},
    {L"vandra_inertia", kOneMatrixForms, mass_matrices, {kUnknownRobot}},
    {L"vandra_gravity", kGravityForms, samples_by_axes, {kUnknownRobot}},
    {L"vandra_coriolis", kCoriolisForms, samples_by_axes, {kUnknownRobot}},
    {L"vandra_friction", kOneMatrixForms, samples_by_axes, {kUnknownRobot}},
    {L"vandra_accel", kAccelForms, samples_by_axes, {kUnknownRobot}},
    {L"vandra_fkine", kFkineForms, poses, {kUnknownRobot}},
    {L"vandra_jacobian", kJacobianForms, jacobians, {kUnknownRobot}},
    {L"vandra_id_derivatives", kDerivativeForms, mass_matrices, {kUnknownRobot}, 2},
    {L"vandra_fd_derivatives", kFdDerivativeForms, mass_matrices, {kUnknownRobot}, 3},
    {L"vandra_regressor", kDerivativeForms, regressors, {kUnknownRobot}},
    {L"vdr_dynparams", kDynparamsForms, dynparams, {kUnknownRobot}},
    // Its work area, the chosen columns and their combinations.
    {L"vandra_base_params", kParamsForms, base_columns, {kUnknownRobot}, 2, sci_matrix, 3},
};

}  // namespace

// ---- Gateways and properties
// ---------------------------------------------------------------------

const std::vector<Gateway>& gateways() {
    // Built on the first call, so it is ready even if another static initialiser asks for it.
    static const std::vector<Gateway> loaded = ZRL_LOADER_GATEWAYS;
    return loaded;
}

// The names of all gateways in one list, in the loader's order.
const std::vector<std::wstring>& all_names() {
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> all;
        for (const Gateway& gateway : gateways()) {
            all.insert(all.end(), gateway.names.begin(), gateway.names.end());
        }
        return all;
    }();
    return names;
}

// One host with every gateway loaded serves all callers. It is bound once, on first use, and
// handed out as const.
const fake::Host& host() {
    static const fake::Host bound = [] {
        fake::Host loaded;
        for (const Gateway& gateway : gateways()) {
            loaded.load(gateway.entry, gateway.names);
        }
        return loaded;
    }();
    return bound;
}

const std::vector<Row>& rows() {
    static const std::vector<Row> all = [] {
        std::vector<Row> every = kRows;
        for (std::vector<Row> (*more)() : {urdf_rows, trajectory_rows}) {
            for (Row& row : more()) {
                every.push_back(std::move(row));
            }
        }
        for (Row& row : kinematics_rows()) {
            every.push_back(std::move(row));
        }
        return every;
    }();
    return all;
}

const Row* row_of(const std::wstring& name) {
    for (const Row& row : rows()) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

// For vandra this is "vandra: out of memory", which the allocation test compares in full.
std::string own_out_of_memory(const std::wstring& name) {
    return narrow(name) + ": out of memory";
}

namespace {

// A text shorter than `start` needs no check, as compare() then takes what there is and finds it
// different.
bool begins_with(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The length is checked first, because the subtraction would otherwise wrap around and compare()
// would throw.
bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The host keeps no empty array but 0 x 0, and drops trailing single dimensions after two.
std::vector<int> as_the_host_keeps(std::vector<int> dims) {
    // Any zero makes the whole array 0 x 0, so 4 x 0 becomes 0 x 0.
    for (int d : dims) {
        if (d == 0) {
            return {0, 0};
        }
    }
    // The first two dimensions always stay: 3 x 2 x 1 becomes 3 x 2, but 5 x 1 remains 5 x 1.
    while (dims.size() > 2 && dims.back() == 1) {
        dims.pop_back();
    }
    return dims;
}

// For the messages: {4, 20} reads "4 x 20".
std::string shape_text(const std::vector<int>& dims) {
    std::string text;
    for (int d : dims) {
        text += (text.empty() ? "" : " x ") + std::to_string(d);
    }
    return text;
}

}  // namespace

bool is_host_out_of_memory(const std::wstring& name, const std::string& message) {
    return (begins_with(message, narrow(name) + ": allocMatrixOfDouble: Can not allocate ") ||
            begins_with(message, narrow(name) + ": allocMatrixOfString: Can not allocate ") ||
            begins_with(message, narrow(name) + ": allocMatrixOfBoolean: Can not allocate ")) &&
           ends_with(message, " memory.");
}

namespace {

// Comparing bytes tells 0.0 from -0.0 and accepts a NaN equal to itself, unlike ==. The test for
// empty keeps memcmp from getting the null pointer that data() may return.
bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

// Collects every difference instead of stopping at the first; an empty list means the outcomes
// agree. Faults and allocation counts take no part in it.
std::vector<std::string> outcome_differences(const fake::Outcome& a, const fake::Outcome& b) {
    std::vector<std::string> differences;
    if (a.status != b.status) {
        differences.push_back("status " + std::to_string(a.status) + " against " +
                              std::to_string(b.status));
    }
    if (a.errors.size() != b.errors.size()) {
        differences.push_back("errors: " + std::to_string(a.errors.size()) + " against " +
                              std::to_string(b.errors.size()));
    }
    // Bounded by the shorter list, as a difference in length has been reported above. The number
    // in the text counts from 1.
    for (std::size_t k = 0; k < a.errors.size() && k < b.errors.size(); ++k) {
        if (a.errors[k].number != b.errors[k].number || a.errors[k].text != b.errors[k].text) {
            differences.push_back("error " + std::to_string(k + 1) + ": \"" + a.errors[k].text +
                                  "\" against \"" + b.errors[k].text + "\"");
        }
    }
    if (a.outputs.size() != b.outputs.size()) {
        differences.push_back("outputs: " + std::to_string(a.outputs.size()) + " against " +
                              std::to_string(b.outputs.size()));
    }
    for (std::size_t k = 0; k < a.outputs.size() && k < b.outputs.size(); ++k) {
        const Value& x = a.outputs[k];
        const Value& y = b.outputs[k];
        if (x.type != y.type || x.dims != y.dims || !same_bits(x.real, y.real) ||
            !same_bits(x.imag, y.imag)) {
            differences.push_back("output " + std::to_string(k + 1) + " differs");
        }
    }
    return differences;
}

// The request is taken by value, so clearing the flag does not touch the caller's. Everything else
// in it, such as a failure set for an allocation, applies to the second call too.
std::vector<std::string> differences_read_through_api(const std::wstring& name,
                                                      fake::Request request,
                                                      const fake::Outcome& outcome) {
    request.direct_reads = false;
    return outcome_differences(outcome, host().call(name, request));
}

std::vector<std::string> broken_properties(const std::wstring& name, const fake::Request& request,
                                           const fake::Outcome& outcome) {
    std::vector<std::string> broken;
    for (const std::string& fault : outcome.faults) {
        broken.push_back("protocol fault: " + fault);
    }
    const Row* row = row_of(name);
    if (outcome.refused()) {
        const std::string message = outcome.message();
        bool other = false;
        if (row != nullptr) {
            for (const std::string& known : row->other_refusals) {
                other = other || message == known;
            }
        }
        if (message.empty()) {
            broken.push_back("a refusal without a message");
        } else if (!other && !begins_with(message, narrow(name) + ": ")) {
            broken.push_back("a refusal that does not name the command: \"" + message + "\"");
        }
        if (!outcome.outputs.empty()) {
            broken.push_back("a refused call left an output");
        }
        return broken;
    }
    const Value* result = outcome.result();
    if (result == nullptr) {
        broken.push_back("accepted without a result");
        return broken;
    }
    const bool texts = row != nullptr && row->result_type == sci_strings;
    const std::size_t held = texts ? result->texts.size() : result->real.size();
    if (result->type != (texts ? sci_strings : sci_matrix) || result->dims.size() < 2 ||
        !result->imag.empty() || static_cast<long long>(held) != result->element_count()) {
        broken.push_back(std::string("the result is no ") + (texts ? "text" : "real") +
                         " matrix: " + shape_text(result->dims));
        return broken;
    }
    const std::size_t asked = request.outputs > 1 ? static_cast<std::size_t>(request.outputs) : 1;
    if (outcome.outputs.size() != asked) {
        broken.push_back(std::to_string(outcome.outputs.size()) + " outputs where " +
                         std::to_string(asked) + " were asked for");
    }
    for (std::size_t k = 1; k < outcome.outputs.size(); ++k) {  // the further outputs
        const Value& output = outcome.outputs[k];
        if ((output.type != sci_matrix && output.type != sci_strings &&
             output.type != sci_boolean) ||
            !output.imag.empty()) {
            broken.push_back("output " + std::to_string(k + 1) +
                             " is no real, text or boolean matrix");
        }
    }
    if (row != nullptr) {
        const std::vector<int> expected = as_the_host_keeps(row->result(request.arguments));
        bool same = result->dims.size() == expected.size();
        bool wildcard = false;  // a dimension of -1 may be any, 0 too (the host then keeps 0 x 0)
        for (std::size_t k = 0; k < expected.size(); ++k) {
            same = same && (expected[k] == -1 || expected[k] == result->dims[k]);
            wildcard = wildcard || expected[k] == -1;
        }
        same = same || (wildcard && result->dims == std::vector<int>{0, 0});
        if (!same) {
            broken.push_back("a result of " + shape_text(result->dims) +
                             " where the size rule says " + shape_text(expected));
        }
    }
    return broken;
}

}  // namespace commands
