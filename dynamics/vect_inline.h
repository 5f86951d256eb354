/*
 * Value forms of the vector operations, so that the Newton-Euler sweeps can be written as the
 * expressions they implement. Each one does exactly the arithmetic of its exported counterpart
 * in vmath.cpp, in the same order; an expression's parentheses fix the order of the sums.
 * Private to libVandra.
 */
#ifndef VANDRA_VECT_INLINE_H
#define VANDRA_VECT_INLINE_H

#include "vandra.h"

namespace vandra {

/* vect_add */
inline Vect operator+(const Vect& a, const Vect& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

/* scal_mult: s·a */
inline Vect operator*(double s, const Vect& a) {
    return {a.x * s, a.y * s, a.z * s};
}

/* vect_cross: a × b */
inline Vect cross(const Vect& a, const Vect& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/* vect_dot */
inline double dot(const Vect& a, const Vect& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/* rot_vect_mult and mat_vect_mult: M·v, M column-major */
inline Vect times(const double* M, const Vect& v) {
    return {M[0] * v.x + M[3] * v.y + M[6] * v.z, M[1] * v.x + M[4] * v.y + M[7] * v.z,
            M[2] * v.x + M[5] * v.y + M[8] * v.z};
}

/* rot_trans_vect_mult: Rᵀ·v */
inline Vect trans_times(const double* R, const Vect& v) {
    return {R[0] * v.x + R[1] * v.y + R[2] * v.z, R[3] * v.x + R[4] * v.y + R[5] * v.z,
            R[6] * v.x + R[7] * v.y + R[8] * v.z};
}

}  // namespace vandra

#endif /* VANDRA_VECT_INLINE_H */
