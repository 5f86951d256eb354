// The gateways' host interface (scilab_host.h) over the stand-in host: the stack interface's view
// of values and its messages as the commands keep them, and the stand-in's own checks of a
// command. Small probe commands, bound like the gateways' own, expose each host function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checked_call.h"
#include "fake_host.h"
#include "scilab_host.h"

namespace {

using fake::Value;
namespace host = zrl::host;

host::Call call_of(scilabEnv env, int nin, scilabVar* in, int nopt, scilabOpt opt, int nout,
                   scilabVar* out) {
    return host::Call{env, "probe", nin, in, nopt, opt, nout, out};
}

// Hands back a row of numbers as the only result.
int give(const host::Call& call, const std::vector<double>& values) {
    double* data = nullptr;
    scilabVar result = host::create_matrix(call, 1, static_cast<int>(values.size()), data);
    if (result == nullptr) {
        return host::kRefused;
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        data[k] = values[k];
    }
    return host::return_only_result(call, result);
}

// probe_matrix(x): [rows cols whole size] of what read_matrix made of x.
ZRL_COMMAND(probe_matrix) {
    const host::Call call = call_of(env, nin, in, nopt, opt, nout, out);
    host::Matrix matrix;
    if (!host::read_matrix(call, host::argument_slot(call, 1), matrix)) {
        return host::kRefused;
    }
    return give(call, {double(matrix.rows), double(matrix.cols), matrix.whole ? 1.0 : 0.0,
                       double(matrix.size())});
}

// probe_list(x): the item count of x as a list, then per item its type code (-1 without a value)
// and, for each item read as a matrix, its size.
ZRL_COMMAND(probe_list) {
    const host::Call call = call_of(env, nin, in, nopt, opt, nout, out);
    host::List list;
    if (!host::open_list(call, host::argument_slot(call, 1), list)) {
        return host::kRefused;
    }
    std::vector<double> seen = {double(list.count)};
    for (int item = 1; item <= list.count; ++item) {
        const host::Slot slot = list.item(env, item);
        seen.push_back(slot.var == nullptr && !slot.cell_item ? -1 : slot.type);
        host::Matrix matrix;
        if (slot.type == host::kDoubleMatrix && host::read_matrix(call, slot, matrix)) {
            seen.push_back(double(matrix.size()));
        }
    }
    return give(call, seen);
}

// probe_item(x, k): item k of the list x read as a matrix: its size.
ZRL_COMMAND(probe_item) {
    const host::Call call = call_of(env, nin, in, nopt, opt, nout, out);
    host::List list;
    double k = 0;
    scilab_getDouble(env, in[1], &k);
    host::Matrix matrix;
    if (!host::open_list(call, host::argument_slot(call, 1), list) ||
        !host::read_matrix(call, list.item(env, static_cast<int>(k)), matrix)) {
        return host::kRefused;
    }
    return give(call, {double(matrix.size())});
}

// probe_counts(...): 1 to 2 arguments, 0 to 1 outputs; gives the argument count.
ZRL_COMMAND(probe_counts) {
    const host::Call call = call_of(env, nin, in, nopt, opt, nout, out);
    if (!host::check_input_count(call, 1, 2) || !host::check_output_count(call, 0, 1)) {
        return host::kRefused;
    }
    return give(call, {double(call.count())});
}

// probe_result(rows, cols): a rows x cols result of zeros.
ZRL_COMMAND(probe_result) {
    const host::Call call = call_of(env, nin, in, nopt, opt, nout, out);
    double rows = 0;
    double cols = 0;
    scilab_getDouble(env, in[0], &rows);
    scilab_getDouble(env, in[1], &cols);
    double* data = nullptr;
    scilabVar result = host::create_matrix(call, int(rows), int(cols), data);
    if (result == nullptr) {
        return host::kRefused;
    }
    for (int k = 0; k < int(rows) * int(cols); ++k) {
        data[k] = 0;
    }
    return host::return_only_result(call, result);
}

// Commands that break the host's rules, so that the stand-in's checks are seen to work.
ZRL_COMMAND(probe_silent_refusal) {
    (void)env, (void)nin, (void)in, (void)nopt, (void)opt, (void)nout, (void)out;
    return host::kRefused;
}

ZRL_COMMAND(probe_wrong_read) {
    (void)nin, (void)nopt, (void)opt, (void)nout, (void)out;
    double* data = nullptr;
    scilab_getDoubleArray(env, in[0], &data);  // whatever in[0] is
    Scierror(999, "probe: done\n");
    return host::kRefused;
}

ZRL_COMMAND(probe_kept_value) {
    (void)nin, (void)in, (void)nopt, (void)opt, (void)nout, (void)out;
    scilab_createDouble(env, 1);
    Scierror(999, "probe: done\n");
    return host::kRefused;
}

ZRL_COMMAND(probe_one_of_two) {
    (void)nin, (void)in, (void)nopt, (void)opt, (void)nout;
    out[0] = scilab_createDouble(env, 1);
    return host::kDone;
}

ZRL_GATEWAY_API int HostProbe(wchar_t* name) {
    constexpr zrl::CommandEntry kCommands[] = {
        {L"probe_matrix", probe_matrix},
        {L"probe_list", probe_list},
        {L"probe_item", probe_item},
        {L"probe_counts", probe_counts},
        {L"probe_result", probe_result},
        {L"probe_silent_refusal", probe_silent_refusal},
        {L"probe_wrong_read", probe_wrong_read},
        {L"probe_kept_value", probe_kept_value},
        {L"probe_one_of_two", probe_one_of_two},
    };
    return zrl::register_commands(name, kCommands, L"HostProbe");
}

const fake::Host& probes() {
    static const fake::Host host = [] {
        fake::Host loaded;
        loaded.load(HostProbe, {L"probe_matrix", L"probe_list", L"probe_item", L"probe_counts",
                                L"probe_result", L"probe_silent_refusal", L"probe_wrong_read",
                                L"probe_kept_value", L"probe_one_of_two"});
        return loaded;
    }();
    return host;
}

fake::Outcome probe(const std::wstring& name, const fake::Request& request) {
    return fake::without_faults(probes().call(name, request));
}

fake::Outcome probe(const std::wstring& name, std::vector<Value> arguments, int outputs = 1) {
    fake::Request request;
    request.arguments = std::move(arguments);
    request.outputs = outputs;
    return probe(name, request);
}

std::vector<double> result_of(const fake::Outcome& outcome) {
    EXPECT_FALSE(outcome.refused()) << outcome.message();
    return outcome.result() != nullptr ? outcome.result()->real : std::vector<double>{};
}

Value undefined_then(Value item) {
    return Value::list({Value::undefined_item(), std::move(item)});
}

const std::string kNotADoubleMatrix =
    "probe: getMatrixOfDouble: Invalid argument type, double matrix expected";
const std::string kNotAList = "probe: getListItemNumber: Invalid argument type, list expected";

TEST(HostMatrix, ReadsRealTwoDimensionalMatricesWhole) {
    EXPECT_EQ(result_of(probe(L"probe_matrix", {Value::matrix(2, 3, std::vector<double>(6))})),
              (std::vector<double>{2, 3, 1, 6}));
    EXPECT_EQ(result_of(probe(L"probe_matrix", {Value::empty()})),
              (std::vector<double>{0, 0, 1, 0}));
}

// The stack interface's read gave the real part and the first page and called it success: the
// commands refuse those themselves, told by `whole`.
TEST(HostMatrix, ComplexAndMultipageReadsAreNotWhole) {
    EXPECT_EQ(result_of(probe(L"probe_matrix", {Value::complex(1, 2, {1, 2}, {0, 0})})),
              (std::vector<double>{1, 2, 0, 2}));
    EXPECT_EQ(result_of(probe(L"probe_matrix", {Value::array({2, 2, 2}, std::vector<double>(8))})),
              (std::vector<double>{2, 2, 0, 4}));
}

TEST(HostMatrix, EveryOtherKindIsRefusedWithTheStackInterfaceMessage) {
    const std::vector<Value> others = {
        Value::text(L"a"),
        Value::boolean_matrix(1, 2, {1, 0}),
        Value::integer_matrix(sci_int8, 1, 1, {3}),
        Value::list({Value::scalar(1)}),
        Value::tlist({}),
        Value::mlist({}),
        Value::cell(1, 1, {Value::scalar(1)}),
        Value::structure(),
        Value::of_type(sci_poly),
        Value::of_type(sci_sparse),
        Value::of_type(sci_boolean_sparse),
        Value::of_type(sci_intrinsic_function),
        Value::of_type(sci_c_function),
        Value::of_type(sci_implicit_poly),
        Value::of_type(sci_handles),
        Value::of_type(sci_pointer),
        Value::of_type(sci_lib),
    };
    for (const Value& value : others) {
        const fake::Outcome outcome = probe(L"probe_matrix", {value});
        EXPECT_EQ(outcome.message(), kNotADoubleMatrix) << "type " << value.type;
        EXPECT_EQ(outcome.errors.at(0).number, 999);
    }
}

// Where the count runs into named arguments, the stack interface had no address.
TEST(HostMatrix, ANamedArgumentHasNoAddress) {
    fake::Request request;
    request.named = {{L"x", Value::scalar(1)}};
    EXPECT_EQ(probe(L"probe_matrix", request).message(),
              "probe: getMatrixOfDouble: Invalid argument address");
}

TEST(HostList, ListsTypedListsAndMlistsGiveTheirItems) {
    const Value items = Value::list({Value::scalar(1), Value::text(L"t"), Value::empty()});
    EXPECT_EQ(result_of(probe(L"probe_list", {items})),
              (std::vector<double>{3, sci_matrix, 1, sci_strings, sci_matrix, 0}));
    EXPECT_EQ(result_of(probe(L"probe_list", {Value::tlist({Value::row({1, 2})})})),
              (std::vector<double>{2, sci_strings, sci_matrix, 2}));
    EXPECT_EQ(result_of(probe(L"probe_list", {Value::mlist({Value::row({1, 2})})})),
              (std::vector<double>{2, sci_strings, sci_matrix, 2}));
}

// getListItemNumber went by the stack interface's type code, 17 for mlists, structs and cells:
// a struct has no items there, a cell one per element, each read as an empty real matrix.
TEST(HostList, StructsHaveNoItemsAndCellElementsReadAsEmptyMatrices) {
    EXPECT_EQ(result_of(probe(L"probe_list", {Value::structure()})), std::vector<double>{0});
    const Value cell = Value::cell(1, 2, {Value::row({1, 2, 3}), Value::text(L"x")});
    EXPECT_EQ(result_of(probe(L"probe_list", {cell})),
              (std::vector<double>{2, sci_matrix, 0, sci_matrix, 0}));
}

TEST(HostList, UndefinedItemsHaveNoAddress) {
    EXPECT_EQ(result_of(probe(L"probe_list", {undefined_then(Value::scalar(2))})),
              (std::vector<double>{2, -1, sci_matrix, 1}));
    EXPECT_EQ(probe(L"probe_item", {undefined_then(Value::scalar(2)), Value::scalar(1)}).message(),
              "probe: getMatrixOfDouble: Invalid argument address");
}

TEST(HostList, OtherKindsAreNoList) {
    for (const Value& value : {Value::scalar(1), Value::text(L"a"), Value::of_type(sci_poly),
                               Value::boolean_matrix(1, 1, {1})}) {
        EXPECT_EQ(probe(L"probe_list", {value}).message(), kNotAList) << "type " << value.type;
    }
}

// The first read getListItemNumber made was getVarType's, and its message is the one shown.
TEST(HostList, NoAddressFailsInTheTypeQuery) {
    fake::Request request;
    request.named = {{L"x", Value::list({})}};
    EXPECT_EQ(probe(L"probe_list", request).message(),
              "probe: getVarType: Invalid argument address");
}

TEST(HostCounts, TheStackInterfaceMessagesAndNumbers) {
    fake::Request none;
    const fake::Outcome no_input = probe(L"probe_counts", none);
    EXPECT_EQ(no_input.message(), "probe: Wrong number of input argument(s): 1 to 2 expected.");
    EXPECT_EQ(no_input.errors.at(0).number, 77);
    const fake::Outcome two_outputs = probe(L"probe_counts", {Value::scalar(1)}, 2);
    EXPECT_EQ(two_outputs.message(), "probe: Wrong number of output argument(s): 0 to 1 expected.");
    EXPECT_EQ(two_outputs.errors.at(0).number, 78);
}

TEST(HostCounts, NamedArgumentsCountAsArguments) {
    fake::Request request;
    request.arguments = {Value::scalar(1)};
    request.named = {{L"deg", Value::text(L"deg")}};
    EXPECT_EQ(result_of(probe(L"probe_counts", request)), std::vector<double>{2});
    request.named.push_back({L"more", Value::scalar(2)});
    EXPECT_EQ(probe(L"probe_counts", request).errors.at(0).number, 77);
}

TEST(HostCounts, ABareCallGivesItsResult) {
    EXPECT_EQ(result_of(probe(L"probe_counts", {Value::scalar(1)}, 0)), std::vector<double>{1});
}

// After the command has run: asked for more outputs than its one result, the host refuses.
TEST(HostResult, OneResultForTwoOutputsIsRefusedAfterTheCommand) {
    const fake::Outcome outcome = probe(L"probe_result", {Value::scalar(2), Value::scalar(2)}, 2);
    EXPECT_EQ(outcome.message(), "probe: Wrong number of output argument(s): 1 expected.");
    EXPECT_EQ(outcome.errors.at(0).number, 999);
    EXPECT_EQ(outcome.result(), nullptr);
}

TEST(HostResult, EmptyResultsAreZeroByZero) {
    const fake::Outcome outcome = probe(L"probe_result", {Value::scalar(3), Value::scalar(0)});
    ASSERT_NE(outcome.result(), nullptr);
    EXPECT_EQ(outcome.result()->dims, (std::vector<int>{0, 0}));
}

// The host's message, from the exception its allocation throws, with its size text.
TEST(HostResult, AFailedAllocationIsReportedWithTheHostMessage) {
    const struct {
        int rows;
        int cols;
        const char* size;
    } cases[] = {{4, 4, "128 B"},           {4, 40, "1.2 kB"},
                 {4, 33, "1056.0 ?"},  // 1056 bytes: the exponent is 0, the letter unknown
                 {4, 16000000, "488.3 MB"}, {4, 80000000, "2.4 GB"},
                 {16, 10000000, "1220.7 M"}};
    for (const auto& c : cases) {
        fake::Request request;
        request.arguments = {Value::scalar(c.rows), Value::scalar(c.cols)};
        request.fail_host_allocation = 1;
        const fake::Outcome outcome = probe(L"probe_result", request);
        EXPECT_EQ(outcome.message(), std::string("probe: allocMatrixOfDouble: Can not allocate ") +
                                         c.size + " memory.");
        EXPECT_EQ(outcome.errors.at(0).number, 999);
        EXPECT_EQ(outcome.host_allocations, 1);
    }
}

// The stand-in's own checks: each of these commands breaks one rule of the host.
TEST(StandIn, RecordsWhatTheRealHostWouldNotSurviveOrNeverReport) {
    const struct {
        const wchar_t* command;
        std::vector<Value> arguments;
        int outputs;
        const char* fault;
    } cases[] = {
        {L"probe_silent_refusal", {}, 1, "refused without reporting an error"},
        {L"probe_wrong_read", {Value::text(L"a")}, 1, "getDoubleArray on a value that is not"},
        {L"probe_kept_value", {}, 1, "created a value it does not return"},
        {L"probe_one_of_two", {}, 2, "output 2 missing"},
    };
    for (const auto& c : cases) {
        fake::Request request;
        request.arguments = c.arguments;
        request.outputs = c.outputs;
        const fake::Outcome outcome = probes().call(c.command, request);
        ASSERT_EQ(outcome.faults.size(), 1u) << c.fault;
        EXPECT_NE(outcome.faults[0].find(c.fault), std::string::npos) << outcome.faults[0];
    }
    EXPECT_FALSE(probes().call(L"no_such_command", fake::Request{}).faults.empty());
}

}  // namespace
