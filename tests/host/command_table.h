// Every command of both gateways as the tests and the fuzz target see it: the names each gateway
// binds (read at build time from the loader's list, so a new command is found without a word),
// and one row per command with its argument forms, the size of its result and the refusals whose
// message does not begin with its name. The properties every call must have are checked here
// too, so that the tests over the stand-in host and the fuzz target check the same.
//
// A new command is covered by one row in kRows (command_table.cpp): its name, a function per
// argument form that builds valid arguments from a Source, and its size rule.
#ifndef ZRL_TEST_COMMAND_TABLE_H
#define ZRL_TEST_COMMAND_TABLE_H

#include <string>
#include <vector>

#include "fake_host.h"

namespace commands {

using fake::Value;

// Where the values of generated arguments come from: fixed values for the tests (FixedSource),
// the fuzzer's bytes for the fuzz target. Every argument form reads through it.
class Source {
  public:
    virtual ~Source() = default;
    virtual double number() = 0;               // an element of a matrix
    virtual int size(int low, int high) = 0;   // a count or a dimension in [low, high]
    virtual int choice(int alternatives) = 0;  // 0 .. alternatives - 1; 0 is the plain one
};

// Moderate values that repeat after 61 elements, every size `preferred` (kept in range), every
// choice the first: the plain argument forms of the tests.
class FixedSource : public Source {
  public:
    explicit FixedSource(int preferred = 2) : preferred_(preferred) {}
    double number() override;
    int size(int low, int high) override;
    int choice(int) override { return 0; }

  private:
    int preferred_;
    int next_ = 0;
};

// The dimensions of a result as the command asks for them (rows, columns, pages, ...), before
// the host's normalisation (an array with no element is 0 x 0, trailing single dimensions go).
using Dims = std::vector<int>;

struct Form {
    const char* label;
    std::vector<Value> (*arguments)(Source&);  // valid arguments, from the source's values
};

struct Row {
    const wchar_t* name;
    std::vector<Form> forms;
    // The size of the result (output 1) for arguments the command accepted; -1 for a dimension
    // that only the computation tells.
    Dims (*result)(const std::vector<Value>& arguments);
    // Refusals whose message does not begin with "<name>: ".
    std::vector<std::string> other_refusals;
    // The most outputs the command gives, and the type of its first (sci_matrix: real).
    int outputs = 1;
    int result_type = sci_matrix;
    // The blocks of command memory that its plain form takes (the robots of the plain forms have
    // two links, whose records and work areas the calls keep in place).
    int memory_blocks = 0;
};

struct Gateway {
    const wchar_t* entry_name;
    fake::GatewayEntry entry;
    std::vector<std::wstring> names;  // what the loader binds through the entry
};

// The gateways and the names the loader binds through each.
const std::vector<Gateway>& gateways();
// Every name of every gateway, in the loader's order.
const std::vector<std::wstring>& all_names();
// A host with every command of both gateways bound through their entries.
const fake::Host& host();

const std::vector<Row>& rows();
// The rows of the URDF commands, which read the files of tests/urdf/fixtures (urdf_rows.cpp).
std::vector<Row> urdf_rows();
// The rows of the inverse-kinematics commands (kinematics_rows.cpp), and the robot of the closed
// form's: the six-axis arm of the bundled numbers as a hand-built description, with a base and
// tool, the identity or neither, as the source chooses.
std::vector<Row> kinematics_rows();
Value six_axis_description(Source& source);
// The row of a command, or null.
const Row* row_of(const std::wstring& name);

// What the command's own out-of-memory report and the host's say.
std::string own_out_of_memory(const std::wstring& name);
bool is_host_out_of_memory(const std::wstring& name, const std::string& message);

// The properties of every call: no fault; a refusal is one error whose message is not empty and
// begins with "<name>: " (or is one of the row's other refusals) and leaves no output; an
// accepted call gives as many outputs as asked for (one for a bare call), all real matrices (the
// further ones may be texts or booleans), the first of the size the row states. Empty when all
// hold, else what broke. Without a row only the size is not checked.
std::vector<std::string> broken_properties(const std::wstring& name, const fake::Request& request,
                                           const fake::Outcome& outcome);

// How the outcomes of two calls differ: in the status, the errors (number and text) or the
// outputs (type, dimensions, every bit of the values). Empty when they are the same.
std::vector<std::string> outcome_differences(const fake::Outcome& a, const fake::Outcome& b);

// The call again with every value read through the host's API (Request::direct_reads false):
// what differs from `outcome`, the outcome of `request` itself.
std::vector<std::string> differences_read_through_api(const std::wstring& name,
                                                      fake::Request request,
                                                      const fake::Outcome& outcome);

// Building blocks of argument forms, also for the fuzz target.
Value matrix_of(Source& source, int rows, int cols);
// Three values, as a row or a column.
Value gravity_vector(Source& source);
// A robot description as vandra reads it (items 5 to 8), of `links` links: typed list
// ["robot", name, manufacturer, comment, links, n, dh, gravity, base, tool]. The source chooses
// each link's layout (as vandra_link makes it, with values it accepts, in any of the forms that
// vandra_set takes; or the 25 values in chunks), its joint type, the convention, the shape of
// gravity, and a base and tool (turned and shifted, the identity, or none). A `physical` robot
// has links of mass and inertia that are not negative and drives of some inertia: its mass
// matrix is regular.
Value robot_description(Source& source, int links, bool physical = false);
Value link_description(Source& source, bool physical = false);
// The number of links a robot description uses (its item 6, truncated), for size rules.
int links_used(const Value& robot);

std::string narrow(const std::wstring& text);

}  // namespace commands

#endif  // ZRL_TEST_COMMAND_TABLE_H
