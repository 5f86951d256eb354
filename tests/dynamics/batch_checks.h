// What the batch tests compare and how they name what they compare: doubles bit for bit, a NaN
// matching any NaN (its payload is not part of the contract), and the instruction-set paths.
#ifndef VANDRA_TEST_BATCH_CHECKS_H
#define VANDRA_TEST_BATCH_CHECKS_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// Signed zeros, NaN, infinities, huge, subnormal and large angles put into the joint data of a
// batch, three matrices of the same size: every fifth element, in the matrices in turn.
inline void put_special_values(std::vector<double>* const (&matrices)[3]) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double specials[] = {0.0, -0.0, kNaN, kInf, -kInf, 1e300, -1e-310, 5e15};
    for (std::size_t k = 0; k < matrices[0]->size(); k += 5) {
        (*matrices[k % 3])[k] = specials[(k / 3) % (sizeof specials / sizeof *specials)];
    }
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

// The fixture of a test that runs on every instruction-set path (instantiated with
// ZRL_ON_EVERY_PATH), skipped on a path this processor lacks.
class OnEveryPath : public ::testing::TestWithParam<vandra::BatchPath> {
  protected:
    void SetUp() override {
        if (!vandra::batch_path_available(GetParam())) {
            GTEST_SKIP() << "this processor has no " << path_name(GetParam()) << " path";
        }
    }
};

#define ZRL_ON_EVERY_PATH(fixture)                                              \
    INSTANTIATE_TEST_SUITE_P(                                                   \
        Paths, fixture,                                                         \
        ::testing::Values(vandra::BatchPath::kScalar, vandra::BatchPath::kSse2, \
                          vandra::BatchPath::kAvx2),                            \
        [](const ::testing::TestParamInfo<vandra::BatchPath>& info) {           \
            return std::string(path_name(info.param));                          \
        })

#endif  // VANDRA_TEST_BATCH_CHECKS_H
