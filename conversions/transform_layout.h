// Private to libZerlane: element positions of Transform and Rot, and the pieces every
// constructor shares.
#ifndef ZERLANE_TRANSFORM_LAYOUT_H
#define ZERLANE_TRANSFORM_LAYOUT_H

#include <cmath>

namespace zerlane {

// Both layouts are column-major; the stride is the number of rows.
constexpr int kTransformStride = 4;
constexpr int kRotStride = 3;

// Index of element (row, col), both counted from 1.
constexpr int element_index(int stride, int row, int col) {
    return (row - 1) + stride * (col - 1);
}

// The nine rotation elements, named by row and column.
struct Rotation {
    double r11, r21, r31;
    double r12, r22, r32;
    double r13, r23, r33;
};

// Writes all 16 elements, so callers never have to clear their buffer.
inline void store_transform(const Rotation& r, double px, double py, double pz, double* T) {
    constexpr int s = kTransformStride;
    T[element_index(s, 1, 1)] = r.r11;
    T[element_index(s, 2, 1)] = r.r21;
    T[element_index(s, 3, 1)] = r.r31;
    T[element_index(s, 4, 1)] = 0.0;
    T[element_index(s, 1, 2)] = r.r12;
    T[element_index(s, 2, 2)] = r.r22;
    T[element_index(s, 3, 2)] = r.r32;
    T[element_index(s, 4, 2)] = 0.0;
    T[element_index(s, 1, 3)] = r.r13;
    T[element_index(s, 2, 3)] = r.r23;
    T[element_index(s, 3, 3)] = r.r33;
    T[element_index(s, 4, 3)] = 0.0;
    T[element_index(s, 1, 4)] = px;
    T[element_index(s, 2, 4)] = py;
    T[element_index(s, 3, 4)] = pz;
    T[element_index(s, 4, 4)] = 1.0;
}

// Sines and cosines of the three angles of a constructor.
struct AngleTrig {
    double s1, c1, s2, c2, s3, c3;
};

// All six are taken before any output is written, so the angles may live in the output buffer.
inline AngleTrig trig_of(const double* a1, const double* a2, const double* a3) {
    AngleTrig t;
    t.s1 = std::sin(*a1);
    t.c1 = std::cos(*a1);
    t.s2 = std::sin(*a2);
    t.c2 = std::cos(*a2);
    t.s3 = std::sin(*a3);
    t.c3 = std::cos(*a3);
    return t;
}

}  // namespace zerlane

#endif  // ZERLANE_TRANSFORM_LAYOUT_H
