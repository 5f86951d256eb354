// Fuzz target over every command of both gateways, called through the stand-in host with
// arguments built from the fuzzer's bytes: any kind of value (matrices of any size and values,
// complex and multi-dimensional arrays, texts, booleans, integers of every precision, lists,
// typed lists and mlists nested to any depth, undefined items, cells, structs, the kinds known by
// their type alone), named arguments, 0 to 3 outputs. Most inputs start from one of the
// command's argument forms in the command table (valid arguments: robot descriptions of every
// layout with their joint data, sample matrices, stacks) and change a few of its values, so that
// the deep paths of the decoding are reached; the rest are arbitrary.
//
// Every call must keep the properties of commands::broken_properties (no protocol fault, a clear
// refusal or a result of the stated size) and give the same outcome, to the bit and to the word,
// when every value is read through the host's API rather than from its objects (the robot
// descriptions' direct reads); an accepted call is then made again with one of its
// allocations failing, which must be refused with an out-of-memory report and leave nothing, and
// once more without, which must give the same result to the bit. The sanitizers watch every
// access and every leak.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "command_table.h"
#include "fuzz_input.h"

namespace {

using commands::Value;
using zrl_fuzz::FuzzInput;

constexpr int kMaxDepth = 6;

class FuzzSource : public commands::Source {
  public:
    explicit FuzzSource(FuzzInput& in) : in_(in) {}
    double number() override { return in_.flag() ? in_.moderate() : in_.value(); }
    int size(int low, int high) override { return in_.in_range(low, high); }
    int choice(int alternatives) override { return in_.in_range(0, alternatives - 1); }

  private:
    FuzzInput& in_;
};

// A dimension: mostly small, sometimes up to a few hundred.
int dimension(FuzzInput& in) {
    return in.in_range(0, 7) == 0 ? in.in_range(0, 300) : in.in_range(0, 6);
}

std::vector<double> doubles(FuzzInput& in, std::size_t count) {
    std::vector<double> data(count);
    for (double& x : data) {
        x = in.value();
    }
    return data;
}

std::wstring some_text(FuzzInput& in) {
    static const wchar_t* const kTexts[] = {L"deg",   L"degrees", L"rad",   L"",  L"de",  L"DEG",
                                            L"robot", L"vlink",   L"names", L"d", L"degx"};
    if (in.flag()) {
        return in.pick(kTexts);
    }
    const std::string bytes = in.text(12);
    return std::wstring(bytes.begin(), bytes.end());
}

Value texts(FuzzInput& in, int rows, int cols) {
    std::vector<std::wstring> data(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (std::wstring& text : data) {
        text = some_text(in);
    }
    return Value::texts_matrix(rows, cols, std::move(data));
}

Value arbitrary(FuzzInput& in, int depth);

std::vector<Value> items(FuzzInput& in, int depth, bool undefined_allowed) {
    const int count = in.in_range(0, 9) == 0 ? in.in_range(0, 40) : in.in_range(0, 6);
    std::vector<Value> list;
    for (int k = 0; k < count && !in.exhausted(); ++k) {
        list.push_back(undefined_allowed && in.in_range(0, 7) == 0 ? Value::undefined_item()
                                                                   : arbitrary(in, depth + 1));
    }
    return list;
}

Value typed_of(int type, std::vector<Value> list) {
    Value value = Value::list(std::move(list));
    value.type = type;
    return value;
}

Value arbitrary(FuzzInput& in, int depth) {
    static const int kPrecisions[] = {sci_int8,  sci_int16,  sci_int32,  sci_int64,
                                      sci_uint8, sci_uint16, sci_uint32, sci_uint64};
    static const int kOpaque[] = {sci_poly,    sci_sparse,        sci_boolean_sparse,
                                  sci_handles, sci_c_function,    sci_lib,
                                  sci_pointer, sci_implicit_poly, sci_intrinsic_function};
    const bool nested = depth < kMaxDepth;
    switch (in.in_range(0, 12)) {
        case 0:
        case 1: {
            const int rows = dimension(in);
            const int cols = dimension(in);
            return Value::matrix(rows, cols, doubles(in, std::size_t(rows) * std::size_t(cols)));
        }
        case 2: {
            const int rows = dimension(in);
            const int cols = dimension(in);
            const std::size_t count = std::size_t(rows) * std::size_t(cols);
            return Value::complex(rows, cols, doubles(in, count), doubles(in, count));
        }
        case 3: {
            std::vector<int> dims(static_cast<std::size_t>(in.in_range(3, 4)));
            std::size_t count = 1;
            for (int& d : dims) {
                d = in.in_range(0, 3);
                count *= static_cast<std::size_t>(d);
            }
            return Value::array(dims, doubles(in, count));
        }
        case 4:
            return texts(in, in.in_range(0, 3), in.in_range(0, 3));
        case 5: {
            const int rows = in.in_range(0, 3);
            const int cols = in.in_range(0, 3);
            std::vector<int> values(std::size_t(rows) * std::size_t(cols));
            for (int& b : values) {
                b = in.flag();
            }
            return Value::boolean_matrix(rows, cols, std::move(values));
        }
        case 6: {
            const int rows = in.in_range(0, 3);
            const int cols = in.in_range(0, 3);
            std::vector<long long> values(std::size_t(rows) * std::size_t(cols));
            for (long long& v : values) {
                v = in.in_range<long long>(INT64_MIN, INT64_MAX);
            }
            return Value::integer_matrix(in.pick(kPrecisions), rows, cols, std::move(values));
        }
        case 7:
            if (nested) {
                return typed_of(sci_list, items(in, depth, true));
            }
            return Value::scalar(in.value());
        case 8:
        case 9: {
            if (!nested) {
                return Value::empty();
            }
            std::vector<Value> list = items(in, depth, true);
            if (in.flag()) {  // a typed list begins with its names, usually
                list.insert(list.begin(), texts(in, 1, in.in_range(1, 9)));
            }
            return typed_of(in.flag() ? sci_tlist : sci_mlist, std::move(list));
        }
        case 10: {
            if (!nested) {
                return Value::structure();
            }
            const int rows = in.in_range(0, 2);
            const int cols = in.in_range(0, 2);
            std::vector<Value> elements;
            for (int k = 0; k < rows * cols; ++k) {
                elements.push_back(arbitrary(in, depth + 1));
            }
            return Value::cell(rows, cols, std::move(elements));
        }
        case 11:
            return in.flag() ? Value::structure() : Value::of_type(in.pick(kOpaque));
        default:
            return Value::scalar(in.value());
    }
}

// Every value of the arguments' trees, with its depth.
void collect(Value& value, int depth, std::vector<std::pair<Value*, int>>& nodes) {
    nodes.push_back({&value, depth});
    for (Value& item : value.items) {
        collect(item, depth + 1, nodes);
    }
}

bool is_list_kind(const Value& value) {
    return value.type == sci_list || value.type == sci_tlist || value.type == sci_mlist;
}

// One change to a value of the tree: another value, another element, another shape, complex or
// more dimensions, an item removed, added, undefined or doubled, another kind of list.
void change(FuzzInput& in, Value& node, int depth) {
    const bool doubles_matrix = node.type == sci_matrix && node.claim == nullptr;
    switch (in.in_range(0, 8)) {
        case 0:
            node = arbitrary(in, depth);
            return;
        case 1:
            if (doubles_matrix && !node.real.empty()) {
                node.real[in.in_range<std::size_t>(0, node.real.size() - 1)] = in.value();
                return;
            }
            break;
        case 2:
            if (doubles_matrix) {  // one row or column more or less
                int rows = node.rows() + in.in_range(-1, 1);
                int cols = node.cols() + in.in_range(-1, 1);
                rows = rows < 0 ? 0 : rows;
                cols = cols < 0 ? 0 : cols;
                std::vector<double> data = node.real;
                data.resize(std::size_t(rows) * std::size_t(cols), in.value());
                node = Value::matrix(rows, cols, std::move(data));
                return;
            }
            break;
        case 3:
            if (doubles_matrix && node.imag.empty()) {
                node.imag = doubles(in, node.real.size());
                return;
            }
            break;
        case 4:
            if (doubles_matrix && node.dims.size() == 2 && !node.real.empty()) {
                std::vector<double> pages = node.real;
                pages.insert(pages.end(), node.real.begin(), node.real.end());
                node = Value::array({node.rows(), node.cols(), 2}, std::move(pages));
                return;
            }
            break;
        case 5:
            if (doubles_matrix && node.dims.size() == 2) {  // transposed shape, same storage
                node = Value::matrix(node.cols(), node.rows(), node.real);
                return;
            }
            break;
        case 6:
            if (is_list_kind(node)) {
                const std::size_t at = in.in_range<std::size_t>(0, node.items.size());
                switch (in.in_range(0, 3)) {
                    case 0:
                        if (at < node.items.size()) {
                            node.items.erase(node.items.begin() + std::ptrdiff_t(at));
                        }
                        return;
                    case 1:
                        node.items.insert(node.items.begin() + std::ptrdiff_t(at),
                                          arbitrary(in, depth + 1));
                        return;
                    case 2:
                        node.items.insert(node.items.begin() + std::ptrdiff_t(at),
                                          Value::undefined_item());
                        return;
                    default:
                        if (at < node.items.size()) {
                            node.items.insert(node.items.begin() + std::ptrdiff_t(at),
                                              node.items[at]);
                        }
                        return;
                }
            }
            break;
        case 7:
            if (is_list_kind(node)) {
                static const int kKinds[] = {sci_list, sci_tlist, sci_mlist};
                node.type = in.pick(kKinds);
                return;
            }
            break;
        default:
            if (node.type != 0) {
                node = Value::scalar(in.value());  // the plainest value
                return;
            }
            break;
    }
    node = arbitrary(in, depth);
}

void mutate(FuzzInput& in, std::vector<Value>& arguments) {
    switch (in.in_range(0, 9)) {
        case 0:
            if (!arguments.empty()) {
                arguments.erase(arguments.begin() + in.in_range<std::ptrdiff_t>(
                                                        0, std::ptrdiff_t(arguments.size()) - 1));
            }
            return;
        case 1:
            arguments.insert(arguments.begin() +
                                 in.in_range<std::ptrdiff_t>(0, std::ptrdiff_t(arguments.size())),
                             arbitrary(in, 1));
            return;
        default: {
            std::vector<std::pair<Value*, int>> nodes;
            for (Value& argument : arguments) {
                collect(argument, 0, nodes);
            }
            if (nodes.empty()) {
                return;
            }
            const auto& node = nodes[in.in_range<std::size_t>(0, nodes.size() - 1)];
            change(in, *node.first, node.second);
        }
    }
}

std::vector<Value> arguments_for(FuzzInput& in, const std::wstring& name) {
    const commands::Row* row = commands::row_of(name);
    if (in.in_range(0, 4) == 0) {  // arbitrary arguments
        std::vector<Value> arguments;
        const int count = in.in_range(0, 7);
        for (int k = 0; k < count; ++k) {
            arguments.push_back(arbitrary(in, 0));
        }
        return arguments;
    }
    // A form of the command's row; a command without a row borrows any row's forms (a new
    // dynamics command takes the robot description first, like vandra).
    const std::vector<commands::Row>& rows = commands::rows();
    if (row == nullptr || in.in_range(0, 15) == 0) {
        row = &rows[in.in_range<std::size_t>(0, rows.size() - 1)];
    }
    const commands::Form& form = row->forms[in.in_range<std::size_t>(0, row->forms.size() - 1)];
    FuzzSource source(in);
    std::vector<Value> arguments = form.arguments(source);
    const int changes = in.in_range(0, 3) == 0 ? 0 : in.in_range(1, 4);
    for (int k = 0; k < changes; ++k) {
        mutate(in, arguments);
    }
    return arguments;
}

std::vector<std::pair<std::wstring, Value>> named_arguments(FuzzInput& in) {
    static const wchar_t* const kNames[] = {L"unit", L"g", L"robot", L"x", L"fext"};
    std::vector<std::pair<std::wstring, Value>> named;
    if (in.in_range(0, 9) == 0) {
        const int count = in.in_range(1, 3);
        for (int k = 0; k < count; ++k) {
            named.push_back({in.pick(kNames), arbitrary(in, 1)});
        }
    }
    return named;
}

[[noreturn]] void broken(const std::wstring& name, const char* call,
                         const std::vector<std::string>& what) {
    std::fprintf(stderr, "%s, %s call: property broken\n", commands::narrow(name).c_str(), call);
    for (const std::string& text : what) {
        std::fprintf(stderr, "  %s\n", text.c_str());
    }
    std::abort();
}

void check(const std::wstring& name, const char* call, const fake::Request& request,
           const fake::Outcome& outcome) {
    const std::vector<std::string> what = commands::broken_properties(name, request, outcome);
    if (!what.empty()) {
        broken(name, call, what);
    }
}

bool same_result(const fake::Outcome& a, const fake::Outcome& b) {
    const Value& x = *a.result();
    const Value& y = *b.result();
    return x.dims == y.dims && x.real.size() == y.real.size() &&
           (x.real.empty() ||
            std::memcmp(x.real.data(), y.real.data(), x.real.size() * sizeof(double)) == 0);
}

// One of the allocations of an accepted call fails: an out-of-memory refusal that leaves
// nothing; then the same call succeeds again, with the same bits.
void fail_one_allocation(FuzzInput& in, const std::wstring& name, fake::Request request,
                         const fake::Outcome& normal) {
    request.fail_allocation = in.in_range(1, normal.allocations);
    const fake::Outcome failed = commands::host().call(name, request);
    check(name, "failing", request, failed);
    const std::string message = failed.message();
    if (!failed.refused() || (message != commands::own_out_of_memory(name) &&
                              !commands::is_host_out_of_memory(name, message))) {
        broken(name, "failing",
               {"allocation " + std::to_string(request.fail_allocation) +
                " failed without an out-of-memory refusal: \"" + message + "\""});
    }
    request.fail_allocation = 0;
    const fake::Outcome again = commands::host().call(name, request);
    check(name, "repeated", request, again);
    if (again.refused() || !same_result(normal, again)) {
        broken(name, "repeated",
               {"the same call gives another outcome: \"" + again.message() + "\""});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::vector<std::wstring>& names = commands::all_names();
    const std::wstring& name = names[in.in_range<std::size_t>(0, names.size() - 1)];
    static const int kOutputs[] = {1, 1, 0, 2, 3};
    fake::Request request;
    // A command whose result's size comes from its values rather than its arguments' sizes
    // (vdr_traj_times: a duration over a step) can ask for any size from a few bytes; the memory
    // of the stand-in's machine stays well below the fuzzer's limit, so that such a call is
    // refused as out of memory rather than taking the fuzzer's memory.
    request.host_memory = std::size_t{64} << 20;
    request.outputs = in.pick(kOutputs);
    request.arguments = arguments_for(in, name);
    request.named = named_arguments(in);
    const fake::Outcome outcome = commands::host().call(name, request);
    check(name, "first", request, outcome);
    const std::vector<std::string> differences =
        commands::differences_read_through_api(name, request, outcome);
    if (!differences.empty()) {
        broken(name, "read through the API", differences);
    }
    if (!outcome.refused() && outcome.allocations > 0 && in.flag()) {
        fail_one_allocation(in, name, request, outcome);
    }
    return 0;
}
