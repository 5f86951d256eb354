#include "zrl_arguments.h"

#include <cstring>

namespace zrl {

namespace msg {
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
const char* const kSameSize =
    "%s: Wrong size for input argument. Column vectors must have the same size.\n";
const char* const kThreeOrFourRows =
    "%s: Wrong size for input argument #%d: A three or a four rows matrix is expected.\n";
const char* const kWholeStack =
    "%s: Wrong size for input argument #%d: A (4xn) or a (3xn) columns matrix is expected.\n";
const char* const kTooManyRows =
    "%s: Wrong size for input argument #%d: At most %d rows expected.\n";
const char* const kDegExpected = "%s: Wrong input argument #%d: deg is expected.\n";
const char* const kWrongNumber =
    "%s: Wrong number of input arguments: please consult the function help.\n";
}  // namespace msg

void report(const char* fname, const char* message) {
    Scierror(999, _(message), fname);
}

void report(const char* fname, const char* message, int argument) {
    Scierror(999, _(message), fname, argument);
}

void report(const char* fname, const char* message, int argument, int limit) {
    Scierror(999, _(message), fname, argument, limit);
}

const ArgumentForm kMatrixForm = {1, false, msg::kMatrixIsExpected};
const ArgumentForm kMatrixAndUnitForm = {1, true, msg::kMatrixExpected};
const ArgumentForm kColumnForm = {3, false, msg::kScalarExpected};
const ArgumentForm kColumnAndUnitForm = {3, true, msg::kArrayExpected};

namespace {

// The argument at position must have the host type expected; message refuses any other.
bool check_host_type(void* ctx, const char* fname, int* address, int position, int expected,
                     const char* message) {
    int type = 0;
    SciErr err = getVarType(ctx, address, &type);
    if (host_failed(err, fname)) {
        return false;
    }
    if (type != expected) {
        report(fname, message, position);
        return false;
    }
    return true;
}

// Type 1 alone also admits complex matrices and arrays of three or more dimensions, which the
// host's read would silently cut down to their real part or first page.
bool check_double_type(void* ctx, const char* fname, int* address, int position,
                       const char* type_message) {
    if (!check_host_type(ctx, fname, address, position, kHostDoubleMatrix, type_message)) {
        return false;
    }
    if (isVarComplex(ctx, address) != 0) {
        report(fname, msg::kRealMatrixExpected, position);
        return false;
    }
    if (isHypermatType(ctx, address) != 0) {
        report(fname, msg::kTwoDimensionalExpected, position);
        return false;
    }
    return true;
}

bool read_double_matrix(void* ctx, const char* fname, int* address, DoubleMatrix& matrix) {
    double* data = nullptr;
    SciErr err = getMatrixOfDouble(ctx, address, &matrix.rows, &matrix.cols, &data);
    matrix.data = data;
    return !host_failed(err, fname);
}

// Checked first so that the host's read does not print its own complaint beside ours; a 1x1
// page of a text array counts as a scalar for the host.
bool is_single_string(void* ctx, int* address) {
    return isScalar(ctx, address) != 0 && isHypermatType(ctx, address) == 0;
}

// Only the first three characters count: "degrees" names degrees as well as "deg". Text that is not
// one string is never compared.
bool names_degrees(void* ctx, int* address) {
    if (!is_single_string(ctx, address)) {
        return false;
    }
    char* raw = nullptr;
    const int status = getAllocatedSingleString(ctx, address, &raw);
    const HostString text(raw);  // released on every path
    return status == 0 && text != nullptr && std::strncmp(text.get(), "deg", 3) == 0;
}

}  // namespace

bool fetch_arguments(void* ctx, const char* fname, const ArgumentForm& form, Arguments& args) {
    const int count = form.numeric_count + (form.has_unit ? 1 : 0);
    int* addresses[kMaxNumericArguments + 1] = {};
    for (int k = 0; k < count; ++k) {
        SciErr err = getVarAddressFromPosition(ctx, k + 1, &addresses[k]);
        if (host_failed(err, fname)) {
            return false;
        }
    }
    for (int k = 0; k < form.numeric_count; ++k) {
        if (!check_double_type(ctx, fname, addresses[k], k + 1, form.type_message)) {
            return false;
        }
    }
    if (form.has_unit) {
        args.unit_position = count;
        args.unit_address = addresses[count - 1];
        if (!check_host_type(ctx, fname, args.unit_address, args.unit_position, kHostString,
                             msg::kStringExpected)) {
            return false;
        }
    }
    for (int k = 0; k < form.numeric_count; ++k) {
        if (!read_double_matrix(ctx, fname, addresses[k], args.numeric[k])) {
            return false;
        }
    }
    return true;
}

bool read_unit(void* ctx, const char* fname, const Arguments& args, bool& degrees) {
    degrees = false;
    if (args.unit_address == nullptr) {
        return true;
    }
    degrees = names_degrees(ctx, args.unit_address);
    if (!degrees) {
        report(fname, msg::kDegExpected, args.unit_position);
    }
    return degrees;
}

bool allocate_result(void* ctx, const char* fname, int position, int rows, int cols, double*& out) {
    SciErr err = allocMatrixOfDouble(ctx, position, rows, cols, &out);
    return !host_failed(err, fname);
}

void return_result(void* ctx, int position) {
    AssignOutputVariable(ctx, 1) = position;
    returnArguments(ctx);
}

}  // namespace zrl
