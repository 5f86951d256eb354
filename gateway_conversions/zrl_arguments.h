// Argument reading shared by the conversion commands: the argument forms, the checks of each form
// in their fixed order, the unit text and the messages. Every failure is reported to the user as a
// Scilab error (Scierror 999, or the host's own number) before the function returns false.
#ifndef ZRL_ARGUMENTS_H
#define ZRL_ARGUMENTS_H

#include "scilab_host.h"

namespace zrl {

// Message formats, translated through gettext when reported.
namespace msg {
extern const char* const kMatrixIsExpected;
extern const char* const kMatrixExpected;
extern const char* const kScalarExpected;
extern const char* const kArrayExpected;
extern const char* const kStringExpected;
extern const char* const kRealMatrixExpected;
extern const char* const kTwoDimensionalExpected;
extern const char* const kThreeColumns;
extern const char* const kColumnVector;
extern const char* const kSameSize;
extern const char* const kThreeOrFourRows;
extern const char* const kWholeStack;
extern const char* const kTooManyRows;
extern const char* const kDegExpected;
extern const char* const kWrongNumber;
}  // namespace msg

// Scierror 999 with a translated message: the command name only, or the name and one argument
// number, or the name, an argument number and a limit.
void report(const char* fname, const char* message);
void report(const char* fname, const char* message, int argument);
void report(const char* fname, const char* message, int argument, int limit);

// An argument form: the numeric arguments that come first, whether a unit text follows them, and
// the message that refuses a numeric argument of another type.
struct ArgumentForm {
    int numeric_count;
    bool has_unit;
    const char* type_message;
};

extern const ArgumentForm kMatrixForm;         // N x 3 (or the stack of the extraction commands)
extern const ArgumentForm kMatrixAndUnitForm;  // the same, then a unit text
extern const ArgumentForm kColumnForm;         // three N x 1 columns
extern const ArgumentForm kColumnAndUnitForm;  // three N x 1 columns, then a unit text

constexpr int kMaxNumericArguments = 3;

// A matrix of doubles where the host holds it; only ever read. Its data may be null when empty.
struct DoubleMatrix {
    int rows = 0;
    int cols = 0;
    const double* data = nullptr;
};

// A call's arguments once their types are checked and the numeric ones are read.
struct Arguments {
    DoubleMatrix numeric[kMaxNumericArguments];
    scilabVar unit = nullptr;
    int unit_position = 0;  // 0 when the form has no unit argument
};

// The type, then the real and two-dimensional checks of each numeric argument in turn, then the
// type of the unit argument, in that order; the numeric arguments are read on the way.
bool fetch_arguments(const host::Call& call, const ArgumentForm& form, Arguments& args);

// The unit test, run after the size checks: the text must begin with "deg". False (reported) when
// it does not or is not one text. degrees is false when the form has no unit argument.
bool read_unit(const host::Call& call, const Arguments& args, bool& degrees);

}  // namespace zrl

#endif  // ZRL_ARGUMENTS_H
