#include "zerlane.h"
#include "transform_layout.h"

// A pure translation; the position is copied as given, NaN and infinity included.
int xyz2tr(const double* x, const double* y, const double* z, double* T) {
    const zerlane::Rotation identity = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    zerlane::store_transform(identity, *x, *y, *z, T);
    return 0;
}
