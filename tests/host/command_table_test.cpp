// The command table against the gateways: every command the loader binds is bound by its
// gateway's entry and has a row, and every argument form of a row is accepted with a result of
// the size the row states, also in a bare call, and the same when every value is read through the
// host's API rather than from its objects; each output the command gives can be asked for, and one
// more is refused with a clear error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_table.h"

namespace {

using commands::narrow;

// Each broken property becomes its own non-fatal failure, so one call can report several at once
// and the loops of the tests below still go on to the next form.
void expect_properties(const std::wstring& name, const fake::Request& request,
                       const fake::Outcome& outcome, const std::string& context) {
    for (const std::string& broken : commands::broken_properties(name, request, outcome)) {
        ADD_FAILURE() << narrow(name) << ", " << context << ": " << broken;
    }
}

TEST(CommandTable, EveryCommandTheLoaderListsIsBoundByItsGateway) {
    // Fatal, unlike the checks below it: with no gateway the loop would have nothing to visit and
    // the test would pass without checking a name.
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
    // The other direction: a row whose command no gateway binds fails here by name. Host::call
    // would only answer it with the fault that no such command is bound.
    for (const commands::Row& row : commands::rows()) {
        EXPECT_TRUE(commands::host().defines(row.name)) << narrow(row.name) << " is not bound";
        // The later tests loop over the forms, so a row without one would pass them without a
        // single call.
        EXPECT_FALSE(row.forms.empty()) << narrow(row.name);
    }
}

TEST(CommandTable, EveryFormIsAcceptedWithTheStatedSize) {
    for (const commands::Row& row : commands::rows()) {
        for (const commands::Form& form : row.forms) {
            for (int samples : {1, 2, 5}) {
                // With 0 outputs, the bare call, Host::call still passes one output slot, and an
                // accepted command must fill it just as it does for 1.
                for (int outputs : {0, 1}) {
                    // FixedSource steps through its values as it is read. A new one for each call
                    // keeps the arguments independent of the calls made before.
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
                    // Runs the same request a second time with direct reads turned off and
                    // compares status, errors and outputs, bit by bit, with the first outcome.
                    for (const std::string& difference :
                         commands::differences_read_through_api(row.name, request, outcome)) {
                        ADD_FAILURE() << narrow(row.name) << ", " << context
                                      << ", read through the API: " << difference;
                    }
                }
            }
        }
    }
}

// One output more than the command gives; its every output, each asked for.
TEST(CommandTable, MoreOutputsThanGivenAreRefusedClearly) {
    for (const commands::Row& row : commands::rows()) {
        for (const commands::Form& form : row.forms) {
            commands::FixedSource source;
            fake::Request request;
            request.arguments = form.arguments(source);
            for (int outputs = 2; outputs <= row.outputs; ++outputs) {
                request.outputs = outputs;
                const fake::Outcome outcome = commands::host().call(row.name, request);
                EXPECT_FALSE(outcome.refused()) << narrow(row.name) << ", " << form.label << ", "
                                                << outputs << " outputs: " << outcome.message();
                expect_properties(row.name, request, outcome, form.label);
            }
            request.outputs = row.outputs + 1;
            const fake::Outcome outcome = commands::host().call(row.name, request);
            EXPECT_TRUE(outcome.refused()) << narrow(row.name) << ", " << form.label;
            expect_properties(row.name, request, outcome, form.label);
        }
    }
}

// Descriptions that the direct reads decline, or that decoding refuses after them, decode as if
// read through the API alone: the same torques or the same refusal, word for word. The robot is
// made as the builders make it, of three links; some variants make it a hand-built one.
TEST(DirectReads, EveryDescriptionDecodesAsThroughTheApi) {
    using commands::Value;
    struct Variant {
        const char* what;
        void (*change)(Value& robot);
        bool accepted;
    };
    // Link 2 as a plain list of its 25 values (its items 2 to 15).
    static const auto hand_built_link_2 = [](Value& r) {
        Value& link = r.items[4].items[1];
        link.type = sci_list;
        link.items.resize(15);
    };
    static const Variant kVariants[] = {
        {"as built", [](Value&) {}, true},
        {"link 2 a cell: every value carried over",
         [](Value& r) {
             r.items[4].items[1] = Value::cell(1, 2, {Value::scalar(1), Value::text()});
         },
         true},
        {"link 2 a struct", [](Value& r) { r.items[4].items[1] = Value::structure(); }, true},
        {"the links an mlist", [](Value& r) { r.items[4].type = sci_mlist; }, true},
        {"link 2 a plain list", hand_built_link_2, true},
        {"link 2 a plain list with its joint limits",
         [](Value& r) { r.items[4].items[1].type = sci_list; }, false},
        {"items after item 10", [](Value& r) { r.items.push_back(Value::text(L"extra")); }, true},
        {"an empty item in a hand-built link 2",
         [](Value& r) {
             hand_built_link_2(r);
             r.items[4].items[1].items[3] = Value::empty();
         },
         true},
        {"an empty item in a builder link 2",
         [](Value& r) { r.items[4].items[1].items[3] = Value::empty(); }, false},
        {"a complex item",
         [](Value& r) { r.items[4].items[1].items[2] = Value::complex(1, 1, {1}, {1}); }, false},
        {"an item of three dimensions",
         [](Value& r) {
             r.items[4].items[1].items[2] = Value::array({1, 1, 2}, {1, 2});
         },
         false},
        {"an undefined item",
         [](Value& r) { r.items[4].items[1].items[2] = Value::undefined_item(); }, false},
        {"an integer item",
         [](Value& r) {
             r.items[4].items[1].items[2] = Value::integer_matrix(sci_int32, 1, 1, {1});
         },
         false},
        {"a link of too many values",
         [](Value& r) {
             hand_built_link_2(r);
             r.items[4].items[1].items[2] = Value::matrix(1, 30, std::vector<double>(30));
         },
         false},
        {"an undefined link", [](Value& r) { r.items[4].items[1] = Value::undefined_item(); },
         false},
        {"a link that is a matrix", [](Value& r) { r.items[4].items[1] = Value::scalar(1); },
         false},
        {"more links used than described", [](Value& r) { r.items[5] = Value::scalar(9); }, false},
        {"convention 2", [](Value& r) { r.items[6] = Value::scalar(2); }, false},
        {"gravity of two values",
         [](Value& r) {
             r.items[7] = Value::row({0, 0});
         },
         false},
        {"seven items", [](Value& r) { r.items.resize(7); }, false},
        {"an mlist description", [](Value& r) { r.type = sci_mlist; }, false},
        // Hand edits of a builder-made robot: the forms vandra_set takes are read as it stores
        // them, the others refused with its messages.
        {"the joint as a word",
         [](Value& r) { r.items[4].items[1].items[5] = Value::text(L"REVOLUTE"); }, true},
        {"I as three principal values",
         [](Value& r) {
             r.items[4].items[1].items[10] = Value::column({1, 2, 3});
         },
         true},
        {"n as a complex number without imaginary part",
         [](Value& r) { r.items[5] = Value::complex(1, 1, {3}, {0}); }, true},
        {"a negative mass", [](Value& r) { r.items[4].items[1].items[8] = Value::scalar(-3); },
         false},
        {"the joint as a boolean",
         [](Value& r) { r.items[4].items[1].items[5] = Value::boolean_matrix(1, 1, {1}); }, false},
        {"a field renamed", [](Value& r) { r.items[4].items[1].items[0].texts[8] = L"mass"; },
         false},
        {"dh as a word", [](Value& r) { r.items[6] = Value::text(L"modified"); }, false},
        {"a tool that is no rotation", [](Value& r) { r.items[9].real[0] = 2; }, false},
    };
    for (const Variant& variant : kVariants) {
        commands::FixedSource source;
        Value robot = commands::robot_description(source, 3);
        variant.change(robot);
        fake::Request request;
        request.arguments = {robot, Value::matrix(2, 9, std::vector<double>(18, 0.25))};
        const fake::Outcome outcome = commands::host().call(L"vandra", request);
        EXPECT_EQ(!outcome.refused(), variant.accepted)
            << variant.what << ": " << outcome.message();
        expect_properties(L"vandra", request, outcome, variant.what);
        for (const std::string& difference :
             commands::differences_read_through_api(L"vandra", request, outcome)) {
            ADD_FAILURE() << variant.what << ", read through the API: " << difference;
        }
    }
}

}  // namespace
