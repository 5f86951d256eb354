// The simulator's side of the block tests: the reporting functions and the clock that libVandra's
// computational functions look up by name in the running program (simulator_stand_in.cpp defines
// them; a test program that links it exports its symbols, ENABLE_EXPORTS), with what the blocks
// reported.
#ifndef ZRL_TESTS_SIMULATOR_STAND_IN_H
#define ZRL_TESTS_SIMULATOR_STAND_IN_H

#include <string>
#include <vector>

namespace simulator {

struct Reports {
    std::vector<std::string> faults;  // Coserror messages
    std::vector<int> codes;           // set_block_error codes
};
extern Reports reports;

// What get_scicos_time answers.
constexpr double kDefaultClock = 0.75;
extern double clock_time;

}  // namespace simulator

#endif  // ZRL_TESTS_SIMULATOR_STAND_IN_H
