// The Scilab gateway interface as both gateway libraries use it: the host headers in the order
// they need, the registration table, and small helpers that turn a failed host read into a real
// Scilab error and own what the host hands out.
#ifndef ZRL_SCILAB_HOST_H
#define ZRL_SCILAB_HOST_H

#include <cstddef>
#include <cstdlib>
#include <cwchar>
#include <memory>

#include "api_scilab.h"  // has its own extern "C", as have the next three
#include "Scierror.h"
#include "sciprint.h"
#include "localization.h"         // _(s) is gettext(s)
#include "c_gateway_prototype.h"  // OLDGW_FUNC; must come before addfunction.h
extern "C" {
#include "addfunction.h"  // addCStackFunction; has no extern "C" of its own
}

#if defined(__GNUC__)
#define ZRL_GATEWAY_API extern "C" __attribute__((visibility("default")))
#else
#define ZRL_GATEWAY_API extern "C"
#endif

namespace zrl {

// Host type codes of the values the commands accept.
constexpr int kHostDoubleMatrix = sci_matrix;  // 1
constexpr int kHostString = sci_strings;       // 10
constexpr int kHostTypedList = sci_tlist;      // 16

// One row of a gateway's registration table.
struct CommandEntry {
    const wchar_t* host_name;
    OLDGW_FUNC function;
};

// Registers every row whose host-visible name equals the requested one. The names handed to the
// host are the table's constants, so the caller may release its string at once.
template <std::size_t N>
int register_commands(const wchar_t* requested, const CommandEntry (&table)[N],
                      const wchar_t* library) {
    for (const CommandEntry& entry : table) {
        if (std::wcscmp(requested, entry.host_name) == 0) {
            addCStackFunction(entry.host_name, entry.function, library);
        }
    }
    return 1;
}

// A failed host read becomes a real, catchable Scilab error that carries the host's own message
// ("<command>: getMatrixOfDouble: Invalid argument type, double matrix expected"). printError
// would only print, and print nothing at all in a script run silently. Returns true on failure.
inline bool host_failed(SciErr& err, const char* fname) {
    if (err.iErr == 0) {
        return false;
    }
    const char* message = err.iMsgCount > 0 ? err.pstMsg[0] : nullptr;
    Scierror(999, "%s: %s\n", fname, message != nullptr ? message : _("Internal error."));
    sciErrClean(&err);  // releases the message texts the host allocated for the record
    return true;
}

// True when the host's read of a double matrix would give all of its data: the read gives only
// the real parts of a complex matrix and only the first page of an array of three or more
// dimensions, and reports both as success.
inline bool is_whole_real_matrix(void* ctx, int* address) {
    return isVarComplex(ctx, address) == 0 && isHypermatType(ctx, address) == 0;
}

// Text obtained from getAllocatedSingleString, released with the host's own release.
struct HostStringDeleter {
    void operator()(char* text) const { freeAllocatedSingleString(text); }
};
using HostString = std::unique_ptr<char, HostStringDeleter>;

// Memory taken with the standard allocator and released with free().
struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};
template <typename T>
using CBuffer = std::unique_ptr<T, FreeDeleter>;

}  // namespace zrl

#endif  // ZRL_SCILAB_HOST_H
