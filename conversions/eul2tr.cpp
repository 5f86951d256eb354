#include "zerlane.h"
#include "transform_layout.h"

// R = Rx(a1) * Ry(a2) * Rz(a3). Products run left to right as written: the results are fixed
// to the last bit.
int eul2tr(const double* a1, const double* a2, const double* a3, double* T) {
    const zerlane::AngleTrig t = zerlane::trig_of(a1, a2, a3);
    zerlane::Rotation r;
    r.r11 = t.c2 * t.c3;
    r.r21 = t.c1 * t.s3 + t.s1 * t.s2 * t.c3;
    r.r31 = t.s1 * t.s3 - t.c1 * t.s2 * t.c3;
    r.r12 = -t.c2 * t.s3;
    r.r22 = t.c1 * t.c3 - t.s1 * t.s2 * t.s3;
    r.r32 = t.s1 * t.c3 + t.c1 * t.s2 * t.s3;
    r.r13 = t.s2;
    r.r23 = -t.s1 * t.c2;
    r.r33 = t.c1 * t.c2;
    zerlane::store_transform(r, 0.0, 0.0, 0.0, T);
    return 0;
}
