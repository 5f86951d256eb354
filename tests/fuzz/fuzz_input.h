// The fuzzer's bytes turned into the values a caller could pass: doubles of every class (signed
// zeros, subnormals, the thresholds and angles the routines treat specially, huge values,
// infinities, NaN with any payload), 32-bit integers and choices. When the bytes run out every
// read gives 0 (or the first choice), so any byte string is a valid input.
#ifndef ZRL_FUZZ_INPUT_H
#define ZRL_FUZZ_INPUT_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

namespace zrl_fuzz {

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    bool exhausted() { return bytes_.remaining_bytes() == 0; }
    bool flag() { return bytes_.ConsumeBool(); }

    template <typename T>
    T in_range(T low, T high) {
        return bytes_.ConsumeIntegralInRange<T>(low, high);
    }

    // One of the entries of a table.
    template <typename T, std::size_t N>
    const T& pick(const T (&table)[N]) {
        return table[in_range<std::size_t>(0, N - 1)];
    }

    // Any double: a special value, one a few steps of the double grid away from it, a small
    // binary fraction, or any bit pattern at all.
    double value() {
        switch (in_range(0, 3)) {
            case 0:
                return special();
            case 1:
                return near_special();
            case 2:
                return moderate();
            default:
                return from_bits(bytes_.ConsumeIntegral<std::uint64_t>());
        }
    }

    // A finite value of magnitude at most 32, a multiple of 2^-10.
    double moderate() {
        return std::ldexp(static_cast<double>(bytes_.ConsumeIntegral<std::int16_t>()), -10);
    }

    // Zero, one, the int32 limits and their neighbours, or any int32.
    std::int32_t int32() {
        static const std::int32_t kSpecial[] = {0,  1,         -1,        2,
                                                -2, INT32_MAX, INT32_MIN, INT32_MAX - 1};
        return flag() ? pick(kSpecial) : bytes_.ConsumeIntegral<std::int32_t>();
    }

    // x moved by up to three steps of the double grid, either way.
    double nudge(double x) {
        const int steps = in_range(-3, 3);
        const double toward = steps < 0 ? -std::numeric_limits<double>::infinity()
                                        : std::numeric_limits<double>::infinity();
        for (int k = 0; k < std::abs(steps); ++k) {
            x = std::nextafter(x, toward);
        }
        return x;
    }

    std::string text(std::size_t max_length) {
        return bytes_.ConsumeRandomLengthString(max_length);
    }

    static double from_bits(std::uint64_t bits) {
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }

  private:
    double special() {
        constexpr double kEps = 0x1p-52;
        constexpr double kPi = 3.141592653589793;
        constexpr double kMax = std::numeric_limits<double>::max();
        constexpr double kMin = std::numeric_limits<double>::min();
        constexpr double kTiny = std::numeric_limits<double>::denorm_min();
        constexpr double kInf = std::numeric_limits<double>::infinity();
        static const double kSpecial[] = {0.0,
                                          -0.0,
                                          1.0,
                                          -1.0,
                                          0.5,
                                          -0.5,
                                          2.0,
                                          kEps,
                                          -kEps,
                                          0x1p-53,
                                          -0x1p-53,
                                          1.0 + kEps,
                                          -1.0 - kEps,
                                          1.0 - kEps / 2,
                                          kPi,
                                          -kPi,
                                          kPi / 2,
                                          -kPi / 2,
                                          kPi / 4,
                                          2 * kPi,
                                          9.81,
                                          0.9,
                                          1.5,
                                          -1.5,
                                          kMax,
                                          -kMax,
                                          kMin,
                                          -kMin,
                                          kTiny,
                                          -kTiny,
                                          1e300,
                                          -1e300,
                                          1e-300,
                                          1.4e154,
                                          1e16,
                                          2147483647.0,
                                          2147483648.0,
                                          -2147483648.0,
                                          -2147483649.0,
                                          kInf,
                                          -kInf,
                                          std::numeric_limits<double>::quiet_NaN(),
                                          -std::numeric_limits<double>::quiet_NaN(),
                                          from_bits(0x7ff4000000000001ULL)};
        return pick(kSpecial);
    }

    double near_special() { return nudge(special()); }

    FuzzedDataProvider bytes_;
};

}  // namespace zrl_fuzz

#endif  // ZRL_FUZZ_INPUT_H
