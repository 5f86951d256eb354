// The seven conversion commands outside Scilab, over the stand-in host: results bit for bit
// against libZerlane's routines, every argument form, the refusals with their messages for values
// of every kind, and the host's side (counts, named arguments, bare calls, a failed allocation).
// In a sanitizer build every path also runs under AddressSanitizer, UBSan and the leak checker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "checked_call.h"
#include "fake_host.h"
#include "zerlane.h"
#include "zrl_commands.h"

namespace {

using fake::Value;

// The results are compared bit for bit, so this has to be the same double the commands convert
// with; a shorter literal would make the degree cases fail.
constexpr double kPi = 3.141592653589793;

// The building commands come first, then the extracting ones. The allocation test at the end tells
// them apart by "_tr2" in the name.
const std::vector<std::wstring> kAllCommands = {L"zrl_c_zyz2tr", L"zrl_c_xyz2tr", L"zrl_c_rpy2tr",
                                                L"zrl_c_eul2tr", L"zrl_c_tr2zyz", L"zrl_c_tr2rpy",
                                                L"zrl_c_tr2eul"};

// Loaded on first use and then shared by the tests of this file. It is const, and what varies
// between calls travels in the request.
const fake::Host& zerlane() {
    static const fake::Host host = [] {
        fake::Host loaded;
        loaded.load(Zerlane, kAllCommands);
        return loaded;
    }();
    return host;
}

// Converts character by character, which is right for the ASCII command names used here and not
// for text in general.
std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

fake::Outcome run(const std::wstring& command, const fake::Request& request) {
    return fake::without_faults(zerlane().call(command, request), narrow(command) + ": ");
}

fake::Outcome run(const std::wstring& command, std::vector<Value> arguments, int outputs = 1) {
    fake::Request request;
    request.arguments = std::move(arguments);
    request.outputs = outputs;
    return run(command, request);
}

// The result of a call that must succeed.
Value result_of(const std::wstring& command, std::vector<Value> arguments, int outputs = 1) {
    const fake::Outcome outcome = run(command, std::move(arguments), outputs);
    EXPECT_FALSE(outcome.refused()) << narrow(command) << ": " << outcome.message();
    // After a refusal the test is already marked as failed; the empty matrix lets the comparisons
    // that follow run without a null result.
    return outcome.result() != nullptr ? *outcome.result() : Value::empty();
}

// Comparing bytes tells -0.0 from 0.0 and accepts a NaN with equal bits, where == would do the
// opposite in both cases. The sizes are compared first, so memcmp stays inside both vectors.
bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

using Constructor = int (*)(const double*, const double*, const double*, double*);
using Extractor = int (*)(const double*, double*, double*, double*);

// Pairs a command with the library routine whose output it must reproduce.
struct Builder {
    const wchar_t* command;
    Constructor make;
    bool angles;  // takes the unit text
};

// Only zrl_c_xyz2tr has no unit text, so the degree cases skip it.
const Builder kBuilders[] = {{L"zrl_c_zyz2tr", zyz2tr, true},
                             {L"zrl_c_rpy2tr", rpy2tr, true},
                             {L"zrl_c_eul2tr", eul2tr, true},
                             {L"zrl_c_xyz2tr", xyz2tr, false}};

// The command accepts 4 x 4 transforms and 3 x 3 rotations, and each has its own library routine,
// so the expected angles are computed separately for the two.
struct Extraction {
    const wchar_t* command;
    Extractor from_transform;
    Extractor from_rotation;
    Constructor make;  // the building routine of the same convention, for the inputs
};

const Extraction kExtractions[] = {{L"zrl_c_tr2zyz", t2zyz, r2zyz, zyz2tr},
                                   {L"zrl_c_tr2rpy", t2rpy, r2rpy, rpy2tr},
                                   {L"zrl_c_tr2eul", t2eul, r2eul, eul2tr}};

// N samples of three values, as an N x 3 matrix (column-major).
std::vector<double> samples() {
    // Each group of four is one column: sample 0 is (0.1, 2.5, 0.3), and value k of sample i
    // stands at k * kSamples + i.
    return {0.1, -1.2, 7, 0, 2.5, 0.2, -8, 1e-3, 0.3, -3, 9, 1.5707963267948966};
}
// Has to agree with samples(), which holds 3 * 4 numbers; the offsets below are computed from it.
constexpr int kSamples = 4;

// The order of the operations counts: multiplying first and dividing last can round differently
// from x * (kPi / 180), and the bits must match.
double to_radians(double x) {
    return (kPi * x) / 180.0;
}

// The reverse conversion, again with the product first for the sake of the bits.
double from_radians(double a) {
    return (180.0 * a) / kPi;
}

// What a building command must give: the routine on each sample, side by side.
std::vector<double> expected_transforms(Constructor make, const std::vector<double>& values,
                                        bool degrees) {
    std::vector<double> stack(16 * kSamples);
    for (int i = 0; i < kSamples; ++i) {
        double a[3];
        for (int k = 0; k < 3; ++k) {
            // For sample 1 and k = 2 this is values[9], which is -3.
            const double x = values[k * kSamples + i];
            a[k] = degrees ? to_radians(x) : x;
        }
        // Each transform takes 16 consecutive numbers. In column-major order that puts sample i in
        // columns 4i to 4i + 3 of the 4 x 4N result, so sample 1 starts at element 16.
        make(&a[0], &a[1], &a[2], &stack[16 * i]);
    }
    return stack;
}

// The end is exclusive: k = 1 takes elements 4 to 7.
Value column_of(const std::vector<double>& values, int k) {
    return Value::column(
        std::vector<double>(values.begin() + k * kSamples, values.begin() + (k + 1) * kSamples));
}

TEST(Building, BothFormsAndBothUnitsGiveTheRoutinesBits) {
    const std::vector<double> values = samples();
    const Value matrix = Value::matrix(kSamples, 3, values);
    for (const Builder& b : kBuilders) {
        for (bool degrees : {false, true}) {
            if (degrees && !b.angles) {
                continue;
            }
            std::vector<Value> matrix_form = {matrix};
            std::vector<Value> column_form = {column_of(values, 0), column_of(values, 1),
                                              column_of(values, 2)};
            if (degrees) {
                // The two forms use different spellings on purpose, since a text only has to begin
                // with "deg".
                matrix_form.push_back(Value::text(L"degrees"));
                column_form.push_back(Value::text(L"deg"));
            }
            const std::vector<double> expected = expected_transforms(b.make, values, degrees);
            // One expectation serves both forms, because the columns are cut from the same matrix.
            for (const auto& arguments : {matrix_form, column_form}) {
                const Value result = result_of(b.command, arguments);
                EXPECT_EQ(result.dims, (std::vector<int>{4, 4 * kSamples}));
                EXPECT_TRUE(same_bits(result.real, expected)) << narrow(b.command);
            }
        }
    }
}

// A stack of transforms and the stack of their rotations, 4 x 4N and 3 x 3N.
void stacks_of(Constructor make, std::vector<double>& transforms, std::vector<double>& rotations) {
    // The inputs are built in radians even for the degree cases, where only the extracted angles
    // are converted.
    transforms = expected_transforms(make, samples(), false);
    rotations.clear();
    for (int i = 0; i < kSamples; ++i) {
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) {
                // Copies the upper left 3 x 3 block, leaving out the fourth row and the fourth
                // column. Column 2 of sample 1 starts at 16 + 8 = 24.
                rotations.push_back(transforms[16 * i + 4 * c + r]);
            }
        }
    }
}

TEST(Extraction, TransformsAndRotationsInBothUnitsGiveTheRoutinesBits) {
    for (const Extraction& e : kExtractions) {
        std::vector<double> transforms;
        std::vector<double> rotations;
        stacks_of(e.make, transforms, rotations);
        for (bool degrees : {false, true}) {
            // The results are N x 3 in column-major order, so the three angles of sample i lie
            // kSamples apart: at 1, 5 and 9 for sample 1.
            std::vector<double> expected(3 * kSamples);
            std::vector<double> expected_r(3 * kSamples);
            for (int i = 0; i < kSamples; ++i) {
                double* t = &expected[i];
                double* r = &expected_r[i];
                e.from_transform(&transforms[16 * i], t, t + kSamples, t + 2 * kSamples);
                // Rotations are packed nine numbers apart, transforms sixteen.
                e.from_rotation(&rotations[9 * i], r, r + kSamples, r + 2 * kSamples);
            }
            if (degrees) {
                for (double& a : expected) {
                    a = from_radians(a);
                }
                for (double& a : expected_r) {
                    a = from_radians(a);
                }
            }
            std::vector<Value> t_args = {Value::matrix(4, 4 * kSamples, transforms)};
            std::vector<Value> r_args = {Value::matrix(3, 3 * kSamples, rotations)};
            if (degrees) {
                t_args.push_back(Value::text(L"deg"));
                // What follows the first three letters is ignored, so "degX" asks for degrees as
                // well.
                r_args.push_back(Value::text(L"degX"));
            }
            const Value from_t = result_of(e.command, t_args);
            const Value from_r = result_of(e.command, r_args);
            EXPECT_EQ(from_t.dims, (std::vector<int>{kSamples, 3}));
            EXPECT_TRUE(same_bits(from_t.real, expected)) << narrow(e.command);
            EXPECT_TRUE(same_bits(from_r.real, expected_r)) << narrow(e.command);
        }
    }
}

// A bare call (no output asked for) gives its result all the same: it becomes ans.
TEST(Host, ABareCallGivesTheResult) {
    for (const Builder& b : kBuilders) {
        // A row of three is an N x 3 matrix with N = 1, so the result is a single 4 x 4 transform.
        EXPECT_EQ(result_of(b.command, {Value::row({0, 0, 0})}, 0).dims, (std::vector<int>{4, 4}));
    }
    for (const Extraction& e : kExtractions) {
        // The identity rotation gives zero angles in all three conventions. This comparison uses
        // ==, so a -0.0 would pass too.
        EXPECT_EQ(result_of(e.command, {Value::matrix(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1})}, 0).real,
                  (std::vector<double>{0, 0, 0}));
    }
}

// In these tests 77 is the number for a wrong input count, 78 for a wrong output count and 999 for
// the other refusals.
struct Refusal {
    std::vector<Value> arguments;
    int outputs;
    int number;
    std::string message;  // after "<command>: "
};

void expect_refusals(const std::vector<std::wstring>& commands,
                     const std::vector<Refusal>& refusals) {
    // Each refusal is tried on each command, so a list may only hold cases whose message is the
    // same for all the commands given.
    for (const std::wstring& command : commands) {
        for (const Refusal& refusal : refusals) {
            const fake::Outcome outcome = run(command, refusal.arguments, refusal.outputs);
            // Stops here when there is not exactly one error, because errors[0] is read below.
            ASSERT_EQ(outcome.errors.size(), 1u) << narrow(command) << ": " << refusal.message;
            EXPECT_EQ(outcome.message(), narrow(command) + ": " + refusal.message);
            EXPECT_EQ(outcome.errors[0].number, refusal.number) << refusal.message;
            EXPECT_EQ(outcome.result(), nullptr);
            EXPECT_EQ(outcome.host_allocations, 0) << "nothing is created before the checks pass";
        }
    }
}

// zrl_c_xyz2tr is left out because it takes no unit; tests whose messages it shares add it
// themselves.
std::vector<std::wstring> angle_builders() {
    return {L"zrl_c_zyz2tr", L"zrl_c_rpy2tr", L"zrl_c_eul2tr"};
}

std::vector<std::wstring> extractors() {
    return {L"zrl_c_tr2zyz", L"zrl_c_tr2rpy", L"zrl_c_tr2eul"};
}

TEST(Host, CountsAreRefusedWithTheStackInterfaceMessages) {
    const Value m = Value::row({1, 2, 3});
    const std::string builders = "Wrong number of input argument(s): 1 to 4 expected.";
    // Four arguments are the most these accept, three columns and a unit, so none and five are the
    // nearest counts outside the range.
    expect_refusals(angle_builders(), {{{}, 1, 77, builders}, {{m, m, m, m, m}, 1, 77, builders}});
    // Two arguments lie within 1 to 3 but match neither the matrix form nor the three columns, so
    // they pass the range check and get a message of their own.
    expect_refusals({L"zrl_c_xyz2tr"},
                    {{{m, m, m, m}, 1, 77, "Wrong number of input argument(s): 1 to 3 expected."},
                     {{m, Value::text(L"deg")},
                      1,
                      999,
                      "Wrong number of input arguments: please consult the function help."}});
    expect_refusals(extractors(),
                    {{{}, 1, 77, "Wrong number of input argument(s): 1 to 2 expected."},
                     {{m, m, m}, 1, 77, "Wrong number of input argument(s): 1 to 2 expected."}});
    std::vector<std::wstring> all = kAllCommands;
    // For the extracting commands a 1 x 3 argument would also be refused for its rows. That the
    // output count is reported instead shows that it is checked first.
    expect_refusals(all, {{{m}, 2, 78, "Wrong number of output argument(s): 0 to 1 expected."},
                          {{m}, 3, 78, "Wrong number of output argument(s): 0 to 1 expected."}});
}

// Named arguments count as arguments, and where the count runs into them there is no address.
TEST(Host, NamedArgumentsCountButHaveNoAddress) {
    fake::Request request;
    request.arguments = {Value::row({1, 2, 3})};
    // With one plain and one named argument the count is 2, which selects the form with a unit.
    // The unit then has no address, and the type query is the first to fail.
    request.named = {{L"deg", Value::text(L"deg")}};
    for (const std::wstring command : {L"zrl_c_rpy2tr", L"zrl_c_tr2rpy"}) {
        EXPECT_EQ(run(command, request).message(),
                  narrow(command) + ": getVarType: Invalid argument address");
    }
    // Here a count of 2 fits no form, so the command refuses before it looks for the second
    // argument.
    EXPECT_EQ(run(L"zrl_c_xyz2tr", request).message(),
              "zrl_c_xyz2tr: Wrong number of input arguments: please consult the function help.");
    fake::Request only_named;
    // A single named argument satisfies the minimum of one, and the failure comes only when the
    // command reads it.
    only_named.named = {{L"x", Value::row({1, 2, 3})}};
    EXPECT_EQ(run(L"zrl_c_zyz2tr", only_named).message(),
              "zrl_c_zyz2tr: getVarType: Invalid argument address");
}

// Values of every kind the host has that are no real two-dimensional matrix of doubles.
std::vector<Value> not_doubles() {
    // Where a kind has dimensions or items they are three, as in a valid row of one sample, so the
    // type alone is wrong.
    return {Value::text(L"a"),
            Value::texts_matrix(1, 3, {L"a", L"b", L"c"}),
            Value::boolean_matrix(1, 3, {1, 0, 1}),
            Value::integer_matrix(sci_int8, 1, 3, {1, 2, 3}),
            Value::integer_matrix(sci_uint32, 1, 3, {1, 2, 3}),
            Value::list({Value::scalar(1), Value::scalar(2), Value::scalar(3)}),
            Value::tlist({Value::scalar(1)}),
            Value::mlist({Value::scalar(1)}),
            Value::cell(1, 3, {Value::scalar(1), Value::scalar(2), Value::scalar(3)}),
            Value::structure(),
            Value::of_type(sci_poly),
            Value::of_type(sci_sparse),
            Value::of_type(sci_boolean_sparse),
            Value::of_type(sci_intrinsic_function),
            Value::of_type(sci_c_function),
            Value::of_type(sci_implicit_poly),
            Value::of_type(sci_handles)};
}

// The message must contain %d: without it the position is npos and replace throws. The copy leaves
// the caller's template unchanged for the next argument number.
std::string numbered(const std::string& message, int argument) {
    std::string text = message;
    const std::size_t at = text.find("%d");
    return text.replace(at, 2, std::to_string(argument));
}

TEST(Refusals, EveryKindOfValueInEveryPosition) {
    const Value col = Value::column({1, 2, 3});
    const Value m = Value::row({1, 2, 3});
    const Value deg = Value::text(L"deg");
    const std::string scalar = "Wrong type for input argument #%d: A scalar expected.";
    const std::string array = "Wrong type for input argument #%d: An array expected.";
    const std::string text = "Wrong type for input argument #%d: A string expected.";
    // Three lists, because the messages depend on the form: building applies to the four builders,
    // angles needs a unit and so leaves out zrl_c_xyz2tr, and extraction is for the other three
    // commands.
    std::vector<Refusal> building;
    std::vector<Refusal> angles;
    std::vector<Refusal> extraction;
    for (const Value& v : not_doubles()) {
        building.push_back(
            {{v}, 1, 999, "Wrong type for input argument #1: A matrix is expected."});
        // Puts the wrong value in each column position in turn, with valid columns in the others,
        // so the argument number in the message has to follow it.
        for (int k = 0; k < 3; ++k) {
            std::vector<Value> args = {col, col, col};
            args[k] = v;
            building.push_back({args, 1, 999, numbered(scalar, k + 1)});
            // The same columns with a unit added are refused in different words: an array is
            // expected, not a scalar.
            args.push_back(deg);
            angles.push_back({args, 1, 999, numbered(array, k + 1)});
        }
        angles.push_back(
            {{v, deg}, 1, 999, "Wrong type for input argument #1: A matrix expected."});
        extraction.push_back(
            {{v}, 1, 999, "Wrong type for input argument #1: A matrix is expected."});
        extraction.push_back(
            {{v, deg}, 1, 999, "Wrong type for input argument #1: A matrix expected."});
        // A text is the right type for the unit, so texts are skipped here; those that do not name
        // degrees are covered by the UnitTexts test.
        if (v.type != sci_strings) {
            angles.push_back({{m, v}, 1, 999, numbered(text, 2)});
            angles.push_back({{col, col, col, v}, 1, 999, numbered(text, 4)});
            extraction.push_back(
                {{Value::matrix(4, 4, std::vector<double>(16)), v}, 1, 999, numbered(text, 2)});
        }
    }
    std::vector<std::wstring> builders = angle_builders();
    builders.push_back(L"zrl_c_xyz2tr");
    expect_refusals(builders, building);
    expect_refusals(angle_builders(), angles);
    expect_refusals(extractors(), extraction);
}

Value complex_row() {
    return Value::complex(1, 3, {1, 2, 3}, {1, 1, 1});
}

// The first page alone is a valid 2 x 3 matrix, so a command that looked only at that page would
// return two transforms instead of refusing.
Value pages() {
    return Value::array({2, 3, 2}, std::vector<double>(12, 1));
}

TEST(Refusals, ComplexMultipageAndSizes) {
    const Value col = Value::column({1, 2, 3});
    const Value col4 = Value::column({1, 2, 3, 4});
    const Value row = Value::row({1, 2, 3});
    const std::string real = "Wrong type for input argument #%d: A real matrix expected.";
    const std::string flat =
        "Wrong size for input argument #%d: A two-dimensional matrix expected.";
    const std::string vector = "Wrong size for input argument #%d: A column vector is expected.";
    const std::string same =
        "Wrong size for input argument. Column vectors must have the same size.";
    const std::string columns =
        "Wrong size for input argument #1: A three columns matrix is expected.";
    // The imaginary parts are all zero and the column is refused nevertheless: being stored as
    // complex decides, not the values.
    const Value complex_col = Value::complex(3, 1, {1, 2, 3}, {0, 0, 0});
    std::vector<std::wstring> builders = angle_builders();
    builders.push_back(L"zrl_c_xyz2tr");
    // The cases also fix the order of the checks. With a row first and a text second, the type of
    // argument 2 is reported and not the size of argument 1, so types come before sizes. Columns
    // of 3 and 4 rows pass one by one and fail only when compared, hence a message without an
    // argument number.
    expect_refusals(
        builders, {{{complex_row()}, 1, 999, numbered(real, 1)},
                   {{pages()}, 1, 999, numbered(flat, 1)},
                   {{Value::matrix(2, 4, std::vector<double>(8))}, 1, 999, columns},
                   {{Value::empty()}, 1, 999, columns},
                   {{col, pages(), col}, 1, 999, numbered(flat, 2)},
                   {{col, col, complex_col}, 1, 999, numbered(real, 3)},
                   {{row, Value::text(L"a"), col},
                    1,
                    999,
                    "Wrong type for input argument #2: A scalar expected."},
                   {{col, row, col}, 1, 999, numbered(vector, 2)},
                   {{Value::empty(), Value::empty(), Value::empty()}, 1, 999, numbered(vector, 1)},
                   {{col, col4, col}, 1, 999, same}});
    const std::string rows =
        "Wrong size for input argument #1: A three or a four rows matrix is "
        "expected.";
    const std::string whole =
        "Wrong size for input argument #1: A (4xn) or a (3xn) columns matrix is expected.";
    // Six columns are no multiple of four, so the 4 x 6 matrix passes the check of the rows and
    // fails the one of the columns. The 5 x 5 matrix comes with a wrong unit as well, and the size
    // is what gets reported.
    expect_refusals(
        extractors(),
        {{{Value::complex(3, 3, std::vector<double>(9), std::vector<double>(9))},
          1,
          999,
          numbered(real, 1)},
         {{Value::array({4, 4, 2}, std::vector<double>(32))}, 1, 999, numbered(flat, 1)},
         {{Value::empty()}, 1, 999, rows},
         {{Value::matrix(2, 2, std::vector<double>(4))}, 1, 999, rows},
         {{Value::matrix(4, 6, std::vector<double>(24))}, 1, 999, whole},
         {{Value::matrix(5, 5, std::vector<double>(25)), Value::text(L"rad")}, 1, 999, rows}});
}

// The unit text: one text beginning with "deg"; checked after the sizes.
TEST(Refusals, UnitTexts) {
    // Near misses: the case, the length and a leading blank count, and two texts are refused even
    // if both are right. The 1 x 1 x 2 array looks like a single text to a check of the first two
    // dimensions only.
    const std::vector<Value> not_degrees = {Value::text(L"Deg"),
                                            Value::text(L"rad"),
                                            Value::text(L"de"),
                                            Value::text(L""),
                                            Value::text(L" deg"),
                                            Value::texts_matrix(2, 1, {L"deg", L"deg"}),
                                            Value::text_array({1, 1, 2}, {L"deg", L"deg"})};
    const std::string message = "Wrong input argument #%d: deg is expected.";
    std::vector<Refusal> angles;
    std::vector<Refusal> extraction;
    const Value col = Value::column({1, 2, 3});
    for (const Value& unit : not_degrees) {
        // The other arguments are valid, so only the unit can cause the refusal.
        angles.push_back({{Value::row({1, 2, 3}), unit}, 1, 999, numbered(message, 2)});
        angles.push_back({{col, col, col, unit}, 1, 999, numbered(message, 4)});
        extraction.push_back(
            {{Value::matrix(3, 3, std::vector<double>(9)), unit}, 1, 999, numbered(message, 2)});
    }
    // Both the size and the unit are wrong here, and the message has to be the one about the size.
    angles.push_back({{Value::matrix(2, 4, std::vector<double>(8)), Value::text(L"rad")},
                      1,
                      999,
                      "Wrong size for input argument #1: A three columns matrix is expected."});
    expect_refusals(angle_builders(), angles);
    expect_refusals(extractors(), extraction);
}

// Values that no check refuses give a defined result: NaN and infinities pass through.
TEST(Building, NonFiniteValuesAreComputedNotRefused) {
    // For a single sample the translation is the top of the fourth column, elements 12 to 14 of
    // the 4 x 4 result. The first is tested with isnan because a NaN never equals itself.
    const Value result = result_of(L"zrl_c_xyz2tr", {Value::row({NAN, INFINITY, -INFINITY})});
    EXPECT_TRUE(std::isnan(result.real[12]));
    EXPECT_EQ(result.real[13], INFINITY);
    EXPECT_EQ(result.real[14], -INFINITY);
}

// The result is the one value a command creates; when the host cannot allocate it the command
// reports the host's message and returns nothing.
TEST(Host, AFailedAllocationOfTheResultIsReported) {
    for (const std::wstring& command : kAllCommands) {
        // True for zrl_c_tr2zyz and its like; in zrl_c_zyz2tr the "tr" follows the 2 and nothing
        // matches.
        const bool extraction = command.find(L"_tr2") != std::wstring::npos;
        fake::Request request;
        request.arguments = {extraction ? Value::matrix(4, 4, std::vector<double>(16))
                                        : Value::row({1, 2, 3})};
        request.fail_host_allocation = 1;
        const fake::Outcome outcome = run(command, request);
        // One 4 x 4 transform gives three angles of 8 bytes each, 24 in all; one sample gives a
        // transform of 16 doubles, 128 bytes.
        const std::string size = extraction ? "24 B" : "128 B";
        EXPECT_EQ(outcome.message(),
                  narrow(command) + ": allocMatrixOfDouble: Can not allocate " + size + " memory.");
        EXPECT_EQ(outcome.errors.at(0).number, 999);
        EXPECT_EQ(outcome.result(), nullptr);
        EXPECT_EQ(outcome.command_allocations, 0);  // nothing else is allocated
    }
}

}  // namespace
