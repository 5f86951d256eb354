#include "zerlane.h"
#include "angle_extraction.h"

// X-Y-Z angles of the rotation part of a Transform; the position and row 4 are not read.
int t2eul(const double* T, double* a1, double* a2, double* a3) {
    zerlane::extract_eul<zerlane::kTransformStride>(T, a1, a2, a3);
    return 0;
}
