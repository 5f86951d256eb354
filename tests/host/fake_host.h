// A stand-in for the Scilab host, so that the gateways' commands run in a plain test program,
// also under AddressSanitizer, UndefinedBehaviorSanitizer and the leak checker.
//
// It defines the scilab_* API (the unchecked entry points the gateways use) over values built in
// the test, addCFunction, Scierror and the console, and the gateways' command memory. A test
// binds commands as addinter does, through a gateway's entry, and calls them by name:
//
//     fake::Host host;
//     host.load(Zerlane, {L"zrl_c_rpy2tr"});
//     fake::Outcome out = host.call(L"zrl_c_rpy2tr", {fake::Value::row({0.1, 0.2, 0.3})});
//     // out.result: output 1; out.errors: the reports; out.faults: breaches of the protocol
//
// What the real host would do with a call is reproduced: arguments and named arguments, the
// number of outputs (0 for a bare call), the release of outputs when a command refuses, the
// normalisation of empty matrices, the message of a failed allocation. What it would not survive
// or never report is recorded as a fault: a read of the wrong kind of value through an unchecked
// entry point, a missing output, a refusal without a message, a value created and not returned,
// command memory not released, a result whose element count the host's 32-bit count cannot hold.
//
// A value can also claim a size it does not hold (Value::claimed_matrix, Value::claimed_list), so
// that sizes at the host's limits cost no memory: reading past what it holds is a fault.
#ifndef ZRL_TEST_FAKE_HOST_H
#define ZRL_TEST_FAKE_HOST_H

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scilab_host.h"

namespace fake {

// What a claimed value holds behind what it claims (fake_host.cpp).
struct Claim;

// A value of the host. `type` is its type code (scilab_getType: sci_matrix, sci_strings, sci_list,
// ...); which members hold its data depends on it. Arrays keep their dimensions in `dims` and
// their elements in column-major order.
struct Value {
    int type = sci_matrix;
    std::vector<int> dims{0, 0};
    std::vector<double> real;         // doubles
    std::vector<double> imag;         // doubles: as many as real for a complex matrix, else none
    std::vector<std::wstring> texts;  // strings
    mutable std::vector<wchar_t*> text_data;  // their addresses, as the host hands them out
    std::vector<int> booleans;                // booleans
    std::vector<long long> integers;          // integers, of the precision below
    int precision = 0;                        // sci_int8 ... sci_uint64
    std::vector<Value> items;      // lists, typed lists and mlists; the elements of a cell
    bool undefined = false;        // an undefined list item (l = list(); l(3) = 1)
    std::shared_ptr<Claim> claim;  // set for a value that claims more than it holds

    // Matrices and arrays of doubles. The host keeps no empty matrix but 0 x 0.
    static Value matrix(int rows, int cols, std::vector<double> data);
    static Value array(std::vector<int> dims, std::vector<double> data);
    static Value complex(int rows, int cols, std::vector<double> re, std::vector<double> im);
    static Value row(std::vector<double> data);  // 1 x n, or 0 x 0 for none
    static Value column(std::vector<double> data);
    static Value scalar(double value);
    static Value empty();

    static Value text(std::wstring text = L"");
    static Value texts_matrix(int rows, int cols, std::vector<std::wstring> texts);
    static Value text_array(std::vector<int> dims, std::vector<std::wstring> texts);
    static Value boolean_matrix(int rows, int cols, std::vector<int> values);
    static Value integer_matrix(int precision, int rows, int cols, std::vector<long long> values);

    static Value list(std::vector<Value> items);
    static Value tlist(std::vector<Value> fields);  // item 1, a text, is added before them
    static Value mlist(std::vector<Value> fields);  // likewise
    static Value cell(int rows, int cols, std::vector<Value> elements);
    static Value structure();        // a 1 x 1 struct
    static Value undefined_item();   // for a list's items only
    static Value of_type(int type);  // a value known by its type alone: sci_poly, sci_sparse,
                                     // sci_boolean_sparse, sci_handles, sci_c_function, sci_lib,
                                     // sci_pointer, sci_implicit_poly, sci_intrinsic_function

    // A real rows x cols matrix that holds only its first elements, `held`; every element after
    // them lies on pages that cannot be read, and a read there is recorded as a fault (the pages
    // are then made readable, as zeros, so that the command runs on). The dimensions may exceed
    // what the host could hold: its 32-bit element count then wraps as the host's would.
    static Value claimed_matrix(int rows, int cols, std::vector<double> held);
    // A list of `count` items that holds only `held`; asking for an item after them is a fault.
    static Value claimed_list(int count, std::vector<Value> held);

    int rows() const { return dims.empty() ? 0 : dims[0]; }
    int cols() const { return dims.size() < 2 ? 0 : dims[1]; }
    long long element_count() const;  // without the host's 32-bit wrap
};

struct Error {
    int number;
    std::string text;  // as lasterror shows it: without the trailing newlines
};

// What one call of a command left behind.
struct Outcome {
    int status = 0;                   // what the command returned
    std::vector<Error> errors;        // its reports, then the host's own refusal after it, if any
    std::vector<Value> outputs;       // what a successful call hands back, output 1 first
    std::vector<std::string> faults;  // breaches of what the host expects of a command
    int host_allocations = 0;         // values the command created, or tried to
    int command_allocations = 0;      // blocks of command memory it asked for
    int allocations = 0;              // both, counted together
    bool host_allocation_failed = false;          // a value failed as the host's allocation fails
    bool command_allocation_failed = false;       // a block of command memory was refused
    std::vector<std::vector<int>> host_requests;  // the dimensions of each value it asked for
    std::vector<std::size_t> command_requests;    // the bytes of each block it asked for

    bool refused() const { return !errors.empty(); }
    // The one error a refused call raises ("" when it succeeded).
    std::string message() const { return errors.empty() ? std::string() : errors.back().text; }
    const Value* result() const { return outputs.empty() ? nullptr : &outputs.front(); }
};

// One call: its arguments, named arguments (name = value), the number of outputs asked for, and
// the allocations to make fail.
struct Request {
    std::vector<Value> arguments;
    std::vector<std::pair<std::wstring, Value>> named;
    int outputs = 1;  // 0 for a bare call, whose result becomes ans
    // The n-th value the command creates (counted from 1) fails as the host's allocation fails,
    // with its message; 0 for none. Likewise the n-th block of command memory it asks for.
    int fail_host_allocation = 0;
    int fail_command_allocation = 0;
    // The n-th allocation of either kind, counted together in the order the command makes them.
    int fail_allocation = 0;
    // The memory the call may take, beyond which a value fails as the host's allocation fails
    // and a block of command memory as the C allocator's: the machine's memory, which in a test
    // must not be the whole of the real one.
    std::size_t host_memory = std::size_t{1} << 30;
    std::size_t command_memory = std::size_t{1} << 30;
    // False: the direct reads of list items (host_objects.h) take no list, so that every value
    // is read through the API.
    bool direct_reads = true;
};

using GatewayEntry = int (*)(wchar_t*);

class Host {
  public:
    // Binds commands as addinter does: the gateway's entry is called once per name, in order,
    // and registers what it will.
    void load(GatewayEntry entry, const std::vector<std::wstring>& names);
    bool defines(const std::wstring& name) const { return commands_.count(name) != 0; }

    // Calls a bound command; a name that is not bound is a fault of the test.
    Outcome call(const std::wstring& name, const Request& request) const;
    Outcome call(const std::wstring& name, std::vector<Value> arguments, int outputs = 1) const;

  private:
    friend void register_command(const wchar_t* name, GW_C_FUNC function);
    std::map<std::wstring, GW_C_FUNC> commands_;
};

// The host's display format (format(width) and format("e") or format("v")): 10 and "v", as in a
// new Scilab session, unless a test sets another.
void set_number_format(int width, bool exponent);

// What the host's console received (sciprint, mexPrintf) since the last clear.
const std::string& console();
void clear_console();

}  // namespace fake

#endif  // ZRL_TEST_FAKE_HOST_H
