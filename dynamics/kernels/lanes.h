/*
 * Lane types: several samples' doubles in one vector register, each lane computed with exactly
 * the IEEE operation that the scalar code applies to its double (add, subtract, multiply, divide,
 * sign change, the comparisons of a selection; never a fused multiply-add, never a reordering). A
 * double used where a lane value is expected stands for the same double in every lane.
 *
 * Lanes<T> describes an element type: its width, how a row of consecutive doubles is read and
 * written, and how the lanes go to doubles a fixed step apart (one sample's output block each),
 * one element at a time or a run of kWidth consecutive elements at once.
 * double is the one-lane type of the scalar path. Sse2 (two lanes) is defined where the unit is
 * compiled for SSE2, the x86-64 baseline; Avx2 (four lanes) where it is compiled for AVX2, which
 * only the unit that is called after a check of the processor is. Private to libVandra, internal
 * linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_LANES_H
#define VANDRA_KERNELS_LANES_H

#include <cstddef>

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
    // Lane l at base[l * step]: here the one value at base.
    static void scatter(double* base, std::ptrdiff_t, double value) { *base = value; }
    // kWidth consecutive elements of every lane's block: values[e] to base[e].
    static void scatter_run(double* base, std::ptrdiff_t, const double* values) { *base = *values; }
    // The lanes into out[0 .. kWidth-1].
    static void spill(double* out, double value) { *out = value; }
};

/* value where x > 0, else +0 (an unordered x gives +0); and the same for x < 0. */
inline double where_positive(double x, double value) {
    return x > 0.0 ? value : 0.0;
}
inline double where_negative(double x, double value) {
    return x < 0.0 ? value : 0.0;
}
/* x where x > y, else y (an unordered pair gives y): what `if (x > y) y = x;` leaves in y. */
inline double greater_of(double x, double y) {
    return x > y ? x : y;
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
    friend Sse2 operator/(Sse2 a, Sse2 b) { return Sse2(_mm_div_pd(a.v, b.v)); }
    // Flips the sign bit, as the scalar negation does.
    friend Sse2 operator-(Sse2 a) { return Sse2(_mm_xor_pd(a.v, _mm_set1_pd(-0.0))); }
};

template <>
struct Lanes<Sse2> {
    static constexpr int kWidth = 2;
    static Sse2 load(const double* row) { return Sse2(_mm_loadu_pd(row)); }
    static void store(double* row, Sse2 value) { _mm_storeu_pd(row, value.v); }
    static void scatter(double* base, std::ptrdiff_t step, Sse2 value) {
        _mm_storel_pd(base, value.v);
        _mm_storeh_pd(base + step, value.v);
    }
    // Lane l of values[0 .. 1] to base[l * step .. l * step + 1]: one store per lane.
    static void scatter_run(double* base, std::ptrdiff_t step, const Sse2* values) {
        _mm_storeu_pd(base, _mm_unpacklo_pd(values[0].v, values[1].v));
        _mm_storeu_pd(base + step, _mm_unpackhi_pd(values[0].v, values[1].v));
    }
    static void spill(double* out, Sse2 value) { _mm_storeu_pd(out, value.v); }
};

inline Sse2 where_positive(Sse2 x, double value) {
    return Sse2(_mm_and_pd(_mm_cmpgt_pd(x.v, _mm_setzero_pd()), _mm_set1_pd(value)));
}
inline Sse2 where_negative(Sse2 x, double value) {
    return Sse2(_mm_and_pd(_mm_cmplt_pd(x.v, _mm_setzero_pd()), _mm_set1_pd(value)));
}
/* maxpd is x > y ? x : y lane by lane, NaN and signed zeros included. */
inline Sse2 greater_of(Sse2 x, Sse2 y) {
    return Sse2(_mm_max_pd(x.v, y.v));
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
    friend Avx2 operator/(Avx2 a, Avx2 b) { return Avx2(_mm256_div_pd(a.v, b.v)); }
    friend Avx2 operator-(Avx2 a) { return Avx2(_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0))); }
};

template <>
struct Lanes<Avx2> {
    static constexpr int kWidth = 4;
    static Avx2 load(const double* row) { return Avx2(_mm256_loadu_pd(row)); }
    static void store(double* row, Avx2 value) { _mm256_storeu_pd(row, value.v); }
    static void scatter(double* base, std::ptrdiff_t step, Avx2 value) {
        const __m128d low = _mm256_castpd256_pd128(value.v);
        const __m128d high = _mm256_extractf128_pd(value.v, 1);
        _mm_storel_pd(base, low);
        _mm_storeh_pd(base + step, low);
        _mm_storel_pd(base + 2 * step, high);
        _mm_storeh_pd(base + 3 * step, high);
    }
    // Lane l of values[0 .. 3] to base[l * step .. l * step + 3]: the 4 x 4 transpose, then one
    // store per lane instead of one per element.
    static void scatter_run(double* base, std::ptrdiff_t step, const Avx2* values) {
        const __m256d t0 = _mm256_unpacklo_pd(values[0].v, values[1].v);  // a0 b0 a2 b2
        const __m256d t1 = _mm256_unpackhi_pd(values[0].v, values[1].v);  // a1 b1 a3 b3
        const __m256d t2 = _mm256_unpacklo_pd(values[2].v, values[3].v);  // c0 d0 c2 d2
        const __m256d t3 = _mm256_unpackhi_pd(values[2].v, values[3].v);  // c1 d1 c3 d3
        _mm256_storeu_pd(base, _mm256_permute2f128_pd(t0, t2, 0x20));
        _mm256_storeu_pd(base + step, _mm256_permute2f128_pd(t1, t3, 0x20));
        _mm256_storeu_pd(base + 2 * step, _mm256_permute2f128_pd(t0, t2, 0x31));
        _mm256_storeu_pd(base + 3 * step, _mm256_permute2f128_pd(t1, t3, 0x31));
    }
    static void spill(double* out, Avx2 value) { _mm256_storeu_pd(out, value.v); }
};

inline Avx2 where_positive(Avx2 x, double value) {
    const __m256d positive = _mm256_cmp_pd(x.v, _mm256_setzero_pd(), _CMP_GT_OQ);
    return Avx2(_mm256_and_pd(positive, _mm256_set1_pd(value)));
}
inline Avx2 where_negative(Avx2 x, double value) {
    const __m256d negative = _mm256_cmp_pd(x.v, _mm256_setzero_pd(), _CMP_LT_OQ);
    return Avx2(_mm256_and_pd(negative, _mm256_set1_pd(value)));
}
inline Avx2 greater_of(Avx2 x, Avx2 y) {
    return Avx2(_mm256_max_pd(x.v, y.v));
}
#endif

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_LANES_H */
