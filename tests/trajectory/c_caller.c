/* The trajectory routines of libVandra from plain C: a quintic and a trapezoid sampled at their
 * ends and middle. */
#include <math.h>
#include <stdio.h>

#include "vandra_trajectory.h"

int main(void) {
    VandraSegment quintic[VANDRA_QUINTIC_SEGMENTS];
    VandraSegment trapezoid[VANDRA_TRAPEZOID_SEGMENTS];
    const double t[3] = {0.0, 1.0, 2.0};
    double q[3], qd[3];
    int failed = 0;
    vandra_quintic_plan(0, 2, 1, 3, 0, 0, 0, 0, quintic);
    vandra_traj_sample(quintic, 1, VANDRA_QUINTIC_SEGMENTS, t, 3, q, qd, NULL);
    failed += q[0] != 1 || q[2] != 3 || fabs(q[1] - 2) > 1e-15 || fabs(qd[1] - 15.0 / 8) > 1e-15;
    vandra_trapezoid_plan(0, 0, 1, 1, vandra_trapezoid_time(1, 1, 1), trapezoid);
    vandra_traj_sample(trapezoid, 1, VANDRA_TRAPEZOID_SEGMENTS, t, 3, q, qd, NULL);
    failed += q[2] != 1 || fabs(qd[1] - 1) > 1e-15;
    if (failed) {
        fprintf(stderr, "trajectory from C: %d mismatches\n", failed);
    }
    return failed;
}
