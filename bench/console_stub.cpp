// libVandra's printers write to the Scilab console; a plain executable has none, so its output
// goes to stdout. The names must be visible to the library, which looks them up at load time.
#include <cstdarg>
#include <cstdio>

extern "C" __attribute__((visibility("default"))) void sciprint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

extern "C" __attribute__((visibility("default"))) int mexPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vprintf(format, args);
    va_end(args);
    return n;
}
