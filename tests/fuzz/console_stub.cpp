// The host's console for fuzz targets: every call is formatted, as the host would, and dropped.
// libVandra resolves these names from the program that loads it.
#include <cstdarg>
#include <cstdio>

namespace {
void format(const char* fmt, va_list args) {
    char buffer[4096];
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
}
}  // namespace

extern "C" __attribute__((visibility("default"))) void sciprint(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    format(fmt, args);
    va_end(args);
}

extern "C" __attribute__((visibility("default"))) int mexPrintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    format(fmt, args);
    va_end(args);
    return 0;
}
