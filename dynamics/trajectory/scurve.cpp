// Rest-to-rest moves of limited jerk: the symmetric seven-phase profile (jerk +j, 0, -j, cruise,
// -j, 0, +j), time-optimal under speed, acceleration and jerk limits, and stretched in time to a
// longer duration.
#include <cmath>

#include "trajectory/segments.h"

namespace {

// The phases of the time-optimal profile over x > 0: jerk time, acceleration time (the time to
// cruising speed, jerk phases included) and cruise time.
struct Phases {
    double jerk;
    double accel;
    double cruise;
};

Phases optimal_phases(double x, double v, double a, double j) {
    Phases p{};
    // The conditions as ratios, which stay within range for limits of any size.
    if (v / a >= a / j) {  // amax is reached on the way to vmax
        p.jerk = a / j;
        p.accel = p.jerk + v / a;
    } else {
        p.jerk = std::sqrt(v / j);
        p.accel = 2 * p.jerk;
    }
    p.cruise = x / v - p.accel;
    if (p.cruise >= 0) {
        return p;
    }
    // vmax is not reached: no cruise.
    p.cruise = 0;
    if (x / a >= 2 * (a / j) * (a / j)) {  // amax is still reached
        p.jerk = a / j;
        p.accel = p.jerk / 2 + std::sqrt(p.jerk * p.jerk / 4 + x / a);
    } else {
        p.jerk = std::cbrt(x) / (std::cbrt(2.0) * std::cbrt(j));  // x / 2j may leave the range
        p.accel = 2 * p.jerk;
    }
    return p;
}

}  // namespace

double vandra_scurve_time(double distance, double vmax, double amax, double jmax) {
    const double x = std::fabs(distance);
    if (x == 0) {
        return 0;
    }
    const Phases p = optimal_phases(x, vmax, amax, jmax);
    return 2 * p.accel + p.cruise;
}

void vandra_scurve_plan(double t0, double q0, double q1, double vmax, double amax, double jmax,
                        double duration, VandraSegment* segments) {
    using vandra::trajectory::set_segment;
    if (vandra::trajectory::held_still(segments, VANDRA_SCURVE_SEGMENTS, t0, q0, q1, duration)) {
        return;
    }
    const double d = q1 - q0;
    const double x = std::fabs(d);
    const double t1 = t0 + duration;
    const Phases p = optimal_phases(x, vmax, amax, jmax);
    const double stretch = duration / (2 * p.accel + p.cruise);
    const double tj = p.jerk * stretch;
    const double ta = p.accel * stretch;
    const double tv = duration - 2 * ta;
    // Peaks from the distance and the phases, so that the pieces meet: x = v (ta + tv),
    // v = a (ta - tj), a = j tj.
    const double sign = vandra::trajectory::sign_of(d);
    const double v = sign * (x / (ta + tv));
    const double a = v / (ta - tj);
    const double j = a / tj;
    const double q_cruise = q0 + v * ta / 2;  // where the cruise begins
    const double q_brake = q1 - v * ta / 2;   // and where it ends
    const double jerk_distance = j * tj * tj * tj / 6;
    const double jerk_speed = j * tj * tj / 2;
    double b[] = {t0, t0 + tj, t0 + ta - tj, t0 + ta, t1 - ta, t1 - ta + tj, t1 - tj, t1};
    vandra::trajectory::order_boundaries(b, 8);
    set_segment(segments[0], b[0], b[1], t0, q0, 0, 0, j / 6);
    set_segment(segments[1], b[1], b[2], t0 + tj, q0 + jerk_distance, jerk_speed, a / 2);
    set_segment(segments[2], b[2], b[3], t0 + ta, q_cruise, v, 0, -j / 6);
    set_segment(segments[3], b[3], b[4], t0 + ta, q_cruise, v);
    set_segment(segments[4], b[4], b[5], t1 - ta, q_brake, v, 0, -j / 6);
    set_segment(segments[5], b[5], b[6], t1 - tj, q1 - jerk_distance, jerk_speed, -a / 2);
    set_segment(segments[6], b[6], b[7], t1, q1, 0, 0, j / 6);
}
