// The host operations that the vandra command uses, over fake::Value trees.
#include "fake_host.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "api_scilab.h"
#include "Scierror.h"

#include "vandra_gateway.h"

namespace fake {

// The element count of data is not compared with rows times cols, so a caller has to pass rows *
// cols values in column order.
Value Value::matrix(int rows, int cols, std::vector<double> data) {
    Value value;
    value.rows = rows;
    value.cols = cols;
    value.data = std::move(data);
    return value;
}

// The count is taken before the move, which leaves data without its values. A row of no values
// becomes the 0 x 0 matrix, not a 1 x 0 one.
Value Value::row(std::vector<double> data) {
    const int count = static_cast<int>(data.size());
    return count == 0 ? empty() : matrix(1, count, std::move(data));
}

Value Value::scalar(double value) {
    return matrix(1, 1, {value});
}

Value Value::empty() {
    return matrix(0, 0, {});
}

// Only the type code and the 1 x 1 size are set. That is enough for getMatrixOfDouble to refuse
// it.
Value Value::text() {
    Value value;
    value.type = sci_strings;
    value.rows = 1;
    value.cols = 1;
    return value;
}

Value Value::list(std::vector<Value> items) {
    Value value;
    value.type = sci_list;
    value.items = std::move(items);
    return value;
}

// A text item goes in front, so the caller's first item is item 2 for the command.
Value Value::tlist(std::vector<Value> items) {
    Value value;
    value.type = sci_tlist;
    value.items.push_back(text());
    for (Value& item : items) {
        value.items.push_back(std::move(item));
    }
    return value;
}

namespace {

// One call's state, passed to the command as its opaque context. It owns a copy of the arguments,
// so the addresses handed out stay valid until the call ends. Position 0 means that nothing was
// created or assigned, as host positions start at 1.
struct Context {
    std::vector<Value> args;
    int input_count = 0;
    int created_position = 0;
    int assigned_position = 0;
    Outcome outcome;
};

// Scierror has no call context: the running call's outcome collects its texts.
Outcome* reporting = nullptr;

Context& context(void* ctx) {
    return *static_cast<Context*>(ctx);
}
// Host addresses are Value pointers in disguise. Only a pointer made by address_of may come in
// here, and none is ever read as an int.
Value& value_at(int* address) {
    return *reinterpret_cast<Value*>(address);
}
int* address_of(Value& value) {
    return reinterpret_cast<int*>(&value);
}

SciErr success() {
    return SciErr{};
}

// The text is copied to the heap because sciErrClean releases it with free. A failure that is
// never cleaned leaks its text.
SciErr failure(int code, const char* message) {
    SciErr err{};
    err.iErr = code;
    err.iMsgCount = 1;
    err.pstMsg[0] = strdup(message);
    return err;
}

bool is_list(const Value& value) {
    return value.type == sci_list || value.type == sci_tlist || value.type == sci_mlist;
}

// The real host hands out a valid pointer also for an empty matrix.
double* data_of(Value& value) {
    static double none = 0;
    return value.data.empty() ? &none : value.data.data();
}

}  // namespace

Outcome call_vandra(const std::vector<Value>& args) {
    Context ctx;
    ctx.args = args;
    ctx.input_count = static_cast<int>(args.size());
    char name[] = "vandra";
    // Set just for the duration of the call. As the pointer is global, two calls must not overlap.
    reporting = &ctx.outcome;
    vandra(name, &ctx);
    reporting = nullptr;
    // Without the test for 0, a call that neither created nor assigned anything would count as
    // assigned, since 0 equals 0.
    ctx.outcome.assigned =
        ctx.created_position != 0 && ctx.assigned_position == ctx.created_position;
    return ctx.outcome;
}

}  // namespace fake

using fake::Value;

int checkInputArgument(void* ctx, int min, int max) {
    fake::Context& c = fake::context(ctx);
    if (c.input_count >= min && c.input_count <= max) {
        return 1;
    }
    c.outcome.errors.push_back("vandra: Wrong number of input argument(s)");
    return 0;
}

int* getNbInputArgument(void* ctx) {
    return &fake::context(ctx).input_count;
}

// The command writes a position through the returned pointer. Writes for outputs other than the
// first land in a scratch variable and have no effect on the outcome.
int* assignOutputVariable(void* ctx, int output) {
    static int elsewhere = 0;
    return output == 1 ? &fake::context(ctx).assigned_position : &elsewhere;
}

SciErr getVarAddressFromPosition(void* ctx, int position, int** address) {
    fake::Context& c = fake::context(ctx);
    if (position < 1 || position > static_cast<int>(c.args.size())) {
        return fake::failure(1, "getVarAddressFromPosition: bad position");
    }
    *address = fake::address_of(c.args[position - 1]);
    return fake::success();
}

SciErr getVarType(void*, int* address, int* type) {
    *type = fake::value_at(address).type;
    return fake::success();
}

SciErr getListItemNumber(void*, int* address, int* count) {
    const Value& list = fake::value_at(address);
    if (!fake::is_list(list)) {
        return fake::failure(1502, "getListItemNumber: Invalid argument type, list expected");
    }
    *count = static_cast<int>(list.items.size());
    return fake::success();
}

SciErr getListItemAddress(void*, int* address, int item, int** item_address) {
    Value& list = fake::value_at(address);
    if (!fake::is_list(list) || item < 1 || item > static_cast<int>(list.items.size())) {
        return fake::failure(1503, "getListItemAddress: no such item");
    }
    *item_address = fake::address_of(list.items[item - 1]);
    return fake::success();
}

// Complex and multi-page values are read without an error, with no hint that part is left out. The
// command has to ask isVarComplex and isHypermatType itself.
SciErr getMatrixOfDouble(void*, int* address, int* rows, int* cols, double** data) {
    Value& value = fake::value_at(address);
    if (value.type != sci_matrix) {
        return fake::failure(2, "getMatrixOfDouble: Invalid argument type, double matrix expected");
    }
    *rows = value.rows;
    *cols = value.cols;
    *data = fake::data_of(value);
    return fake::success();
}

int isVarComplex(void*, int* address) {
    return fake::value_at(address).complex ? 1 : 0;
}

int isHypermatType(void*, int* address) {
    return fake::value_at(address).multipage ? 1 : 0;
}

SciErr allocMatrixOfDouble(void* ctx, int position, int rows, int cols, double** data) {
    fake::Context& c = fake::context(ctx);
    fake::Outcome& out = c.outcome;
    out.rows = rows > 0 && cols > 0 ? rows : 0;  // no 0 x n matrices on this host
    out.cols = rows > 0 && cols > 0 ? cols : 0;
    // Unwritten elements show as NaN.
    out.result.assign(static_cast<std::size_t>(out.rows) * static_cast<std::size_t>(out.cols),
                      std::numeric_limits<double>::quiet_NaN());
    // Creation alone does not make an output: call_vandra compares this position with the assigned
    // one after the command returns.
    c.created_position = position;
    static double none = 0;
    *data = out.result.empty() ? &none : out.result.data();
    return fake::success();
}

void sciErrClean(SciErr* err) {
    for (int i = 0; i < err->iMsgCount; ++i) {
        std::free(err->pstMsg[i]);
        err->pstMsg[i] = nullptr;
    }
    // With the count at 0, a second clean of the same record does nothing.
    err->iMsgCount = 0;
}

int Scierror(int, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    // Texts longer than 1023 characters are cut, never written past the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = text;
    if (!message.empty() && message.back() == '\n') {
        message.pop_back();  // as the host shows it
    }
    if (fake::reporting != nullptr) {
        fake::reporting->errors.push_back(message);
    }
    return 0;
}

// C linkage and default visibility let a shared library find this symbol by its plain name. The
// text is dropped.
extern "C" __attribute__((visibility("default"))) int mexPrintf(const char*, ...) {
    return 0;
}
