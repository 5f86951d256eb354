// What the batch tests compare and how they name what they compare: doubles bit for bit, a NaN
// matching any NaN (its payload is not part of the contract), and the instruction-set paths.
#ifndef VANDRA_TEST_BATCH_CHECKS_H
#define VANDRA_TEST_BATCH_CHECKS_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "batch/batch.h"

// A double as its exact hexadecimal text.
inline std::string bits(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// The index of the first of `count` doubles that differ, or -1 when none does.
inline int64_t first_difference(const double* expected, const double* got, int64_t count) {
    for (int64_t k = 0; k < count; ++k) {
        const double e = expected[k];
        const double g = got[k];
        if (!(std::isnan(e) && std::isnan(g)) && std::memcmp(&e, &g, sizeof e) != 0) {
            return k;
        }
    }
    return -1;
}

inline const char* path_name(vandra::BatchPath path) {
    switch (path) {
        case vandra::BatchPath::kScalar:
            return "scalar";
        case vandra::BatchPath::kSse2:
            return "SSE2";
        case vandra::BatchPath::kAvx2:
            return "AVX2";
    }
    return "?";
}

#endif  // VANDRA_TEST_BATCH_CHECKS_H
