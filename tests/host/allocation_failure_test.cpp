// Allocation failures of every command in every argument form: the n-th allocation of the call
// fails, for n = 1, 2, ... until the call succeeds, counting the values it asks the host for, its
// own command memory, or both together. Each failure must be refused with the command's
// out-of-memory report (the host's message for a value, "<name>: out of memory" for command
// memory), break no rule of the host (all command memory released, no value kept), and assign
// no output; then the same call succeeds with the same result as without a failure. The leak
// checker of a sanitizer build watches everything else.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command_table.h"

namespace {

using commands::narrow;

enum class Counted { kHost, kCommand, kBoth };

struct Mode {
    const char* name;
    Counted counted;
};

const Mode kModes[] = {
    {"host", Counted::kHost}, {"command memory", Counted::kCommand}, {"either", Counted::kBoth}};

void fail_at(fake::Request& request, Counted counted, int n) {
    request.fail_host_allocation = counted == Counted::kHost ? n : 0;
    request.fail_command_allocation = counted == Counted::kCommand ? n : 0;
    request.fail_allocation = counted == Counted::kBoth ? n : 0;
}

int allocations(const fake::Outcome& outcome, Counted counted) {
    switch (counted) {
        case Counted::kHost:
            return outcome.host_allocations;
        case Counted::kCommand:
            return outcome.command_allocations;
        default:
            return outcome.allocations;
    }
}

bool same_result(const fake::Outcome& a, const fake::Outcome& b) {
    if (a.result() == nullptr || b.result() == nullptr) {
        return false;
    }
    const std::vector<double>& x = a.result()->real;
    const std::vector<double>& y = b.result()->real;
    return a.result()->dims == b.result()->dims && x.size() == y.size() &&
           (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
}

// The report of a failed allocation: the host's when a value failed, the command's own when its
// memory did.
bool is_out_of_memory_report(const std::wstring& name, const fake::Outcome& outcome) {
    const std::string message = outcome.message();
    if (outcome.host_allocation_failed == outcome.command_allocation_failed) {
        return false;  // exactly one allocation failed
    }
    return outcome.host_allocation_failed ? commands::is_host_out_of_memory(name, message)
                                          : message == commands::own_out_of_memory(name);
}

void check_every_failure(const std::wstring& name, const commands::Form& form, const Mode& mode,
                         int outputs = 1) {
    commands::FixedSource source;
    fake::Request request;
    request.arguments = form.arguments(source);
    request.outputs = outputs;
    const fake::Outcome normal = commands::host().call(name, request);
    const std::string context = narrow(name) + ", " + form.label + ", " + mode.name + ", " +
                                std::to_string(outputs) + " outputs";
    ASSERT_FALSE(normal.refused()) << context << ": " << normal.message();
    ASSERT_TRUE(normal.faults.empty()) << context;
    const int count = allocations(normal, mode.counted);
    for (int n = 1; n <= count + 1; ++n) {
        fail_at(request, mode.counted, n);
        const fake::Outcome outcome = commands::host().call(name, request);
        for (const std::string& broken : commands::broken_properties(name, request, outcome)) {
            ADD_FAILURE() << context << ", allocation " << n << ": " << broken;
        }
        if (n > count) {  // nothing left to fail: the call succeeds as before
            EXPECT_FALSE(outcome.refused()) << context << ": " << outcome.message();
            EXPECT_TRUE(same_result(outcome, normal)) << context;
            break;
        }
        EXPECT_TRUE(outcome.refused()) << context << ", allocation " << n;
        EXPECT_TRUE(is_out_of_memory_report(name, outcome))
            << context << ", allocation " << n << ": \"" << outcome.message() << "\"";
        EXPECT_EQ(outcome.result(), nullptr) << context << ", allocation " << n;
        EXPECT_EQ(allocations(outcome, mode.counted), n)
            << context << ": the call went on after allocation " << n << " failed";
    }
    // And once more without a failure.
    fail_at(request, mode.counted, 0);
    EXPECT_TRUE(same_result(commands::host().call(name, request), normal)) << context;
}

TEST(AllocationFailure, EachAllocationOfEveryFormFailsInTurn) {
    for (const commands::Row& row : commands::rows()) {
        for (const commands::Form& form : row.forms) {
            for (const Mode& mode : kModes) {
                check_every_failure(row.name, form, mode);
                if (row.outputs > 1) {  // every output of the command asked for
                    check_every_failure(row.name, form, mode, row.outputs);
                }
            }
        }
    }
}

// The counts the failures above walk through, as the commands make them today: one result, and
// the memory of their own that the row states (none for most) for the plain forms' robots of two
// links, whose link records and work
// areas the calls keep in place.
TEST(AllocationFailure, TheCommandsAllocateTheirResultAlone) {
    for (const commands::Row& row : commands::rows()) {
        commands::FixedSource source;
        fake::Request request;
        request.arguments = row.forms.front().arguments(source);
        const fake::Outcome outcome = commands::host().call(row.name, request);
        EXPECT_EQ(outcome.host_allocations, 1) << narrow(row.name);
        EXPECT_EQ(outcome.command_allocations, row.memory_blocks) << narrow(row.name);
    }
}

// A robot of more links than a call keeps in place takes its link records and their blocks from
// command memory, two allocations (and vandra_accel a third, its work area); each of them failing
// is reported as well.
TEST(AllocationFailure, ALargeRobotTakesItsLinkRecordsFromCommandMemory) {
    const commands::Form large{
        "12 links, [Q QD QDD]", [](commands::Source& source) {
            commands::Value robot = commands::robot_description(source, 12);
            const int naxis = commands::links_used(robot);
            return std::vector<commands::Value>{robot, commands::matrix_of(source, 2, 3 * naxis)};
        }};
    const commands::Form large_accel{
        "12 links, Q, QD, TAU", [](commands::Source& source) {
            commands::Value robot = commands::robot_description(source, 12, true);
            const int naxis = commands::links_used(robot);
            return std::vector<commands::Value>{robot, commands::matrix_of(source, 2, naxis),
                                                commands::matrix_of(source, 2, naxis),
                                                commands::matrix_of(source, 2, naxis)};
        }};
    const struct {
        const wchar_t* name;
        const commands::Form& form;
        int allocations;
    } cases[] = {{L"vandra", large, 2}, {L"vandra_accel", large_accel, 3}};
    for (const auto& c : cases) {
        commands::FixedSource source;
        fake::Request request;
        request.arguments = c.form.arguments(source);
        EXPECT_EQ(commands::host().call(c.name, request).command_allocations, c.allocations)
            << narrow(c.name);
        for (const Mode& mode : kModes) {
            check_every_failure(c.name, c.form, mode);
        }
    }
}

}  // namespace
