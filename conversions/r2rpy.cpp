#include "zerlane.h"
#include "angle_extraction.h"

// Roll, pitch and yaw of a Rot; same rule as t2rpy, bit for bit.
int r2rpy(const double* R, double* roll, double* pitch, double* yaw) {
    zerlane::extract_rpy<zerlane::kRotStride>(R, roll, pitch, yaw);
    return 0;
}
