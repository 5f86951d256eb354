// The rows of the inverse-kinematics commands: vdr_ikine (the numerical solver, for random robots
// of any layout with rigid target poses, starts and options), vandra_ikine_analytic (the six-axis
// arm of the bundled numbers, placed by a base and tool the source chooses) and
// vandra_manipulability.
#include <array>
#include <cmath>
#include <string>

#include "bundled_arms.h"
#include "command_table.h"
#include "rigid_transform.h"

namespace commands {

namespace {

const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A rigid transform: rotations about x, y and z by the source's values, and a shift of three.
std::vector<double> rigid(Source& source) {
    const double x = source.number(), y = source.number(), z = source.number();
    const std::array<double, 16> T =
        rigid_transform(x, y, z, source.number(), source.number(), source.number());
    return std::vector<double>(T.begin(), T.end());
}

// A 4 x 4N stack of target poses.
Value targets(Source& source, int count) {
    std::vector<double> data;
    for (int k = 0; k < count; ++k) {
        const std::vector<double> T = rigid(source);
        data.insert(data.end(), T.begin(), T.end());
    }
    return Value::matrix(4, 4 * count, std::move(data));
}

int target_count(const Value& stack) {
    return stack.cols() / 4;
}

// ---- vdr_ikine ----------------------------------------------------------------------------------

// A robot of up to four links and N targets; the robots of more links take longer to miss a
// target out of reach, and the stand-in's tests call each form many times.
std::vector<Value> robot_and_targets(Source& source) {
    Value robot = robot_description(source, source.size(0, 4));
    return {std::move(robot), targets(source, source.size(0, 4))};
}

// A start for every target, or one for all.
std::vector<Value> with_starts(Source& source) {
    std::vector<Value> arguments = robot_and_targets(source);
    const int n = links_used(arguments[0]);
    const int rows = source.choice(2) == 0 ? 1 : target_count(arguments[1]);
    arguments.push_back(matrix_of(source, rows == 0 ? 1 : rows, n));
    return arguments;
}

// Every option: a start (or none), a mask of weights not negative, a tolerance, few steps and
// restarts, a seed.
std::vector<Value> with_options(Source& source) {
    std::vector<Value> arguments =
        source.choice(2) == 0 ? with_starts(source) : robot_and_targets(source);
    if (arguments.size() == 2) {
        arguments.push_back(Value::empty());
    }
    std::vector<double> mask(6);
    for (double& w : mask) {
        w = std::fabs(source.number());
    }
    mask[static_cast<std::size_t>(source.choice(6))] = 1;
    arguments.push_back(Value::row(mask));
    arguments.push_back(Value::scalar(std::ldexp(std::fabs(source.number()), -20)));
    arguments.push_back(Value::scalar(source.size(0, 40)));
    arguments.push_back(Value::scalar(source.size(0, 3)));
    arguments.push_back(Value::scalar(source.size(0, 1000)));
    return arguments;
}

Dims joints_per_target(const std::vector<Value>& arguments) {
    return {target_count(arguments.at(1)), links_used(arguments.at(0))};
}

const std::vector<Form> kIkineForms = {
    {"robot, T", robot_and_targets},
    {"robot, T, q0", with_starts},
    {"robot, T, q0, mask, tol, maxiter, restarts, seed", with_options}};

// ---- vandra_ikine_analytic ----------------------------------------------------------------------

std::vector<Value> arm_and_targets(Source& source) {
    return {six_axis_description(source), targets(source, source.size(0, 6))};
}

std::vector<Value> with_references(Source& source) {
    std::vector<Value> arguments = arm_and_targets(source);
    const int rows = source.choice(2) == 0 ? 1 : target_count(arguments[1]);
    arguments.push_back(matrix_of(source, rows == 0 ? 1 : rows, 6));
    return arguments;
}

std::vector<Value> every_solution(Source& source) {
    std::vector<Value> arguments = arm_and_targets(source);
    arguments.push_back(Value::text(L"all"));
    return arguments;
}

Dims solutions(const std::vector<Value>& arguments) {
    const bool all = arguments.size() > 2 && arguments[2].type == sci_strings;
    return {(all ? 8 : 1) * target_count(arguments.at(1)), 6};
}

const std::vector<Form> kAnalyticForms = {{"robot, T", arm_and_targets},
                                          {"robot, T, qref", with_references},
                                          {"robot, T, all", every_solution}};

// ---- vandra_manipulability ----------------------------------------------------------------------

std::vector<Value> robot_and_joints(Source& source) {
    Value robot = robot_description(source, source.size(0, 10));
    const int n = links_used(robot);
    return {std::move(robot), matrix_of(source, source.size(0, 6), n)};
}

template <const wchar_t* Word>
std::vector<Value> with_part(Source& source) {
    std::vector<Value> arguments = robot_and_joints(source);
    arguments.push_back(Value::text(Word));
    return arguments;
}

constexpr wchar_t kTranslation[] = L"translation";
constexpr wchar_t kRotation[] = L"rotation";
constexpr wchar_t kAll[] = L"all";

Dims one_per_sample(const std::vector<Value>& arguments) {
    return {arguments.at(1).rows(), 1};
}

const std::vector<Form> kManipulabilityForms = {{"robot, Q", robot_and_joints},
                                                {"robot, Q, translation", with_part<kTranslation>},
                                                {"robot, Q, rotation", with_part<kRotation>},
                                                {"robot, Q, all", with_part<kAll>}};

// The refusal of a first argument that is no typed list, shared by the dynamics commands.
const std::string kUnknownRobot = "\tUnknown type for robot object";

}  // namespace

Value six_axis_description(Source& source) {
    std::vector<Value> links;
    for (const zrl_arms::ArmLink& link : zrl_arms::puma560().links) {
        const std::array<double, 25> p = zrl_arms::link_parameters(link);
        links.push_back(Value::list(
            {Value::text(L"link"), Value::row(std::vector<double>(p.begin(), p.end()))}));
    }
    std::vector<std::wstring> names = {L"arm",   L"name", L"manufacturer", L"comment",
                                       L"links", L"n",    L"dh",           L"gravity"};
    std::vector<Value> items = {Value::text(L"arm"),           Value::text(),    Value::text(),
                                Value::list(std::move(links)), Value::scalar(6), Value::scalar(0),
                                Value::row({0, 0, 9.81})};
    const int placed = source.choice(3);
    if (placed != 2) {
        names.push_back(L"base");
        names.push_back(L"tool");
        items.push_back(Value::matrix(4, 4, placed == 0 ? rigid(source) : kIdentity));
        items.push_back(Value::matrix(4, 4, placed == 0 ? rigid(source) : kIdentity));
    }
    Value robot = Value::list({Value::texts_matrix(1, static_cast<int>(names.size()), names)});
    robot.type = sci_tlist;
    for (Value& item : items) {
        robot.items.push_back(std::move(item));
    }
    return robot;
}

std::vector<Row> kinematics_rows() {
    return {
        {L"vdr_ikine", kIkineForms, joints_per_target, {kUnknownRobot}, 3},
        {L"vandra_ikine_analytic", kAnalyticForms, solutions, {kUnknownRobot}, 2},
        {L"vandra_manipulability", kManipulabilityForms, one_per_sample, {kUnknownRobot}},
    };
}

}  // namespace commands
