// The Scilab gateway interface as both gateway libraries use it. Commands are registered with
// addCFunction and read their arguments through Scilab 6's scilab_* API, which hands over the
// caller's values themselves: the stack interface (addCStackFunction) copied every argument and
// every looked-up list item cost a type query. What the stack interface did for a command, its
// count checks, its view of values and its messages, is kept here word for word, so that the
// commands behave exactly as they did under it. The usual values, real matrices and robot
// descriptions without faults, are read quicker straight from the host's objects
// (host_objects.h); whatever those reads decline is read here, with the messages.
#ifndef ZRL_SCILAB_HOST_H
#define ZRL_SCILAB_HOST_H

#include <cstddef>
#include <cwchar>

// The commands check the kind of every value before they read it, so they use the API's
// unchecked entry points: the checked ones test again, and a failure they record is never
// reported by the host to the user.
#define __API_SCILAB_UNSAFE__
#include "api_scilab.h"  // has its own extern "C", as have the next three
#include "Scierror.h"
#include "sciprint.h"
#include "localization.h"         // _(s) is gettext(s)
#include "c_gateway_prototype.h"  // GW_C_FUNC; must come before addfunction.h
extern "C" {
#include "addfunction.h"  // addCFunction; has no extern "C" of its own
}

#if defined(__GNUC__)
#define ZRL_GATEWAY_API extern "C" __attribute__((visibility("default")))
#else
#define ZRL_GATEWAY_API extern "C"
#endif

// Defines a command in the form addCFunction registers (GW_C_FUNC).
#define ZRL_COMMAND(function)                                                                    \
    ZRL_GATEWAY_API int function(scilabEnv env, int nin, scilabVar* in, int nopt, scilabOpt opt, \
                                 int nout, scilabVar* out)

namespace zrl {

// One row of a gateway's registration table.
struct CommandEntry {
    const wchar_t* host_name;
    GW_C_FUNC function;
};

// Registers every row whose host-visible name equals the requested one. The names handed to the
// host are the table's constants, so the caller may release its string at once.
template <std::size_t N>
int register_commands(const wchar_t* requested, const CommandEntry (&table)[N],
                      const wchar_t* library) {
    for (const CommandEntry& entry : table) {
        if (std::wcscmp(requested, entry.host_name) == 0) {
            addCFunction(entry.host_name, entry.function, library);
        }
    }
    return 1;
}

namespace host {

// What a command returns to the host: 0 when its result is in out[0], 1 after it has reported an
// error with Scierror (the host raises it and releases whatever out[] holds).
constexpr int kDone = 0;
constexpr int kRefused = 1;

// Type codes of values (scilab_getType). The commands' rules were written in the stack
// interface's codes (getVarType), which are the same but for structs and cells: 17 there, like
// mlists.
constexpr int kDoubleMatrix = sci_matrix;  // 1
constexpr int kString = sci_strings;       // 10
constexpr int kTypedList = sci_tlist;      // 16

// One call of a command as the host hands it over, with the command's name for its messages.
struct Call {
    scilabEnv env;
    const char* name;
    int nin;  // positional arguments
    scilabVar* in;
    int nopt;  // named arguments (name = value); the commands take none but count them
    scilabOpt opt;
    int nout;  // 0 for a bare call, whose result becomes ans
    scilabVar* out;

    // The argument count as the stack interface gave it: positional and named arguments.
    int count() const { return nin + nopt; }

    // Argument `position`, counted from 1 up to count(); null where the count runs into the named
    // arguments, for which the stack interface had no address either.
    scilabVar argument(int position) const { return position <= nin ? in[position - 1] : nullptr; }
};

// The count checks of the stack interface, with its messages and error numbers:
// "<name>: Wrong number of input argument(s): <min> to <max> expected." (77) and the same for
// output arguments (78). False after reporting.
bool check_input_count(const Call& call, int min, int max);
bool check_output_count(const Call& call, int min, int max);

// Hands `result` over as the only output of a command that, under the stack interface, left the
// output count to the host: asked for more outputs, the host refused the call once the command
// had run, so that any error of the command came first ("<name>: Wrong number of output
// argument(s): 1 expected.", 999). Returns what the command returns to the host.
int return_only_result(const Call& call, scilabVar result);

// Failures of a stack-interface read, reported as the gateways always reported them: the
// command's name, then the function's own message. `function` is the read that failed
// ("getVarType", "getMatrixOfDouble", ...); `what` the kind it expected, translated here.
void report_no_address(const Call& call, const char* function);
void report_wrong_type(const Call& call, const char* function, const char* what);

// A place where the stack interface looked for a value: an argument or a list item. `var` is
// null where it found no address (a named argument's position, an undefined list item); a
// `cell_item` is an item of a cell, which it read as an empty real matrix whatever it held.
struct Slot {
    scilabVar var = nullptr;
    int type = 0;  // the value's type code, looked up once; 0 without a value
    bool cell_item = false;
};

// Argument `position` of the call, counted from 1 up to count().
Slot argument_slot(const Call& call, int position);

// A matrix of doubles read in place from the host: valid while the call runs, never written.
struct Matrix {
    int rows = 0;
    int cols = 0;
    const double* data = nullptr;  // may be null for an empty matrix
    // False for a complex matrix or an array of three or more dimensions: getMatrixOfDouble
    // read only the real part or the first page of those and called it success.
    bool whole = true;

    std::size_t size() const {
        return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    }
};

// What getMatrixOfDouble made of a slot: no address, or a value that is no matrix of doubles,
// are reported with its messages ("<name>: getMatrixOfDouble: Invalid argument type, double
// matrix expected") and give false. Inline, as the reads of list items: a robot description
// has a hundred of them, and each read is already five calls of the host.
inline bool read_matrix(const Call& call, const Slot& slot, Matrix& matrix);

// A list as getListItemNumber and getListItemAddress saw it: lists, typed lists and mlists with
// their items; a struct with none; a cell with one per element, each read as an empty matrix.
struct List {
    scilabVar var = nullptr;
    int count = 0;
    bool cell = false;
    int type = 0;  // sci_list, sci_tlist, sci_mlist, sci_cell or sci_struct

    // Item `item`, counted from 1 up to count.
    inline Slot item(scilabEnv env, int item) const;
};

// A matrix of strings read in place from the host, as the host keeps it: valid while the call
// runs, never written. Element k, in column-major order, is data[k].
struct Texts {
    int rows = 0;
    int cols = 0;
    wchar_t* const* data = nullptr;

    std::size_t size() const {
        return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    }
};

// A slot that holds a two-dimensional matrix of strings, read; false, reporting nothing, for any
// other value.
bool read_texts(const Call& call, const Slot& slot, Texts& texts);

// getListItemNumber's checks and messages: no address reports getVarType's message, a value that
// is no list "<name>: getListItemNumber: Invalid argument type, list expected". False after
// reporting.
bool open_list(const Call& call, Slot slot, List& list);

// The reports of read_matrix, out of line.
void report_unread_matrix(const Call& call, const Slot& slot);

bool read_matrix(const Call& call, const Slot& slot, Matrix& matrix) {
    if (slot.cell_item) {
        matrix = Matrix{};
        return true;
    }
    if (slot.type != kDoubleMatrix) {  // also without a value
        report_unread_matrix(call, slot);
        return false;
    }
    int* dims = nullptr;
    const int dimensions = scilab_getDimArray(call.env, slot.var, &dims);
    double* data = nullptr;
    scilab_getDoubleArray(call.env, slot.var, &data);
    matrix.rows = dims[0];
    matrix.cols = dims[1];
    matrix.data = data;
    matrix.whole = dimensions == 2 && scilab_isComplex(call.env, slot.var) == 0;
    return true;
}

Slot List::item(scilabEnv env, int item) const {
    if (cell) {
        return Slot{nullptr, kDoubleMatrix, true};
    }
    scilabVar value = scilab_getListItem(env, var, item - 1);
    const int type = scilab_getType(env, value);
    // An undefined item (list(); l(3) = x leaves items 1 and 2 so) had no address. Its type
    // code is 0, which settles the question for nearly every other value at once.
    if (type == 0 && scilab_isUndefined(env, var, item - 1) != 0) {
        return Slot{};
    }
    return Slot{value, type, false};
}

// The most elements of one Scilab matrix: its counts are ints.
constexpr long long kMostMatrixElements = 2147483647;

// A new real result matrix, written in place. When the host cannot allocate it, reports the
// stack interface's message ("<name>: allocMatrixOfDouble: Can not allocate 2.4 GB memory.")
// and returns null. Anything created is released by the host once it is in out[], whether the
// command then succeeds or refuses.
scilabVar create_matrix(const Call& call, int rows, int cols, double*& data);
// The same for a boolean result matrix, its elements (0 or 1) written in place; the message of a
// failed allocation names allocMatrixOfBoolean.
scilabVar create_boolean_matrix(const Call& call, int rows, int cols, int*& data);

}  // namespace host
}  // namespace zrl

#endif  // ZRL_SCILAB_HOST_H
