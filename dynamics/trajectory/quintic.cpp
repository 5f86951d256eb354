// The quintic between two states: the polynomial of degree 5 that meets position, velocity and
// acceleration at both ends, written twice, once about each end, so that each half is evaluated
// from the end it is nearer to and both ends are reproduced exactly.
#include "trajectory/segments.h"

namespace {

// The coefficients of degrees 3, 4, 5 about the state (x0, v0, a0) of the quintic that reaches
// (x1, v1, a1) after h (h may be negative: the same polynomial about the other end).
// Divided by h one power at a time, so that no power of a short duration underflows to zero: a
// move of no distance keeps its zero coefficients.
void upper_coefficients(double h, double x0, double x1, double v0, double v1, double a0, double a1,
                        double* c) {
    const double d = x1 - x0;
    const double h2 = h * h;
    c[0] = (20 * d - (8 * v1 + 12 * v0) * h - (3 * a0 - a1) * h2) / 2 / h / h / h;
    c[1] = (-30 * d + (14 * v1 + 16 * v0) * h + (3 * a0 - 2 * a1) * h2) / 2 / h / h / h / h;
    c[2] = (12 * d - 6 * (v1 + v0) * h - (a0 - a1) * h2) / 2 / h / h / h / h / h;
}

}  // namespace

void vandra_quintic_plan(double t0, double t1, double q0, double q1, double qd0, double qd1,
                         double qdd0, double qdd1, VandraSegment* segments) {
    using vandra::trajectory::set_segment;
    const double h = t1 - t0;
    if (!(h > 0)) {  // no time: the end state
        set_segment(segments[0], t0, t0, t0, q0, qd0, qdd0 / 2);
        set_segment(segments[1], t0, t0, t0, q1, qd1, qdd1 / 2);
        return;
    }
    const double middle = t0 + h / 2;
    double c[3];
    upper_coefficients(h, q0, q1, qd0, qd1, qdd0, qdd1, c);
    set_segment(segments[0], t0, middle, t0, q0, qd0, qdd0 / 2, c[0], c[1], c[2]);
    upper_coefficients(-h, q1, q0, qd1, qd0, qdd1, qdd0, c);
    set_segment(segments[1], middle, t1, t1, q1, qd1, qdd1 / 2, c[0], c[1], c[2]);
}
