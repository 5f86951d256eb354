// The host's console functions, defined by the test program: every call is recorded with the
// host function it went to and the text it would print.
#ifndef VANDRA_TEST_CONSOLE_CAPTURE_H
#define VANDRA_TEST_CONSOLE_CAPTURE_H

#include <string>
#include <vector>

namespace console {

struct Call {
    std::string host;  // "sciprint" or "mexPrintf"
    std::string text;
};

void clear();
const std::vector<Call>& calls();
std::string text();  // all calls' text, in order

}  // namespace console

#endif
