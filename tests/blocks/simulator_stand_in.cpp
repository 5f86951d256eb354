#include "simulator_stand_in.h"

#include <cstdarg>
#include <cstdio>

#define VISIBLE __attribute__((visibility("default")))

namespace simulator {

Reports reports;
double clock_time = kDefaultClock;

}  // namespace simulator

extern "C" VISIBLE void Coserror(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    simulator::reports.faults.push_back(text);
}

extern "C" VISIBLE void set_block_error(int code) {
    simulator::reports.codes.push_back(code);
}

extern "C" VISIBLE double get_scicos_time() {
    return simulator::clock_time;
}
