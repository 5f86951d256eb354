/*
 * Stands in for a host application's console: both exported print functions format their arguments
 * through one recorder into a single shared list, which callers read back call by call or as
 * joined text, and can empty.
 */
#include "console_capture.h"

#include <cstdarg>
#include <cstdio>

namespace console {
namespace {

std::vector<Call>& log() {
    static std::vector<Call> calls;
    return calls;
}

void record(const char* host, const char* fmt, va_list args) {
    // Text beyond 4095 characters is cut off, since vsnprintf keeps room for the terminating zero.
    char buffer[4096];
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    log().push_back(Call{host, buffer});
}

}  // namespace

void clear() {
    log().clear();
}

const std::vector<Call>& calls() {
    return log();
}

std::string text() {
    std::string all;
    for (const Call& call : log()) {
        all += call.text;
    }
    return all;
}

}  // namespace console

extern "C" __attribute__((visibility("default"))) void sciprint(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    console::record("sciprint", fmt, args);
    va_end(args);
}

extern "C" __attribute__((visibility("default"))) int mexPrintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    console::record("mexPrintf", fmt, args);
    va_end(args);
    return 0;
}
