/*
 * Turns a command's raw call into numeric matrices and a degrees flag, or into one reported error.
 * A command passes one of the forms to fetch_arguments, which stops at the first argument it
 * refuses, and later hands the filled Arguments to read_unit for the text itself. The matrices
 * point into the host's values, so they hold only while the call runs. Each failing path reports
 * before it returns false, so a caller only has to give up.
 */
#include "zrl_arguments.h"

#include <cwchar>

#include "host_objects.h"

namespace zrl {

namespace msg {
// Differs from kMatrixExpected only by "is": kMatrixForm refuses a wrong type with this wording,
// kMatrixAndUnitForm with the other.
const char* const kMatrixIsExpected =
    "%s: Wrong type for input argument #%d: A matrix is expected.\n";
const char* const kMatrixExpected = "%s: Wrong type for input argument #%d: A matrix expected.\n";
const char* const kScalarExpected = "%s: Wrong type for input argument #%d: A scalar expected.\n";
const char* const kArrayExpected = "%s: Wrong type for input argument #%d: An array expected.\n";
const char* const kStringExpected = "%s: Wrong type for input argument #%d: A string expected.\n";
const char* const kRealMatrixExpected =
    "%s: Wrong type for input argument #%d: A real matrix expected.\n";
const char* const kTwoDimensionalExpected =
    "%s: Wrong size for input argument #%d: A two-dimensional matrix expected.\n";
const char* const kThreeColumns =
    "%s: Wrong size for input argument #%d: A three columns matrix is expected.\n";
const char* const kColumnVector =
    "%s: Wrong size for input argument #%d: A column vector is expected.\n";
// Has no argument number, so it goes with the two-parameter report.
const char* const kSameSize =
    "%s: Wrong size for input argument. Column vectors must have the same size.\n";
const char* const kThreeOrFourRows =
    "%s: Wrong size for input argument #%d: A three or a four rows matrix is expected.\n";
const char* const kWholeStack =
    "%s: Wrong size for input argument #%d: A (4xn) or a (3xn) columns matrix is expected.\n";
// Takes two numbers, the argument and then the limit, so only the four-parameter report fits it.
const char* const kTooManyRows =
    "%s: Wrong size for input argument #%d: At most %d rows expected.\n";
const char* const kDegExpected = "%s: Wrong input argument #%d: deg is expected.\n";
const char* const kWrongNumber =
    "%s: Wrong number of input arguments: please consult the function help.\n";
}  // namespace msg

// The message is both the gettext key and the printf format, so its placeholders must match the
// overload's parameters in number and order.
void report(const char* fname, const char* message) {
    Scierror(999, _(message), fname);
}

void report(const char* fname, const char* message, int argument) {
    Scierror(999, _(message), fname, argument);
}

void report(const char* fname, const char* message, int argument, int limit) {
    Scierror(999, _(message), fname, argument, limit);
}

// numeric_count also places the unit: argument 2 in kMatrixAndUnitForm, argument 4 in
// kColumnAndUnitForm. It must not exceed kMaxNumericArguments, the size of Arguments::numeric.
const ArgumentForm kMatrixForm = {1, false, msg::kMatrixIsExpected};
const ArgumentForm kMatrixAndUnitForm = {1, true, msg::kMatrixExpected};
const ArgumentForm kColumnForm = {3, false, msg::kScalarExpected};
const ArgumentForm kColumnAndUnitForm = {3, true, msg::kArrayExpected};

namespace {

// The argument must have the type `expected`; message refuses any other. Where a named argument
// stands there is no value, and the type query itself fails.
bool check_host_type(const host::Call& call, const host::Slot& argument, int position, int expected,
                     const char* message) {
    // Tested before the type: a slot without a value has type 0 and would otherwise be refused
    // with the wrong message.
    if (argument.var == nullptr) {
        host::report_no_address(call, "getVarType");
        return false;
    }
    if (argument.type != expected) {
        report(call.name, message, position);
        return false;
    }
    return true;
}

// A matrix of doubles, real and with two dimensions: the stack interface's read would have cut a
// complex matrix to its real part and a larger array to its first page.
bool read_double_argument(const host::Call& call, int position, const char* type_message,
                          DoubleMatrix& matrix) {
    host::Matrix whole;
    if (host::objects::read_value(call.argument(position), whole)) {  // the usual case, quickly
        matrix = DoubleMatrix{whole.rows, whole.cols, whole.data};
        return true;
    }
    // The quick read gives no reason for declining, so the checks below find it. A 2x2x2 real
    // array passes the type and complex tests, then gives 3 dimensions and is refused.
    const host::Slot argument = host::argument_slot(call, position);
    if (!check_host_type(call, argument, position, host::kDoubleMatrix, type_message)) {
        return false;
    }
    scilabVar var = argument.var;
    // Comes before the dimension test, so a complex array of three dimensions is reported as not
    // real.
    if (scilab_isComplex(call.env, var) != 0) {
        report(call.name, msg::kRealMatrixExpected, position);
        return false;
    }
    int* dims = nullptr;
    if (scilab_getDimArray(call.env, var, &dims) != 2) {
        report(call.name, msg::kTwoDimensionalExpected, position);
        return false;
    }
    double* data = nullptr;
    scilab_getDoubleArray(call.env, var, &data);
    matrix = DoubleMatrix{dims[0], dims[1], data};
    return true;
}

// One text, not an array of texts: only its first three characters count, so "degrees" names
// degrees as well as "deg". Text that is not one string is never compared.
bool names_degrees(const host::Call& call, scilabVar var) {
    if (scilab_getSize(call.env, var) != 1 || scilab_getDim(call.env, var) != 2) {
        return false;
    }
    wchar_t* text = nullptr;
    scilab_getString(call.env, var, &text);
    // Case counts, and a shorter text such as "de" differs at its terminator, so it does not
    // match.
    return text != nullptr && std::wcsncmp(text, L"deg", 3) == 0;
}

}  // namespace

// After a false return args may be partly filled and must not be used.
bool fetch_arguments(const host::Call& call, const ArgumentForm& form, Arguments& args) {
    for (int k = 0; k < form.numeric_count; ++k) {
        if (!read_double_argument(call, k + 1, form.type_message, args.numeric[k])) {
            return false;
        }
    }
    if (form.has_unit) {
        args.unit_position = form.numeric_count + 1;
        const host::Slot unit = host::argument_slot(call, args.unit_position);
        if (!check_host_type(call, unit, args.unit_position, host::kString, msg::kStringExpected)) {
            return false;
        }
        // Only the type is settled here; the text waits for read_unit, so that a size error is
        // reported before a wrong unit.
        args.unit = unit.var;
    }
    return true;
}

bool read_unit(const host::Call& call, const Arguments& args, bool& degrees) {
    degrees = false;
    // Positions count from 1, so 0 can stand for no unit. The result is then true while degrees is
    // false, so callers must test the result and not the flag for failure.
    if (args.unit_position == 0) {
        return true;
    }
    degrees = names_degrees(call, args.unit);
    if (!degrees) {
        report(call.name, msg::kDegExpected, args.unit_position);
    }
    return degrees;
}

}  // namespace zrl
