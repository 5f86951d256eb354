#include "zerlane.h"
#include "angle_extraction.h"

// Z-Y-Z angles of a Rot; same rule as t2zyz, bit for bit.
int r2zyz(const double* R, double* a1, double* a2, double* a3) {
    zerlane::extract_zyz<zerlane::kRotStride>(R, a1, a2, a3);
    return 0;
}
