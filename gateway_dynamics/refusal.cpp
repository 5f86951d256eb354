#include "refusal.h"

#include <cstdarg>
#include <cstdio>

#include "scilab_host.h"

namespace vandra_gw {

bool refuse(const char* format, ...) {
    char message[4096];  // Scilab's own message size
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    Scierror(999, "%s", message);
    return false;
}

}  // namespace vandra_gw
