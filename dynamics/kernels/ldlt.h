/*
 * Solving M x = b for a symmetric positive definite M: the LDL^T factorisation in place, with the
 * relative pivot test of VANDRA_PIVOT_TOLERANCE, and the solve, over the element type T (double,
 * or a lane type whose lanes each factor their own matrix).
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_LDLT_H
#define VANDRA_KERNELS_LDLT_H

#include <cstddef>
#include <cstdint>

#include "kernels/lanes.h"
#include "vandra_dynamics.h"

namespace vandra {
namespace {

/* Whether the LDL^T factorisation stops at a joint: its diagonal element is at most `floor` (the
 * tolerance times the largest diagonal element) or its pivot is at most the tolerance times that
 * element. Negated comparisons, so that a NaN stops it too. */
inline bool pivot_fails(double diagonal, double pivot, double floor) {
    return !(diagonal > floor) || !(pivot > VANDRA_PIVOT_TOLERANCE * diagonal);
}

/* What the factorisation does at each pivot. The scalar path stops at the first joint without a
 * pivot of its own; lanes cannot stop for one lane, so they go on and keep every joint's
 * diagonal element and pivot, which each lane's samples are judged by afterwards. */
struct StopAtFailedPivot {
    bool stops(int32_t, double diagonal, double pivot, double floor) const {
        return pivot_fails(diagonal, pivot, floor);
    }
};

template <class T>
struct KeepPivots {
    T* diagonals;  // n values each
    T* pivots;
    T* floor;  // one value
    bool stops(int32_t j, T diagonal, T pivot, T floor_value) const {
        diagonals[j] = diagonal;
        pivots[j] = pivot;
        *floor = floor_value;
        return false;
    }
};

/* LDL^T in place in the lower triangle of the n x n matrix A (element (r, c) at A[r + c * n]):
 * L below the diagonal, D on it, and the inverse of D in inverse_d (n values) so that the solve
 * only multiplies. Returns 0, or j + 1 when `check` stops it at joint j. row_d: n values. */
template <class T, class Check>
inline int32_t factor_ldlt(T* A, int32_t n, T* inverse_d, T* row_d, const Check& check) {
    auto a = [A, n](int32_t r, int32_t c) -> T& {
        return A[r + static_cast<std::ptrdiff_t>(c) * n];
    };
    T largest = T(0.0);
    for (int32_t k = 0; k < n; ++k) {
        largest = greater_of(a(k, k), largest);
    }
    const T floor = VANDRA_PIVOT_TOLERANCE * largest;
    for (int32_t j = 0; j < n; ++j) {
        const T diagonal = a(j, j);
        T pivot = diagonal;
        for (int32_t k = 0; k < j; ++k) {
            row_d[k] = a(j, k) * a(k, k);  // L(j, k) D(k)
            pivot = pivot - a(j, k) * row_d[k];
        }
        if (check.stops(j, diagonal, pivot, floor)) {
            return j + 1;
        }
        const T inverse = 1.0 / pivot;
        a(j, j) = pivot;
        inverse_d[j] = inverse;
        for (int32_t i = j + 1; i < n; ++i) {
            T sum = a(i, j);
            for (int32_t k = 0; k < j; ++k) {
                sum = sum - a(i, k) * row_d[k];
            }
            a(i, j) = sum * inverse;
        }
    }
    return 0;
}

/* x = (L D L^T)^-1 x for the factor of factor_ldlt. */
template <class T>
inline void solve_ldlt(const T* A, const T* inverse_d, int32_t n, T* x) {
    auto a = [A, n](int32_t r, int32_t c) { return A[r + static_cast<std::ptrdiff_t>(c) * n]; };
    for (int32_t i = 0; i < n; ++i) {
        T sum = x[i];
        for (int32_t k = 0; k < i; ++k) {
            sum = sum - a(i, k) * x[k];
        }
        x[i] = sum;
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        T sum = x[i] * inverse_d[i];
        for (int32_t k = i + 1; k < n; ++k) {
            sum = sum - a(k, i) * x[k];
        }
        x[i] = sum;
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_LDLT_H */
