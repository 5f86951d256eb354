/*
 * Small dense linear algebra of the arm routines, on column-major n x n matrices (element (r, c)
 * at A[r + c n]): the Cholesky factor and solve of a symmetric positive definite system and the
 * determinant by Gaussian elimination with partial pivoting. Private to libVandra.
 */
#ifndef VANDRA_IK_DENSE_SOLVE_H
#define VANDRA_IK_DENSE_SOLVE_H

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vandra {
namespace ik {

// A = L L' in the lower triangle of A, the diagonal holding the inverses of L's diagonal so that
// the substitutions only multiply. Returns false, with A unspecified, when a pivot is not
// positive (or NaN).
inline bool cholesky_factor(double* A, int32_t n) {
    const std::ptrdiff_t ld = n;
    auto a = [A, ld](int32_t r, int32_t c) -> double& { return A[r + c * ld]; };
    for (int32_t j = 0; j < n; ++j) {
        double pivot = a(j, j);
        for (int32_t k = 0; k < j; ++k) {
            pivot -= a(j, k) * a(j, k);
        }
        if (!(pivot > 0.0)) {
            return false;
        }
        const double inverse = 1.0 / std::sqrt(pivot);
        a(j, j) = inverse;
        for (int32_t i = j + 1; i < n; ++i) {
            double sum = a(i, j);
            for (int32_t k = 0; k < j; ++k) {
                sum -= a(i, k) * a(j, k);
            }
            a(i, j) = sum * inverse;
        }
    }
    return true;
}

// b = (L L')^-1 b for the factor of cholesky_factor.
inline void cholesky_substitute(const double* A, int32_t n, double* b) {
    const std::ptrdiff_t ld = n;
    auto a = [A, ld](int32_t r, int32_t c) { return A[r + c * ld]; };
    for (int32_t i = 0; i < n; ++i) {
        double sum = b[i];
        for (int32_t k = 0; k < i; ++k) {
            sum -= a(i, k) * b[k];
        }
        b[i] = sum * a(i, i);
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int32_t k = i + 1; k < n; ++k) {
            sum -= a(k, i) * b[k];
        }
        b[i] = sum * a(i, i);
    }
}

// det(A) of a small matrix, destroying A.
inline double determinant(double* A, int32_t n) {
    const std::ptrdiff_t ld = n;
    auto a = [A, ld](int32_t r, int32_t c) -> double& { return A[r + c * ld]; };
    double det = 1.0;
    for (int32_t j = 0; j < n; ++j) {
        int32_t p = j;
        for (int32_t i = j + 1; i < n; ++i) {
            if (std::fabs(a(i, j)) > std::fabs(a(p, j))) {
                p = i;
            }
        }
        if (p != j) {
            for (int32_t c = j; c < n; ++c) {
                const double t = a(j, c);
                a(j, c) = a(p, c);
                a(p, c) = t;
            }
            det = -det;
        }
        const double pivot = a(j, j);
        det *= pivot;
        if (pivot == 0.0) {
            return det;
        }
        for (int32_t i = j + 1; i < n; ++i) {
            const double f = a(i, j) / pivot;
            for (int32_t c = j + 1; c < n; ++c) {
                a(i, c) -= f * a(j, c);
            }
        }
    }
    return det;
}

}  // namespace ik
}  // namespace vandra

#endif /* VANDRA_IK_DENSE_SOLVE_H */
