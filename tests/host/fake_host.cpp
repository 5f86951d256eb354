// The host operations that the gateways use, over fake::Value trees; see fake_host.h.
#include "fake_host.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "command_memory.h"
#include "host_objects.h"
#include "scilabexception.hxx"

namespace fake {

// ---- Values
// --------------------------------------------------------------------------------------

namespace {

// The host keeps an array with no elements as 0 x 0, whatever the dimensions asked for.
std::vector<int> normalised(std::vector<int> dims) {
    // A single zero empties the whole array, so {3, 0, 2} becomes {0, 0}. Testing for it first
    // means the loop below sees only non-zero dimensions.
    for (int d : dims) {
        if (d == 0) {
            return {0, 0};
        }
    }
    // {2, 3, 1, 1} becomes {2, 3} and {2, 1, 1} becomes {2, 1}: at least two dimensions stay. {1,
    // 1, 2} keeps its three, because the last one is not 1.
    while (dims.size() > 2 && dims.back() == 1) {
        dims.pop_back();  // trailing single dimensions are dropped as well
    }
    return dims;
}

Value typed(int type, std::vector<int> dims) {
    Value value;
    value.type = type;
    value.dims = normalised(std::move(dims));
    return value;
}

}  // namespace

// Multiplied in 64 bits, so two int dimensions cannot overflow it: 4 x 2147483647 gives
// 8589934588. With no dimensions, as for a list, the product is 1, so callers that ask about
// arrays test the type first.
long long Value::element_count() const {
    long long count = 1;
    for (int d : dims) {
        count *= d;
    }
    return count;
}

// ---- Values that claim more than they hold
// --------------------------------------------------------

// A claimed matrix keeps its held elements at the end of readable pages, right before a guard of
// unreadable ones that spans the rest of the claimed size: the first read past the held data
// faults. The fault handler records it and makes the guard readable (zeros), so that the command
// runs on and the call reports the fault. A claimed list keeps the item count it claims.
struct Claim {
    void* base = nullptr;  // the mapping, of `mapped` bytes
    std::size_t mapped = 0;
    // The first held element. It lies so that the last one ends exactly where guard begins; when
    // nothing is held, data equals guard.
    double* data = nullptr;
    char* guard = nullptr;
    std::size_t guard_bytes = 0;
    int items = -1;  // a list's claimed item count

    Claim() = default;
    // The destructor unmaps the pages, so there must be one Claim per mapping. Copies of a Value
    // share it instead, and the pages go when the last copy does.
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    ~Claim();
};

namespace {

// The guards the fault handler knows; a handler may only read plain memory.
constexpr int kMaxGuards = 1024;
// A slot is free while begin is null. Both fields are volatile because the handler can read them
// at a point the compiler does not see.
struct Guard {
    char* volatile begin;
    volatile std::size_t bytes;
};
Guard guards[kMaxGuards];
// Set by the handler, cleared by Host::call before each command and turned into a fault by
// conclude afterwards.
volatile sig_atomic_t read_past_claim = 0;
struct sigaction previous_segv_action;

// Finds the guard that holds the faulting address, opens it and returns, which makes the processor
// repeat the read. Apart from system calls it uses just the guard table and one flag, since
// allocating or locking is not allowed in a signal handler.
void on_segv(int, siginfo_t* info, void*) {
    char* at = static_cast<char*>(info->si_addr);
    for (Guard& guard : guards) {
        char* begin = guard.begin;
        if (begin != nullptr && at >= begin && at < begin + guard.bytes) {
            // Opens the whole guard at once, so the first read past the end faults and later ones
            // in the same call do not. arm closes it again before the next call.
            mprotect(begin, guard.bytes, PROT_READ);
            read_past_claim = 1;
            return;  // the read is made again, and gives zero
        }
    }
    // Not a claimed value's: the previous handler (the sanitizer's, or the default) takes the
    // fault when the instruction is made again.
    sigaction(SIGSEGV, &previous_segv_action, nullptr);
}

// The static initialiser runs once however many matrices are claimed. Registering a second time
// would save on_segv as its own previous handler, and a fault outside the guards would then be
// handed back to on_segv endlessly.
void install_fault_handler() {
    static const bool installed = [] {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_sigaction = on_segv;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGSEGV, &action, &previous_segv_action) == 0;
    }();
    if (!installed) {
        std::fprintf(stderr, "fake host: cannot install the fault handler of claimed values\n");
        std::abort();
    }
}

void add_guard(char* begin, std::size_t bytes) {
    for (Guard& guard : guards) {
        if (guard.begin == nullptr) {
            // The size goes in before begin, because begin is what marks the slot as taken: in the
            // other order a fault in between could pair the new address with an old size.
            guard.bytes = bytes;
            guard.begin = begin;
            return;
        }
    }
    std::fprintf(stderr, "fake host: more than %d claimed values at once\n", kMaxGuards);
    std::abort();
}

void remove_guard(char* begin) {
    for (Guard& guard : guards) {
        if (guard.begin == begin) {
            guard.begin = nullptr;
        }
    }
}

std::size_t page_size() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// With pages of 4096 bytes, 0 stays 0, 1 and 4096 give 4096, and 4097 gives 8192.
std::size_t round_to_pages(std::size_t bytes) {
    const std::size_t page = page_size();
    return (bytes + page - 1) / page * page;
}

// The stand-in reserves address space for the whole claim: enough for every test of the host's
// limits (4 x (2^31 - 1) doubles are 64 GiB).
constexpr std::size_t kMaxClaimBytes = std::size_t{1} << 40;

// Makes the guard of every claimed value unreadable again, before a call.
void arm(const Claim& claim) {
    if (claim.guard_bytes != 0) {
        // The handler leaves a guard readable after the first fault. Without closing it here, a
        // second call with the same value could read past the end unnoticed.
        mprotect(claim.guard, claim.guard_bytes, PROT_NONE);
    }
}

}  // namespace

Claim::~Claim() {
    if (base != nullptr) {
        // The guard leaves the table before the pages go: the system may give the same addresses
        // to a later mapping, and a fault there must not be taken for a claimed value's.
        remove_guard(guard);
        munmap(base, mapped);
    }
}

// Example with pages of 4096 bytes: 100 x 100 claimed, 3 elements held. held_bytes is 24 and
// readable 4096; the other 79976 bytes round up to 81920, and one more page makes a guard of
// 86016. data lies at base + 4072, so a fourth element would start at the first byte of the guard.
Value Value::claimed_matrix(int rows, int cols, std::vector<double> held) {
    if (rows < 0 || cols < 0) {
        std::fprintf(stderr, "fake host: a claimed matrix has a negative dimension\n");
        std::abort();
    }
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // The limit is divided rather than count multiplied, so the test itself cannot overflow.
    // Holding more than the claim must be refused too, or the subtraction that sizes the guard
    // would wrap.
    if (count > kMaxClaimBytes / sizeof(double) || held.size() > count) {
        std::fprintf(stderr, "fake host: a claimed matrix of %zu elements holding %zu\n", count,
                     held.size());
        std::abort();
    }
    install_fault_handler();
    auto claim = std::make_shared<Claim>();
    const std::size_t held_bytes = held.size() * sizeof(double);
    const std::size_t readable = round_to_pages(held_bytes);
    // The extra page gives a guard even to a matrix that holds every element it claims, so reading
    // one past its end faults as well.
    const std::size_t guard = round_to_pages(count * sizeof(double) - held_bytes) + page_size();
    claim->mapped = readable + guard;
    // Reserves addresses only: no access and no swap reserved, so a claim of many gigabytes costs
    // little more than the pages of its held elements.
    claim->base =
        mmap(nullptr, claim->mapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (claim->base == MAP_FAILED) {
        std::fprintf(stderr, "fake host: no address space for a claimed matrix\n");
        std::abort();
    }
    char* base = static_cast<char*>(claim->base);
    if (readable != 0) {
        mprotect(base, readable, PROT_READ | PROT_WRITE);
    }
    // base is page-aligned and held_bytes a multiple of the size of a double, so the address is
    // aligned for doubles although it is counted back from the guard.
    claim->data = reinterpret_cast<double*>(base + readable - held_bytes);
    if (held_bytes != 0) {
        std::memcpy(claim->data, held.data(), held_bytes);
    }
    claim->guard = base + readable;
    claim->guard_bytes = guard;
    add_guard(claim->guard, claim->guard_bytes);
    Value value;
    value.type = sci_matrix;
    // Kept as given, not normalised, so a claimed 0 x 5 stays 0 x 5. The elements are found
    // through the claim; real stays empty.
    value.dims = {rows, cols};
    value.claim = std::move(claim);
    return value;
}

Value Value::claimed_list(int count, std::vector<Value> held) {
    Value value = list(std::move(held));
    if (count < static_cast<int>(value.items.size())) {
        std::fprintf(stderr, "fake host: a claimed list holds more items than it claims\n");
        std::abort();
    }
    // A Claim without a mapping: it only carries the count. With 5 claimed and 2 held, item_count
    // gives 5, and asking for the third item is recorded as a fault.
    value.claim = std::make_shared<Claim>();
    value.claim->items = count;
    return value;
}

Value Value::matrix(int rows, int cols, std::vector<double> data) {
    return array({rows, cols}, std::move(data));
}

// data needs one value for each element that dims counts, since the vector is handed to commands
// as it is, without a comparison of the two.
Value Value::array(std::vector<int> dims, std::vector<double> data) {
    Value value = typed(sci_matrix, std::move(dims));
    value.real = std::move(data);
    return value;
}

// scilab_isComplex goes by whether imag holds anything, so a complex value without elements counts
// as real.
Value Value::complex(int rows, int cols, std::vector<double> re, std::vector<double> im) {
    Value value = matrix(rows, cols, std::move(re));
    value.imag = std::move(im);
    return value;
}

Value Value::row(std::vector<double> data) {
    // The size is taken before the move: inside one call the order of the two would not be fixed,
    // and a vector already moved from could report 0.
    const int count = static_cast<int>(data.size());
    return matrix(1, count, std::move(data));
}

Value Value::column(std::vector<double> data) {
    const int count = static_cast<int>(data.size());
    return matrix(count, 1, std::move(data));
}

Value Value::scalar(double value) {
    return matrix(1, 1, {value});
}

Value Value::empty() {
    return matrix(0, 0, {});
}

Value Value::text(std::wstring text) {
    return texts_matrix(1, 1, {std::move(text)});
}

Value Value::texts_matrix(int rows, int cols, std::vector<std::wstring> texts) {
    return text_array({rows, cols}, std::move(texts));
}

Value Value::text_array(std::vector<int> dims, std::vector<std::wstring> texts) {
    Value value = typed(sci_strings, std::move(dims));
    value.texts = std::move(texts);
    return value;
}

Value Value::boolean_matrix(int rows, int cols, std::vector<int> values) {
    Value value = typed(sci_boolean, {rows, cols});
    value.booleans = std::move(values);
    return value;
}

Value Value::integer_matrix(int precision, int rows, int cols, std::vector<long long> values) {
    Value value = typed(sci_ints, {rows, cols});
    value.precision = precision;
    value.integers = std::move(values);
    return value;
}

Value Value::list(std::vector<Value> items) {
    Value value;
    value.type = sci_list;
    value.dims = {};
    value.items = std::move(items);
    return value;
}

// The text comes first, so the fields start at the second item: two fields give a list of three
// items.
Value Value::tlist(std::vector<Value> fields) {
    Value value = list({});
    value.type = sci_tlist;
    value.items.push_back(text(L"names"));
    for (Value& field : fields) {
        value.items.push_back(std::move(field));
    }
    return value;
}

Value Value::mlist(std::vector<Value> fields) {
    Value value = tlist(std::move(fields));
    value.type = sci_mlist;
    return value;
}

Value Value::cell(int rows, int cols, std::vector<Value> elements) {
    Value value = typed(sci_cell, {rows, cols});
    value.items = std::move(elements);
    return value;
}

Value Value::structure() {
    return typed(sci_struct, {1, 1});
}

Value Value::undefined_item() {
    Value value;
    value.type = 0;
    value.dims = {};
    value.undefined = true;
    return value;
}

Value Value::of_type(int type) {
    return typed(type, {1, 1});
}

// ---- One call
// ------------------------------------------------------------------------------------

namespace {

bool is_array(int type) {
    switch (type) {
        case sci_matrix:
        case sci_poly:
        case sci_boolean:
        case sci_ints:
        case sci_handles:
        case sci_strings:
        case sci_struct:
        case sci_cell:
            return true;
        default:
            return false;
    }
}

bool is_list(int type) {
    return type == sci_list || type == sci_tlist || type == sci_mlist;
}

// The element count as the host keeps it, in a 32-bit int: a claimed size beyond it wraps.
int host_count(const Value& value) {
    // 4 x 2147483647 elements come out as -4 and 65536 x 65536 as 0, so a command that relies on
    // this count alone can be misled by a claimed matrix.
    return static_cast<int>(static_cast<std::uint32_t>(value.element_count()));
}

// The item count of a list, claimed or held.
int item_count(const Value& list) {
    return list.claim != nullptr ? list.claim->items : static_cast<int>(list.items.size());
}

bool is_sparse(int type) {
    return type == sci_sparse || type == sci_boolean_sparse;
}

// Everything the host knows while a command runs.
struct CallState {
    std::string name;
    std::vector<Value> arguments;  // never resized while the command runs
    std::vector<std::pair<std::wstring, Value>> named;
    // Holds addresses, which is why the vectors of arguments and items must not grow while a
    // command runs.
    std::unordered_set<const Value*> known;  // every value handed out or created
    // Each value has its own heap block, so the pointers a command holds stay valid while the
    // vector grows.
    std::vector<std::unique_ptr<Value>> created;
    std::vector<Error> errors;
    std::vector<std::string> faults;
    int host_allocations = 0;
    int command_allocations = 0;
    // Numbers both kinds in one sequence: a created value followed by a block of command memory
    // are 1 and 2 here, but each is 1 in its own counter.
    int allocations = 0;
    bool host_allocation_failed = false;
    bool command_allocation_failed = false;
    std::vector<std::vector<int>> host_requests;
    std::vector<std::size_t> command_requests;
    // These three numbers count from 1, and each counter is raised before the comparison, so 0
    // makes nothing fail.
    int fail_host_allocation = 0;
    int fail_command_allocation = 0;
    int fail_allocation = 0;
    bool direct_reads = true;
    // A limit on each single request, not on their sum.
    std::size_t host_memory = 0;
    std::size_t command_memory = 0;
    std::unordered_set<void*> command_blocks;  // taken and not yet released

    // Only records, so that the command runs on and one call can report several faults.
    void fault(const std::string& what) { faults.push_back(what); }
};

CallState* running = nullptr;  // Scierror and the command memory have no call context
Host* loading = nullptr;
std::string console_text;
int format_width = 10;
bool format_exponent = false;

// The addresses of a matrix of strings' elements, valid while the value lives unchanged.
wchar_t** text_data_of(const Value& value) {
    value.text_data.clear();
    for (const std::wstring& text : value.texts) {
        value.text_data.push_back(const_cast<wchar_t*>(text.c_str()));
    }
    return value.text_data.data();
}

// Walks the whole tree, because scilab_getListItem hands out the address of a nested item and that
// has to be known as well. Guards are closed on the way.
void know(CallState& state, const Value& value) {
    state.known.insert(&value);
    if (value.claim != nullptr) {
        arm(*value.claim);
    }
    for (const Value& item : value.items) {
        know(state, item);
    }
}

CallState& state_of(scilabEnv env) {
    if (running == nullptr) {
        std::fprintf(stderr, "fake host: an API function was called outside any command\n");
        std::abort();
    }
    // The environment handed to a command is the address of its CallState. A wrong one is
    // recorded, and the function goes on with the running state.
    if (env != static_cast<scilabEnv>(running)) {
        running->fault("an API function was called with an environment of no call");
    }
    return *running;
}

// The value behind `var`, or null. A pointer the host never handed out is a fault: the real
// host would read whatever lies there.
Value* value_of(scilabEnv env, scilabVar var, const char* function) {
    CallState& state = state_of(env);
    if (var == nullptr) {
        return nullptr;
    }
    Value* value = reinterpret_cast<Value*>(var);
    // The address is looked up before it is used, so a stray pointer is reported without being
    // read.
    if (state.known.count(value) == 0) {
        state.fault(std::string(function) + " on a value the host never handed out");
        return nullptr;
    }
    return value;
}

// The value behind `var`, which must be of the kind the unchecked entry point assumes: the real
// one reads the value's fields without looking.
Value* expected(scilabEnv env, scilabVar var, const char* function, bool (*kind)(const Value&),
                const char* kind_name) {
    Value* value = value_of(env, var, function);
    // Null is a fault here, unlike in value_of. A pointer that was not handed out leaves two
    // faults, one from value_of and this one.
    if (value == nullptr || !kind(*value)) {
        state_of(env).fault(std::string(function) + " on a value that is not " + kind_name);
        return nullptr;
    }
    return value;
}

bool is_double(const Value& v) {
    return v.type == sci_matrix;
}
bool is_text(const Value& v) {
    return v.type == sci_strings && !v.texts.empty();
}
bool is_boolean(const Value& v) {
    return v.type == sci_boolean;
}
bool is_integer(const Value& v) {
    return v.type == sci_ints;
}
bool is_list_value(const Value& v) {
    return is_list(v.type);
}

// Handles are plain addresses of values, and value_of turns them back. Null stays null, which
// list_item relies on.
scilabVar var_of(const Value* value) {
    return reinterpret_cast<scilabVar>(const_cast<Value*>(value));
}

// The size text of the host's allocation message, with the host's own arithmetic (which takes
// the logarithm's integer part before it divides, and truncates the text to 8 characters).
std::string byte_count_text(std::size_t bytes) {
    char text[9];
    const double unit = 1024.;
    if (bytes < unit) {
        std::snprintf(text, sizeof text, "%zu B", bytes);
        return text;
    }
    // For 1048576 bytes the logarithm is 13.86, cut to 13; divided by 6.93 that gives 1, not 2, so
    // the text would be "1024.0 kB" and is cut to "1024.0 k".
    const int exp = static_cast<int>(static_cast<int>(std::log(bytes)) / std::log(unit));
    // From 1024 bytes to e^7 (1096) the exponent is 0, and the host takes the byte before its
    // unit letters, from its stack: shown here as '?'.
    const char letter = exp >= 1 ? "kMGTPE"[exp - 1] : '?';
    std::snprintf(text, sizeof text, "%.1f %cB", bytes / std::pow(unit, exp), letter);
    return text;
}

// Counts a value the command asks the host to create, of `bytes` bytes of data; the n-th one
// fails as the host's allocation fails, with its exception, as does one the host cannot hold.
void charge(scilabEnv env, std::size_t bytes, bool beyond_host_count = false) {
    CallState& state = state_of(env);
    ++state.host_allocations;
    ++state.allocations;
    if (state.host_allocations == state.fail_host_allocation ||
        state.allocations == state.fail_allocation || bytes > state.host_memory ||
        beyond_host_count) {
        state.host_allocation_failed = true;
        char message[128];
        std::snprintf(message, sizeof message, "Can not allocate %s memory.\n",
                      byte_count_text(bytes).c_str());
        std::wstring wide;
        for (const char* c = message; *c != '\0'; ++c) {
            wide.push_back(static_cast<wchar_t>(*c));
        }
        // Leaves through the creating function before keep is reached, so no value is made.
        // Nothing here catches it: the command has to, and then report an error of its own.
        throw ast::InternalError(wide);
    }
}

// A value the command has created.
Value* keep(scilabEnv env, Value value) {
    CallState& state = state_of(env);
    state.created.push_back(std::make_unique<Value>(std::move(value)));
    Value* made = state.created.back().get();
    // Registering it lets the command pass the new value back to the API, for example to get the
    // array it fills.
    know(state, *made);
    return made;
}

// Looks only at values made through keep, so handing an argument back as an output is a fault.
bool was_created(const CallState& state, const Value* value) {
    for (const auto& made : state.created) {
        if (made.get() == value) {
            return true;
        }
    }
    return false;
}

// What the real host does and expects once a command has returned.
void conclude(CallState& state, int status, int nout, scilabVar* out, int slots, Outcome& outcome) {
    if (status != 0 && state.errors.empty()) {
        state.fault("refused without reporting an error: the host would raise nothing");
    }
    if (status == 0 && !state.errors.empty()) {
        state.fault("reported an error but returned success");
    }
    if (state.errors.size() > 1) {
        state.fault("reported more than one error: the host shows only the last");
    }
    std::unordered_set<const Value*> handed;
    for (int k = 0; k < slots; ++k) {
        const Value* value = reinterpret_cast<const Value*>(out[k]);
        if (value == nullptr) {
            if (status == 0 && k > 0) {
                state.fault("output " + std::to_string(k + 1) + " missing: the host would crash");
            }
            continue;
        }
        if (!was_created(state, value)) {
            state.fault("output " + std::to_string(k + 1) + " is no value the command created");
            continue;
        }
        // Put in the set whatever the status, so a value left in a slot by a refused call does not
        // count as kept.
        handed.insert(value);
        if (status == 0) {
            // A copy, since the created values end with the CallState.
            outcome.outputs.push_back(*value);  // else the host releases it
        }
    }
    // Added after the checks on errors above, so it does not count as the command's own. A bare
    // call without a result passes: nout is 0 there.
    if (status == 0 && out[0] == nullptr && nout >= 1) {
        state.errors.push_back(
            {999, state.name + ": Wrong number of output argument(s): 0 expected."});
    }
    for (const auto& made : state.created) {
        if (handed.count(made.get()) == 0) {
            state.fault("created a value it does not return: the host would keep it");
        }
    }
    if (!state.command_blocks.empty()) {
        state.fault("command memory not released");
    }
    if (read_past_claim != 0) {
        state.fault("read past the elements of a value that only claims its size");
    }
}

}  // namespace

// Reached through addCFunction while a gateway's entry runs, and stores into the host that load
// has set. Binding a name again replaces the function.
void register_command(const wchar_t* name, GW_C_FUNC function) {
    if (loading == nullptr) {
        std::fprintf(stderr, "fake host: addCFunction outside a gateway's entry\n");
        std::abort();
    }
    loading->commands_[name] = function;
}

void Host::load(GatewayEntry entry, const std::vector<std::wstring>& names) {
    // entry has no parameter for the host, so the registration finds it here; the pointer is
    // cleared again to catch calls made outside an entry.
    loading = this;
    for (const std::wstring& name : names) {
        std::wstring copy = name;  // the host's string is released after the call
        entry(&copy[0]);
    }
    loading = nullptr;
}

Outcome Host::call(const std::wstring& name, std::vector<Value> arguments, int outputs) const {
    Request request;
    request.arguments = std::move(arguments);
    request.outputs = outputs;
    return call(name, request);
}

Outcome Host::call(const std::wstring& name, const Request& request) const {
    Outcome outcome;
    const auto command = commands_.find(name);
    if (command == commands_.end()) {
        outcome.faults.push_back("no command of that name is bound");
        return outcome;
    }
    CallState state;
    state.name.assign(name.begin(), name.end());
    // The command works on copies, so the same request can be used for a second call. Claimed
    // pages are the exception: the copies share them.
    state.arguments = request.arguments;
    state.named = request.named;
    state.fail_host_allocation = request.fail_host_allocation;
    state.fail_command_allocation = request.fail_command_allocation;
    state.fail_allocation = request.fail_allocation;
    state.direct_reads = request.direct_reads;
    state.host_memory = request.host_memory;
    state.command_memory = request.command_memory;
    read_past_claim = 0;
    std::vector<scilabVar> in;
    // By reference: the addresses handed out must be those of the elements in state, not of a loop
    // copy.
    for (const Value& argument : state.arguments) {
        know(state, argument);
        in.push_back(var_of(&argument));
    }
    for (const auto& named : state.named) {
        know(state, named.second);
    }
    // 0 and 1 outputs give one slot, 3 give three: a bare call can still deliver its result.
    const int slots = request.outputs > 1 ? request.outputs : 1;
    std::vector<scilabVar> out(static_cast<std::size_t>(slots), nullptr);

    // Set just around the command. Scierror aborts outside it, and command memory taken then is
    // not counted.
    running = &state;
    const int status =
        command->second(static_cast<scilabEnv>(&state), static_cast<int>(in.size()), in.data(),
                        static_cast<int>(state.named.size()),
                        reinterpret_cast<scilabOpt>(&state.named), request.outputs, out.data());
    running = nullptr;

    outcome.status = status;
    // Must come before the copies below, because it adds to the errors and faults of the state.
    conclude(state, status, request.outputs, out.data(), slots, outcome);
    outcome.errors = state.errors;
    outcome.faults = state.faults;
    outcome.host_allocations = state.host_allocations;
    outcome.command_allocations = state.command_allocations;
    outcome.allocations = state.allocations;
    outcome.host_allocation_failed = state.host_allocation_failed;
    outcome.command_allocation_failed = state.command_allocation_failed;
    outcome.host_requests = state.host_requests;
    outcome.command_requests = state.command_requests;
    return outcome;
}

const std::string& console() {
    return console_text;
}

void clear_console() {
    console_text.clear();
}

void set_number_format(int width, bool exponent) {
    format_width = width;
    format_exponent = exponent;
}

}  // namespace fake

// ---- The host's functions
// ------------------------------------------------------------------------

using fake::Value;

void addCFunction(const wchar_t* name, GW_C_FUNC function, const wchar_t* /*module*/) {
    fake::register_command(name, function);
}

int Scierror(int number, const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    // Cuts the text at 4095 characters but returns the full length, which is what Scierror gives
    // back.
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = text;
    while (!message.empty() && message.back() == '\n') {
        message.pop_back();  // as lasterror shows it
    }
    if (fake::running == nullptr) {
        std::fprintf(stderr, "fake host: Scierror outside any command: %s\n", text);
        std::abort();
    }
    // Reporting does not end the command. It still has to return a non-zero status, which conclude
    // checks.
    fake::running->errors.push_back({number, message});
    return length;
}

// The host's record of the last error, which its exceptions set; the stand-in keeps errors in
// the outcome instead.
void setLastError(int, const wchar_t*, int, const wchar_t*) {}

namespace {

void print_to_console(const char* format, va_list args) {
    char text[4096];
    std::vsnprintf(text, sizeof text, format, args);
    fake::console_text += text;
}

}  // namespace

// Exported, so that libVandra, loaded by the test program, finds them too.
extern "C" __attribute__((visibility("default"))) void sciprint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    print_to_console(format, args);
    va_end(args);
}

// Warnings are shown, as in a new Scilab session.
extern "C" int getWarningMode(void) {
    return 1;
}

// The display format: mode 0 is format("e"), 1 format("v").
extern "C" int getFormatSize(void) {
    return fake::format_width;
}

extern "C" int getFormatMode(void) {
    return fake::format_exponent ? 0 : 1;
}

extern "C" __attribute__((visibility("default"))) int mexPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    print_to_console(format, args);
    va_end(args);
    return 0;
}

// ---- Command memory
// ------------------------------------------------------------------------------

void* zrl::command_allocate(std::size_t bytes) noexcept {
    fake::CallState* state = fake::running;
    if (state != nullptr) {
        ++state->command_allocations;
        ++state->allocations;
        state->command_requests.push_back(bytes);
        if (state->command_allocations == state->fail_command_allocation ||
            state->allocations == state->fail_allocation || bytes > state->command_memory) {
            state->command_allocation_failed = true;
            return nullptr;
        }
    }
    void* block = std::malloc(bytes);
    if (state != nullptr && block != nullptr) {
        // conclude reports a fault if anything is still in this set when the command returns.
        state->command_blocks.insert(block);
    }
    return block;
}

void zrl::command_release(void* block) noexcept {
    if (fake::running != nullptr && block != nullptr &&
        fake::running->command_blocks.erase(block) == 0) {
        fake::running->fault("command memory released that was not taken in this call");
    }
    std::free(block);
}

// ---- The scilab_* API: types and dimensions
// ------------------------------------------------------

using fake::expected;
using fake::value_of;

int scilab_getType(scilabEnv env, scilabVar var) {
    const Value* value = value_of(env, var, "getType");
    // Null, stray and undefined values give 0, so the type checks below that call this function
    // answer no to them.
    return value == nullptr || value->undefined ? 0 : value->type;
}

int scilab_isDouble(scilabEnv env, scilabVar var) {
    return scilab_getType(env, var) == sci_matrix;
}

int scilab_isString(scilabEnv env, scilabVar var) {
    return scilab_getType(env, var) == sci_strings;
}

int scilab_isBoolean(scilabEnv env, scilabVar var) {
    return scilab_getType(env, var) == sci_boolean;
}

int scilab_isInt(scilabEnv env, scilabVar var) {
    return scilab_getType(env, var) == sci_ints;
}

int scilab_isList(scilabEnv env, scilabVar var) {
    return fake::is_list(scilab_getType(env, var));
}

int scilab_isTList(scilabEnv env, scilabVar var) {
    return scilab_getType(env, var) == sci_tlist;
}

int scilab_isMList(scilabEnv env, scilabVar var) {
    return scilab_getType(env, var) == sci_mlist;
}

int scilab_isCell(scilabEnv env, scilabVar var) {
    return scilab_getType(env, var) == sci_cell;
}

int scilab_isComplex(scilabEnv env, scilabVar var) {
    const Value* value = value_of(env, var, "isComplex");
    return value != nullptr && value->type == sci_matrix && !value->imag.empty();
}

// The number of dimensions: an array's; 1 for a list, 2 for a sparse matrix, else 0.
int scilab_getDim(scilabEnv env, scilabVar var) {
    const Value* value = value_of(env, var, "getDim");
    if (value == nullptr || value->undefined) {
        return 0;
    }
    if (fake::is_array(value->type)) {
        return static_cast<int>(value->dims.size());
    }
    return fake::is_list(value->type) ? 1 : fake::is_sparse(value->type) ? 2 : 0;
}

// As the host's: the dimensions of an array and their number; 1 for a list, with dims not set.
int scilab_getDimArray(scilabEnv env, scilabVar var, int** dims) {
    Value* value = value_of(env, var, "getDimArray");
    if (value == nullptr || value->undefined) {
        return 0;
    }
    // The pointer leads into the value itself, so it holds as long as the value does. For a list
    // or a null value, dims keeps what the caller had.
    if (fake::is_array(value->type)) {
        *dims = value->dims.data();
        return static_cast<int>(value->dims.size());
    }
    return fake::is_list(value->type) ? 1 : 0;
}

// As the host's: rows and columns of a two-dimensional array (or sparse matrix) and its element
// count; 1 with both zero for anything else.
int scilab_getDim2d(scilabEnv env, scilabVar var, int* row, int* col) {
    *row = 0;
    *col = 0;
    const Value* value = value_of(env, var, "getDim2d");
    if (value == nullptr) {
        return 0;
    }
    // A 1 x 1 x 2 array is not flat: it gives 1 with both dimensions zero, so the returned count
    // cannot be taken without looking at them.
    const bool flat =
        (fake::is_array(value->type) && value->dims.size() == 2) || fake::is_sparse(value->type);
    if (!flat || value->undefined) {
        return 1;
    }
    *row = value->rows();
    *col = value->cols();
    return fake::host_count(*value);
}

int scilab_getSize(scilabEnv env, scilabVar var) {
    const Value* value = value_of(env, var, "getSize");
    if (value == nullptr || value->undefined) {
        return 0;
    }
    if (fake::is_list(value->type)) {
        return fake::item_count(*value);
    }
    if (fake::is_array(value->type) || fake::is_sparse(value->type)) {
        return fake::host_count(*value);
    }
    return 0;
}

int scilab_isEmpty(scilabEnv env, scilabVar var) {
    const Value* value = value_of(env, var, "isEmpty");
    // Uses the exact count, not the wrapped one: a claimed 65536 x 65536 matrix is not empty
    // although scilab_getSize gives 0 for it.
    return value != nullptr && fake::is_array(value->type) && value->element_count() == 0;
}

int scilab_isScalar(scilabEnv env, scilabVar var) {
    const Value* value = value_of(env, var, "isScalar");
    return value != nullptr && fake::is_array(value->type) && value->element_count() == 1;
}

int scilab_isHypermat(scilabEnv env, scilabVar var) {
    const Value* value = value_of(env, var, "isHypermat");
    return value != nullptr && fake::is_array(value->type) && value->dims.size() > 2;
}

// ---- The scilab_* API: data
// ----------------------------------------------------------------------

namespace {

double* data_or_null(std::vector<double>& data) {
    return data.empty() ? nullptr : data.data();
}

double* real_of(Value& value) {
    return value.claim != nullptr ? value.claim->data : data_or_null(value.real);
}

}  // namespace

scilabStatus scilab_getDoubleArray(scilabEnv env, scilabVar var, double** real) {
    // A matrix built as empty gives success with a null pointer. Another type gives a null
    // pointer, the error status and a fault.
    Value* value = expected(env, var, "getDoubleArray", fake::is_double, "a matrix of doubles");
    *real = value != nullptr ? real_of(*value) : nullptr;
    return value != nullptr ? STATUS_OK : STATUS_ERROR;
}

scilabStatus scilab_getDoubleComplexArray(scilabEnv env, scilabVar var, double** real,
                                          double** img) {
    Value* value =
        expected(env, var, "getDoubleComplexArray", fake::is_double, "a matrix of doubles");
    *real = value != nullptr ? real_of(*value) : nullptr;
    *img = value != nullptr ? data_or_null(value->imag) : nullptr;
    return value != nullptr ? STATUS_OK : STATUS_ERROR;
}

scilabStatus scilab_getDouble(scilabEnv env, scilabVar var, double* real) {
    Value* value = expected(env, var, "getDouble", fake::is_double, "a matrix of doubles");
    // An empty matrix is refused without a fault, and real is left as it was.
    if (value == nullptr || value->element_count() == 0) {
        return STATUS_ERROR;
    }
    *real = real_of(*value)[0];
    return STATUS_OK;
}

scilabStatus scilab_getString(scilabEnv env, scilabVar var, wchar_t** text) {
    Value* value = expected(env, var, "getString", fake::is_text, "a text");
    *text = value != nullptr ? &value->texts[0][0] : nullptr;
    return value != nullptr ? STATUS_OK : STATUS_ERROR;
}

scilabStatus scilab_getStringArray(scilabEnv env, scilabVar var, wchar_t*** texts) {
    Value* value = expected(env, var, "getStringArray", fake::is_text, "a text");
    *texts = value != nullptr ? fake::text_data_of(*value) : nullptr;
    return value != nullptr ? STATUS_OK : STATUS_ERROR;
}

scilabStatus scilab_getBooleanArray(scilabEnv env, scilabVar var, int** values) {
    Value* value = expected(env, var, "getBooleanArray", fake::is_boolean, "a boolean matrix");
    *values = value != nullptr && !value->booleans.empty() ? value->booleans.data() : nullptr;
    return value != nullptr ? STATUS_OK : STATUS_ERROR;
}

int scilab_getIntegerPrecision(scilabEnv env, scilabVar var) {
    Value* value = expected(env, var, "getIntegerPrecision", fake::is_integer, "an integer matrix");
    return value != nullptr ? value->precision : 0;
}

// ---- The scilab_* API: lists
// ---------------------------------------------------------------------

// Item `index`, counted from 0; null outside the list.
scilabVar scilab_getListItem(scilabEnv env, scilabVar var, int index) {
    Value* list = expected(env, var, "getListItem", fake::is_list_value, "a list");
    // A list claiming 5 items and holding 2 gives the item for index 1, null without a fault for
    // index 7, and null with a fault for index 3.
    if (list == nullptr || index < 0 || index >= fake::item_count(*list)) {
        return nullptr;
    }
    if (index >= static_cast<int>(list->items.size())) {
        fake::state_of(env).fault("getListItem past the items of a list that only claims them");
        return nullptr;
    }
    return fake::var_of(&list->items[static_cast<std::size_t>(index)]);
}

int scilab_isUndefined(scilabEnv env, scilabVar var, int index) {
    Value* list = expected(env, var, "isUndefined", fake::is_list_value, "a list");
    if (list == nullptr) {
        return 0;
    }
    // Stricter than scilab_getListItem: an index outside the list is a fault here, not just an
    // empty answer.
    if (index < 0 || index >= static_cast<int>(list->items.size())) {
        fake::state_of(env).fault(index >= 0 && index < fake::item_count(*list)
                                      ? "isUndefined past the items of a list that only claims them"
                                      : "isUndefined outside the list");
        return 0;
    }
    return list->items[static_cast<std::size_t>(index)].undefined ? 1 : 0;
}

int scilab_isDefined(scilabEnv env, scilabVar var, int index) {
    return scilab_isUndefined(env, var, index) == 0;
}

scilabVar scilab_getOptional(scilabEnv env, scilabOpt opt, const wchar_t* name) {
    fake::CallState& state = fake::state_of(env);
    if (opt != reinterpret_cast<scilabOpt>(&state.named)) {
        state.fault("getOptional with named arguments of no call");
        return nullptr;
    }
    for (const auto& named : state.named) {
        if (named.first == name) {
            return fake::var_of(&named.second);
        }
    }
    return nullptr;
}

// ---- The scilab_* API: new values
// ----------------------------------------------------------------

scilabVar scilab_createDoubleMatrix(scilabEnv env, int dim, const int* dims, int complex) {
    std::vector<int> shape(dims, dims + dim);
    // Recorded before the checks, so requests that fail are listed too.
    fake::state_of(env).host_requests.push_back(shape);
    std::size_t count = 1;
    for (int d : shape) {
        if (d < 0) {
            fake::state_of(env).fault("createDoubleMatrix with a negative dimension");
            return nullptr;
        }
        count *= static_cast<std::size_t>(d);
    }
    // The host refuses a count beyond its 32-bit int with its allocation message; a command must
    // have refused such a result with its own limit before it asks.
    const bool beyond = count > static_cast<std::size_t>(INT_MAX);
    if (beyond) {
        fake::state_of(env).fault("createDoubleMatrix of more elements than the host can count");
    }
    // A 3 x 4 complex matrix is charged 12 x 8 x 2 = 192 bytes. For a count beyond the limit
    // charge throws, so the vector below is not built.
    fake::charge(env, count * sizeof(double) * (complex == 1 ? 2 : 1), beyond);
    // Unwritten elements show as NaN.
    Value value = Value::array(shape, std::vector<double>(count, std::nan("")));
    if (complex == 1) {
        value.imag.assign(count, std::nan(""));
    }
    return fake::var_of(fake::keep(env, std::move(value)));
}

scilabVar scilab_createDoubleMatrix2d(scilabEnv env, int row, int col, int complex) {
    const int dims[] = {row, col};
    return scilab_createDoubleMatrix(env, 2, dims, complex);
}

scilabVar scilab_createEmptyMatrix(scilabEnv env) {
    // Charged although it holds no data, so it has a number in the sequence and can be made to
    // fail.
    fake::charge(env, 0);
    return fake::var_of(fake::keep(env, Value::empty()));
}

scilabVar scilab_createDouble(scilabEnv env, double real) {
    fake::charge(env, sizeof(double));
    return fake::var_of(fake::keep(env, Value::scalar(real)));
}

scilabVar scilab_createBooleanMatrix2d(scilabEnv env, int row, int col) {
    if (row < 0 || col < 0) {
        fake::state_of(env).fault("createBooleanMatrix2d with a negative dimension");
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(row) * static_cast<std::size_t>(col);
    fake::charge(env, count * sizeof(int));
    return fake::var_of(
        fake::keep(env, Value::boolean_matrix(row, col, std::vector<int>(count, 0))));
}

scilabVar scilab_createString(scilabEnv env, const wchar_t* text) {
    // Charged as one pointer, whatever the length of the text.
    fake::charge(env, sizeof(wchar_t*));
    return fake::var_of(fake::keep(env, Value::text(text)));
}

scilabVar scilab_createStringMatrix2d(scilabEnv env, int row, int col) {
    if (row < 0 || col < 0) {
        fake::state_of(env).fault("createStringMatrix2d with a negative dimension");
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(row) * static_cast<std::size_t>(col);
    fake::charge(env, count * sizeof(wchar_t*));
    return fake::var_of(
        fake::keep(env, Value::texts_matrix(row, col, std::vector<std::wstring>(count))));
}

scilabStatus scilab_setStringArray(scilabEnv env, scilabVar var, const wchar_t* const* strs) {
    Value* value = fake::expected(env, var, "setStringArray", fake::is_text, "a text matrix");
    if (value == nullptr) {
        return STATUS_ERROR;
    }
    for (std::size_t k = 0; k < value->texts.size(); ++k) {
        value->texts[k] = strs[k];
    }
    return STATUS_OK;
}

// Checked entry points record an error that the host never shows: a command must not rely on it.
void scilab_setError(scilabEnv env, const wchar_t*) {
    fake::state_of(env).fault("scilab_setError: the host never reports this error");
}

// ---- Direct reads of list items (host_objects.h)
// --------------------------------------------------------------

// Over the stand-in's values, with the API's rules for a value the host never handed out and
// for items past what a claimed list holds.
namespace zrl {
namespace host {
namespace objects {

namespace {

scilabEnv running_env() {
    // Direct reads get no environment, so they take the running call; outside a command state_of
    // aborts.
    return static_cast<scilabEnv>(fake::running);
}

Value* item_value(scilabVar list, int item, const char* function) {
    Value* value = fake::expected(running_env(), list, function, fake::is_list_value, "a list");
    if (value == nullptr) {
        return nullptr;
    }
    // Items count from 1 here and from 0 in scilab_getListItem: item 5 is items[4]. Outside the
    // list is a fault, not a quiet null.
    if (item < 1 || item > fake::item_count(*value)) {
        fake::state_of(running_env()).fault(std::string(function) + " outside the list");
        return nullptr;
    }
    if (item > static_cast<int>(value->items.size())) {
        fake::state_of(running_env())
            .fault(std::string(function) + " past the items of a list that only claims them");
        return nullptr;
    }
    return &value->items[static_cast<std::size_t>(item - 1)];
}

bool read_whole(Value& value, Matrix& matrix) {
    // Declining leaves matrix untouched and records no fault, so the caller can turn to the API.
    // Turning direct_reads off makes each read decline, which is how the two ways of reading are
    // compared.
    if (!fake::running->direct_reads || value.undefined || value.type != sci_matrix ||
        value.dims.size() != 2 || !value.imag.empty()) {
        return false;
    }
    matrix.rows = value.rows();
    matrix.cols = value.cols();
    // Not a copy: for a claimed matrix it points into the mapping, so reading too far still meets
    // the guard. A matrix built as empty gives null.
    matrix.data = real_of(value);
    matrix.whole = true;
    return true;
}

}  // namespace

bool read_texts(scilabVar var, Texts& texts) {
    const Value* value = fake::value_of(running_env(), var, "objects::read_texts");
    if (value == nullptr || value->undefined || !fake::running->direct_reads ||
        value->type != sci_strings || value->dims.size() != 2) {
        return false;
    }
    texts = Texts{value->rows(), value->cols(),
                  value->texts.empty() ? nullptr : fake::text_data_of(*value)};
    return true;
}

int list_size(scilabVar var, bool typed, int* type) {
    const Value* value = fake::value_of(running_env(), var, "objects::list_size");
    const bool list = value != nullptr && !value->undefined && fake::running->direct_reads &&
                      fake::is_list(value->type);
    if (type != nullptr) {
        *type = list ? value->type : 0;
    }
    if (!list) {
        return -1;
    }
    return value->type == sci_tlist || !typed ? fake::item_count(*value) : -1;
}

scilabVar list_item(scilabVar list, int item) {
    return fake::var_of(item_value(list, item, "objects::list_item"));
}

bool read_value(scilabVar var, Matrix& matrix) {
    Value* value = fake::value_of(running_env(), var, "objects::read_value");
    return value != nullptr && read_whole(*value, matrix);
}

bool read_matrix(scilabVar list, int item, Matrix& matrix) {
    Value* value = item_value(list, item, "objects::read_matrix");
    return value != nullptr && read_whole(*value, matrix);
}

}  // namespace objects
}  // namespace host
}  // namespace zrl
