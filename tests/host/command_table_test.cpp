// The command table against the gateways: every command the loader binds is bound by its
// gateway's entry and has a row, and every argument form of a row is accepted with a result of
// the size the row states, also in a bare call; two outputs are refused with a clear error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_table.h"

namespace {

using commands::narrow;

void expect_properties(const std::wstring& name, const fake::Request& request,
                       const fake::Outcome& outcome, const std::string& context) {
    for (const std::string& broken : commands::broken_properties(name, request, outcome)) {
        ADD_FAILURE() << narrow(name) << ", " << context << ": " << broken;
    }
}

TEST(CommandTable, EveryCommandTheLoaderListsIsBoundByItsGateway) {
    ASSERT_FALSE(commands::gateways().empty());
    for (const commands::Gateway& gateway : commands::gateways()) {
        EXPECT_FALSE(gateway.names.empty()) << narrow(gateway.entry_name);
        for (const std::wstring& name : gateway.names) {
            EXPECT_TRUE(commands::host().defines(name))
                << narrow(gateway.entry_name) << " does not bind " << narrow(name);
        }
    }
}

TEST(CommandTable, EveryBoundCommandHasARowAndEveryRowACommand) {
    for (const std::wstring& name : commands::all_names()) {
        EXPECT_NE(commands::row_of(name), nullptr)
            << narrow(name) << " has no row in tests/host/command_table.cpp (kRows): add its "
            << "name, argument forms and result size";
    }
    for (const commands::Row& row : commands::rows()) {
        EXPECT_TRUE(commands::host().defines(row.name)) << narrow(row.name) << " is not bound";
        EXPECT_FALSE(row.forms.empty()) << narrow(row.name);
    }
}

TEST(CommandTable, EveryFormIsAcceptedWithTheStatedSize) {
    for (const commands::Row& row : commands::rows()) {
        for (const commands::Form& form : row.forms) {
            for (int samples : {1, 2, 5}) {
                for (int outputs : {0, 1}) {
                    commands::FixedSource source(samples);
                    fake::Request request;
                    request.arguments = form.arguments(source);
                    request.outputs = outputs;
                    const fake::Outcome outcome = commands::host().call(row.name, request);
                    const std::string context = std::string(form.label) + ", size " +
                                                std::to_string(samples) + ", " +
                                                std::to_string(outputs) + " outputs";
                    EXPECT_FALSE(outcome.refused()) << context << ": " << outcome.message();
                    expect_properties(row.name, request, outcome, context);
                }
            }
        }
    }
}

TEST(CommandTable, TwoOutputsAreRefusedClearly) {
    for (const commands::Row& row : commands::rows()) {
        for (const commands::Form& form : row.forms) {
            commands::FixedSource source;
            fake::Request request;
            request.arguments = form.arguments(source);
            request.outputs = 2;
            const fake::Outcome outcome = commands::host().call(row.name, request);
            EXPECT_TRUE(outcome.refused()) << narrow(row.name) << ", " << form.label;
            expect_properties(row.name, request, outcome, form.label);
        }
    }
}

}  // namespace
