/*
 * libZerlane: conversions between 4x4 homogeneous transforms (or 3x3 rotations) and three-angle
 * descriptions of an orientation.
 *
 * Transform: 16 doubles, column-major (rotation in rows/columns 1-3, position in column 4).
 * Rot: 9 doubles, column-major. Angles are in radians. Every function returns 0.
 */
#ifndef ZERLANE_H
#define ZERLANE_H

#if defined(ZERLANE_BUILDING) && defined(__GNUC__)
#define ZERLANE_API __attribute__((visibility("default")))
#else
#define ZERLANE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Constructors: three inputs, one output Transform (all 16 elements written). */
ZERLANE_API int zyz2tr(const double* a1, const double* a2, const double* a3, double* T);
ZERLANE_API int rpy2tr(const double* roll, const double* pitch, const double* yaw, double* T);
ZERLANE_API int eul2tr(const double* a1, const double* a2, const double* a3, double* T);
ZERLANE_API int xyz2tr(const double* x, const double* y, const double* z, double* T);

/* Extraction: one Transform (t2*) or Rot (r2*) in, three angles out. The three outputs must not
 * overlap one another or the input. */
ZERLANE_API int t2zyz(const double* T, double* a1, double* a2, double* a3);
ZERLANE_API int r2zyz(const double* R, double* a1, double* a2, double* a3);
ZERLANE_API int t2rpy(const double* T, double* roll, double* pitch, double* yaw);
ZERLANE_API int r2rpy(const double* R, double* roll, double* pitch, double* yaw);
ZERLANE_API int t2eul(const double* T, double* a1, double* a2, double* a3);
ZERLANE_API int r2eul(const double* R, double* a1, double* a2, double* a3);

#ifdef __cplusplus
}
#endif

#endif /* ZERLANE_H */
