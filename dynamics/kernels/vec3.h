/*
 * 3-vector values: the vector operations as expressions, so that the kernels can be written as
 * the formulas they implement. Those with an exported counterpart in vmath.cpp do exactly its
 * arithmetic, in the same order; an expression's parentheses fix the order of the sums.
 *
 * The forms are templates over the element type: on Vect (doubles) they are the scalar
 * operations, on Vec3 of a lane type (lanes.h) they do the same operation in every lane. An
 * operand may be a Vect where the other is a lane vector: its doubles are then the same in every
 * lane. Private to libVandra; everything under kernels/ has internal linkage, so that units
 * compiled for different instruction sets never share an out-of-line copy.
 */
#ifndef VANDRA_KERNELS_VEC3_H
#define VANDRA_KERNELS_VEC3_H

#include <type_traits>

#include "vandra.h"

namespace vandra {
namespace {

/* A 3-vector of lane values. */
template <class T>
struct Vec3 {
    T x;
    T y;
    T z;
};

/* The vector of an element type: Vect for double, Vec3 otherwise. */
template <class T>
struct VecOf {
    using type = Vec3<T>;
};
template <>
struct VecOf<double> {
    using type = Vect;
};
template <class T>
using VecT = typename VecOf<T>::type;

template <class V>
struct IsVec : std::false_type {};
template <>
struct IsVec<Vect> : std::true_type {};
template <class T>
struct IsVec<Vec3<T>> : std::true_type {};

template <class... V>
using IfVectors = std::enable_if_t<(IsVec<V>::value && ...), int>;

/* vect_add */
template <class A, class B, IfVectors<A, B> = 0>
inline auto operator+(const A& a, const B& b) -> VecT<decltype(a.x + b.x)> {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

/* scal_mult: s·a */
template <class S, class A, IfVectors<A> = 0, std::enable_if_t<!IsVec<S>::value, int> = 0>
inline auto operator*(const S& s, const A& a) -> VecT<decltype(a.x * s)> {
    return {a.x * s, a.y * s, a.z * s};
}

/* vect_cross: a × b */
template <class A, class B, IfVectors<A, B> = 0>
inline auto cross(const A& a, const B& b) -> VecT<decltype(a.x * b.x)> {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/* vect_dot */
template <class A, class B, IfVectors<A, B> = 0>
inline auto dot(const A& a, const B& b) -> decltype(a.x * b.x) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/* rot_vect_mult and mat_vect_mult: M·v, M column-major */
template <class M, class A, IfVectors<A> = 0>
inline auto times(const M* m, const A& v) -> VecT<decltype(m[0] * v.x)> {
    return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
            m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

/* rot_trans_vect_mult: Rᵀ·v */
template <class M, class A, IfVectors<A> = 0>
inline auto trans_times(const M* R, const A& v) -> VecT<decltype(R[0] * v.x)> {
    return {R[0] * v.x + R[1] * v.y + R[2] * v.z, R[3] * v.x + R[4] * v.y + R[5] * v.z,
            R[6] * v.x + R[7] * v.y + R[8] * v.z};
}

/* a - b */
template <class A, class B, IfVectors<A, B> = 0>
inline auto operator-(const A& a, const B& b) -> VecT<decltype(a.x - b.x)> {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

/* -a: each sign flipped */
template <class A, IfVectors<A> = 0>
inline A operator-(const A& a) {
    return A{-a.x, -a.y, -a.z};
}

/* The doubles of v in every lane. */
template <class T>
inline VecT<T> spread(const Vect& v) {
    return VecT<T>{T(v.x), T(v.y), T(v.z)};
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_VEC3_H */
