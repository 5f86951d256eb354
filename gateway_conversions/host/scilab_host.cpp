#include "scilab_host.h"

#include <cstdio>
#include <string>

#include "scilabexception.hxx"  // ast::InternalError, what the host throws when out of memory

namespace zrl {
namespace host {

namespace {

// The size of the host's own message buffers.
constexpr std::size_t kMessageSize = 4096;

// Reports a failed stack-interface read as the gateways did: "<name>: <message of the read>".
void report_read_failure(const Call& call, const char* message) {
    Scierror(999, "%s: %s\n", call.name, message);
}

}  // namespace

Slot argument_slot(const Call& call, int position) {
    scilabVar var = call.argument(position);
    return Slot{var, var != nullptr ? scilab_getType(call.env, var) : 0, false};
}

bool check_input_count(const Call& call, int min, int max) {
    const int count = call.count();
    if (count >= min && count <= max) {
        return true;
    }
    if (min == max) {
        Scierror(77, _("%s: Wrong number of input argument(s): %d expected.\n"), call.name, min);
    } else {
        Scierror(77, _("%s: Wrong number of input argument(s): %d to %d expected.\n"), call.name,
                 min, max);
    }
    return false;
}

bool check_output_count(const Call& call, int min, int max) {
    if (call.nout >= min && call.nout <= max) {
        return true;
    }
    if (min == max) {
        Scierror(78, _("%s: Wrong number of output argument(s): %d expected.\n"), call.name, min);
    } else {
        Scierror(78, _("%s: Wrong number of output argument(s): %d to %d expected.\n"), call.name,
                 min, max);
    }
    return false;
}

int return_only_result(const Call& call, scilabVar result) {
    call.out[0] = result;  // released by the host if the call is refused
    if (call.nout > 1) {
        Scierror(999, _("%s: Wrong number of output argument(s): %d expected.\n"), call.name, 1);
        return kRefused;
    }
    return kDone;
}

void report_no_address(const Call& call, const char* function) {
    char message[kMessageSize];
    std::snprintf(message, sizeof message, _("%s: Invalid argument address"), function);
    report_read_failure(call, message);
}

void report_wrong_type(const Call& call, const char* function, const char* what) {
    char message[kMessageSize];
    std::snprintf(message, sizeof message, _("%s: Invalid argument type, %s expected"), function,
                  _(what));
    report_read_failure(call, message);
}

void report_unread_matrix(const Call& call, const Slot& slot) {
    if (slot.var == nullptr) {
        report_no_address(call, "getMatrixOfDouble");
    } else {
        report_wrong_type(call, "getMatrixOfDouble", "double matrix");
    }
}

bool open_list(const Call& call, Slot slot, List& list) {
    if (slot.cell_item) {  // an empty real matrix
        report_wrong_type(call, "getListItemNumber", "list");
        return false;
    }
    if (slot.var == nullptr) {
        report_no_address(call, "getVarType");  // the first read getListItemNumber made
        return false;
    }
    // getListItemNumber took what the stack interface typed 15 to 17: lists, typed lists and
    // mlists, and so also cells, whose element count it gave, and structs, which it gave none.
    switch (slot.type) {
        case sci_list:
        case sci_tlist:
        case sci_mlist:
        case sci_cell:
            list = List{slot.var, scilab_getSize(call.env, slot.var), slot.type == sci_cell,
                        slot.type};
            return true;
        case sci_struct:
            list = List{slot.var, 0, false, sci_struct};
            return true;
        default:
            report_wrong_type(call, "getListItemNumber", "list");
            return false;
    }
}

bool read_texts(const Call& call, const Slot& slot, Texts& texts) {
    if (slot.var == nullptr || slot.type != kString) {
        return false;
    }
    int* dims = nullptr;
    if (scilab_getDimArray(call.env, slot.var, &dims) != 2) {
        return false;
    }
    wchar_t** data = nullptr;
    if (dims[0] != 0 && dims[1] != 0 &&
        scilab_getStringArray(call.env, slot.var, &data) != STATUS_OK) {
        return false;
    }
    texts = Texts{dims[0], dims[1], data};  // no strings, and no array of them, when empty
    return true;
}

namespace {

// A new value that `make` asks the host for; when the host cannot allocate it, reports the stack
// interface's message of `allocation` (allocMatrixOfDouble, ...) and gives null.
template <typename Make>
scilabVar created(const Call& call, const char* allocation, Make make) {
    try {
        return make();
    } catch (const ast::InternalError& error) {
        char message[kMessageSize];
        std::snprintf(message, sizeof message, _("%s: %ls"), allocation,
                      error.GetErrorMessage().c_str());
        report_read_failure(call, message);
        return nullptr;
    }
}

}  // namespace

scilabVar create_matrix(const Call& call, int rows, int cols, double*& data) {
    return created(call, "allocMatrixOfDouble", [&] {
        scilabVar matrix = scilab_createDoubleMatrix2d(call.env, rows, cols, 0);
        scilab_getDoubleArray(call.env, matrix, &data);
        return matrix;
    });
}

scilabVar create_boolean_matrix(const Call& call, int rows, int cols, int*& data) {
    return created(call, "allocMatrixOfBoolean", [&] {
        scilabVar matrix = scilab_createBooleanMatrix2d(call.env, rows, cols);
        scilab_getBooleanArray(call.env, matrix, &data);
        return matrix;
    });
}

}  // namespace host
}  // namespace zrl
