// For the GoogleTest programs over the stand-in host: a protocol fault of a call, a breach of what
// the real host expects of a command, fails the test whatever the call's outcome.
#ifndef ZRL_TEST_CHECKED_CALL_H
#define ZRL_TEST_CHECKED_CALL_H

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fake_host.h"

namespace fake {

// `outcome` itself, once each of its faults is a failure of the test, after `context`.
inline Outcome without_faults(Outcome outcome, const std::string& context = "") {
    for (const std::string& fault : outcome.faults) {
        ADD_FAILURE() << context << "protocol fault: " << fault;
    }
    return outcome;
}

}  // namespace fake

#endif  // ZRL_TEST_CHECKED_CALL_H
