// Property checks of the fuzz targets. A broken property prints what was expected and aborts,
// which libFuzzer reports like a crash and keeps the input that caused it.
#ifndef ZRL_FUZZ_CHECK_H
#define ZRL_FUZZ_CHECK_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define ZRL_FUZZ_CHECK(condition, ...)                                                 \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: property broken: %s\n  ", __FILE__, __LINE__, \
                         #condition);                                                  \
            std::fprintf(stderr, __VA_ARGS__);                                         \
            std::fprintf(stderr, "\n");                                                \
            std::abort();                                                              \
        }                                                                              \
    } while (0)

namespace zrl_fuzz {

inline std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline bool same_bits(double a, double b) {
    return bits_of(a) == bits_of(b);
}

inline bool same_bits(const double* a, const double* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(double)) == 0;
}

// Equal, or both NaN: what a result may be when the payload of a NaN is not part of it.
inline bool same_value(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The same bits, signed zeros included, or both NaN. Results checked against a formula of this
// program: which operand's payload a NaN carries is up to the compiler's choice of operand order.
inline bool same_result(double a, double b) {
    return same_bits(a, b) || (std::isnan(a) && std::isnan(b));
}

inline bool all_finite(const double* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// A NaN with a payload no routine produces: marks memory that must not be written.
inline double marker(std::uint64_t tag) {
    const std::uint64_t bits = 0x7ff4dead00000000ULL | (tag & 0xffffffffULL);
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

}  // namespace zrl_fuzz

#endif  // ZRL_FUZZ_CHECK_H
