#include "zerlane.h"
#include "angle_extraction.h"

// Roll, pitch and yaw of the rotation part of a Transform; the position and row 4 are not read.
int t2rpy(const double* T, double* roll, double* pitch, double* yaw) {
    zerlane::extract_rpy<zerlane::kTransformStride>(T, roll, pitch, yaw);
    return 0;
}
