#include "zerlane.h"
#include "angle_extraction.h"

// X-Y-Z angles of a Rot; same rule as t2eul, bit for bit.
int r2eul(const double* R, double* a1, double* a2, double* a3) {
    zerlane::extract_eul<zerlane::kRotStride>(R, a1, a2, a3);
    return 0;
}
