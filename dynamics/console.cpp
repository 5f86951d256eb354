// Console output of the printers: the host's functions when the process has them, else stdout.
#include "console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vandra {

namespace {

using HostPrint = void (*)(const char* text);

// The host's functions are variadic without a va_list form, so the text is formatted here and
// handed over whole, one host call per printer call as before.
void print_through(HostPrint host, const char* fmt, va_list args) {
    if (host == nullptr) {
        std::vprintf(fmt, args);
        return;
    }
    char line[512];
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(line, sizeof line, fmt, args);
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof line) {
        host(line);
    } else if (length >= 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, again);
        host(text.data());
    }
    va_end(again);
}

void host_sciprint(const char* text) {
    sciprint("%s", text);
}

void host_mex_print(const char* text) {
    mexPrintf("%s", text);
}

}  // namespace

void console_print(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    print_through(sciprint != nullptr ? host_sciprint : nullptr, fmt, args);
    va_end(args);
}

void console_mex_print(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    print_through(mexPrintf != nullptr ? host_mex_print : nullptr, fmt, args);
    va_end(args);
}

}  // namespace vandra
