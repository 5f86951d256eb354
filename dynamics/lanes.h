/*
 * Lane types: several samples' doubles in one vector register, each lane computed with exactly
 * the IEEE operation that the scalar code applies to its double (add, subtract, multiply, sign
 * change; never a fused multiply-add, never a reordering). A double used where a lane value is
 * expected stands for the same double in every lane.
 *
 * Lanes<T> describes an element type: its width, and how a row of consecutive doubles is read
 * and written. double is the one-lane type of the scalar path. Sse2 (two lanes) is defined
 * where the unit is compiled for SSE2, the x86-64 baseline; Avx2 (four lanes) where it is
 * compiled for AVX2, which only the unit that is called after a check of the processor is.
 * Private to libVandra, internal linkage throughout (see vect_inline.h).
 */
#ifndef VANDRA_LANES_H
#define VANDRA_LANES_H

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace vandra {
namespace {

template <class T>
struct Lanes;

template <>
struct Lanes<double> {
    static constexpr int kWidth = 1;
    static double load(const double* row) { return *row; }
    static void store(double* row, double value) { *row = value; }
};

/* value where x > 0, else +0 (an unordered x gives +0); and the same for x < 0. */
inline double where_positive(double x, double value) {
    return x > 0.0 ? value : 0.0;
}
inline double where_negative(double x, double value) {
    return x < 0.0 ? value : 0.0;
}

#if defined(__SSE2__)
struct Sse2 {
    __m128d v;

    Sse2() = default;
    Sse2(double s) : v(_mm_set1_pd(s)) {}  // implicit: the double in every lane
    explicit Sse2(__m128d lanes) : v(lanes) {}

    friend Sse2 operator+(Sse2 a, Sse2 b) { return Sse2(_mm_add_pd(a.v, b.v)); }
    friend Sse2 operator-(Sse2 a, Sse2 b) { return Sse2(_mm_sub_pd(a.v, b.v)); }
    friend Sse2 operator*(Sse2 a, Sse2 b) { return Sse2(_mm_mul_pd(a.v, b.v)); }
    // Flips the sign bit, as the scalar negation does.
    friend Sse2 operator-(Sse2 a) { return Sse2(_mm_xor_pd(a.v, _mm_set1_pd(-0.0))); }
};

template <>
struct Lanes<Sse2> {
    static constexpr int kWidth = 2;
    static Sse2 load(const double* row) { return Sse2(_mm_loadu_pd(row)); }
    static void store(double* row, Sse2 value) { _mm_storeu_pd(row, value.v); }
};

inline Sse2 where_positive(Sse2 x, double value) {
    return Sse2(_mm_and_pd(_mm_cmpgt_pd(x.v, _mm_setzero_pd()), _mm_set1_pd(value)));
}
inline Sse2 where_negative(Sse2 x, double value) {
    return Sse2(_mm_and_pd(_mm_cmplt_pd(x.v, _mm_setzero_pd()), _mm_set1_pd(value)));
}
#endif

#if defined(__AVX2__)
struct Avx2 {
    __m256d v;

    Avx2() = default;
    Avx2(double s) : v(_mm256_set1_pd(s)) {}  // implicit: the double in every lane
    explicit Avx2(__m256d lanes) : v(lanes) {}

    friend Avx2 operator+(Avx2 a, Avx2 b) { return Avx2(_mm256_add_pd(a.v, b.v)); }
    friend Avx2 operator-(Avx2 a, Avx2 b) { return Avx2(_mm256_sub_pd(a.v, b.v)); }
    friend Avx2 operator*(Avx2 a, Avx2 b) { return Avx2(_mm256_mul_pd(a.v, b.v)); }
    friend Avx2 operator-(Avx2 a) { return Avx2(_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0))); }
};

template <>
struct Lanes<Avx2> {
    static constexpr int kWidth = 4;
    static Avx2 load(const double* row) { return Avx2(_mm256_loadu_pd(row)); }
    static void store(double* row, Avx2 value) { _mm256_storeu_pd(row, value.v); }
};

inline Avx2 where_positive(Avx2 x, double value) {
    const __m256d positive = _mm256_cmp_pd(x.v, _mm256_setzero_pd(), _CMP_GT_OQ);
    return Avx2(_mm256_and_pd(positive, _mm256_set1_pd(value)));
}
inline Avx2 where_negative(Avx2 x, double value) {
    const __m256d negative = _mm256_cmp_pd(x.v, _mm256_setzero_pd(), _CMP_LT_OQ);
    return Avx2(_mm256_and_pd(negative, _mm256_set1_pd(value)));
}
#endif

}  // namespace
}  // namespace vandra

#endif /* VANDRA_LANES_H */
