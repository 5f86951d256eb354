#include "zerlane.h"
#include "transform_layout.h"

// R = Rz(roll) * Ry(pitch) * Rx(yaw): the roll turns about z and the yaw about x. Products run
// left to right as written: the results are fixed to the last bit.
int rpy2tr(const double* roll, const double* pitch, const double* yaw, double* T) {
    const zerlane::AngleTrig t = zerlane::trig_of(roll, pitch, yaw);
    zerlane::Rotation r;
    r.r11 = t.c1 * t.c2;
    r.r21 = t.s1 * t.c2;
    r.r31 = -t.s2;
    r.r12 = t.c1 * t.s2 * t.s3 - t.s1 * t.c3;
    r.r22 = t.c1 * t.c3 + t.s1 * t.s2 * t.s3;
    r.r32 = t.c2 * t.s3;
    r.r13 = t.s1 * t.s3 + t.c1 * t.s2 * t.c3;
    r.r23 = t.s1 * t.s2 * t.c3 - t.c1 * t.s3;
    r.r33 = t.c2 * t.c3;
    zerlane::store_transform(r, 0.0, 0.0, 0.0, T);
    return 0;
}
