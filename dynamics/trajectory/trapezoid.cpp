// Rest-to-rest moves of trapezoidal velocity: the shortest time under a speed and an acceleration
// limit, and the move of a given duration at the least peak acceleration.
#include <cmath>

#include "trajectory/segments.h"

double vandra_trapezoid_time(double distance, double vmax, double amax) {
    const double x = std::fabs(distance);
    if (x == 0) {
        return 0;
    }
    if (x / vmax < vmax / amax) {                     // vmax is not reached: a triangle
        return 2 * (std::sqrt(x) / std::sqrt(amax));  // x / amax may be too small for a double
    }
    return x / vmax + vmax / amax;
}

void vandra_trapezoid_plan(double t0, double q0, double q1, double vmax, double duration,
                           VandraSegment* segments) {
    using vandra::trajectory::set_segment;
    if (vandra::trajectory::held_still(segments, VANDRA_TRAPEZOID_SEGMENTS, t0, q0, q1, duration)) {
        return;
    }
    const double d = q1 - q0;
    const double x = std::fabs(d);
    const double t1 = t0 + duration;
    // The acceleration time: half the duration for a triangle, else what is left of it once the
    // distance is covered at vmax. A duration too short even for vmax takes the triangle.
    double ramp = duration / 2;
    if (x / vmax > duration / 2 && duration - x / vmax > 0) {
        ramp = duration - x / vmax;
    }
    const double sign = vandra::trajectory::sign_of(d);
    const double v = sign * (x / (duration - ramp));  // the cruise velocity
    const double a = v / ramp;
    double b[] = {t0, t0 + ramp, t1 - ramp, t1};
    vandra::trajectory::order_boundaries(b, 4);
    set_segment(segments[0], b[0], b[1], t0, q0, 0, a / 2);
    set_segment(segments[1], b[1], b[2], t0 + ramp, q0 + v * ramp / 2, v);
    set_segment(segments[2], b[2], b[3], t1, q1, 0, -a / 2);
}
