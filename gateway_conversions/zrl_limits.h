// Size limits of the conversion results. The host counts a matrix's elements in a 32-bit signed
// int as well as its rows and columns, and wraps when rows * cols overflows: a 4 x 4N stack for
// N = 2^28 + 1 would be allocated as 16 doubles. So N transforms need 16 * N to fit, which is
// stricter than the 4 * N columns. An angle result (N x 3) is never larger than its input stack.
#ifndef ZRL_LIMITS_H
#define ZRL_LIMITS_H

#include <climits>

namespace zrl {

constexpr int kTransformElements = 16;
constexpr int kMaxTransformSamples = INT_MAX / kTransformElements;  // 134217727

static_assert(static_cast<long long>(kTransformElements) * kMaxTransformSamples <= INT_MAX &&
                  static_cast<long long>(kTransformElements) * (kMaxTransformSamples + 1LL) >
                      INT_MAX,
              "the largest stack whose element count the host can hold");

constexpr bool fits_transform_stack(int samples) {
    return samples >= 0 && samples <= kMaxTransformSamples;
}

}  // namespace zrl

#endif  // ZRL_LIMITS_H
