/* The arm routines from plain C: the planar two-link arm of unit links reaches (1, 1) by the
 * numerical solver with the x-y mask, and the closed form refuses it in words. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vandra.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

int main(void) {
    double params[25] = {1.0};
    Link links[2];
    const Vect gravity = {0.0, 9.81, 0.0};
    const double qlim[4] = {-3.0, -3.0, 3.0, 3.0};
    const double target[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1};
    double q[2], err = -1.0, reached[16];
    char why[64];
    int failed = 0;
    links[0] = create_link_2(params);
    links[1] = create_link_2(params);
    Robot robot = create_robot(links, 2, &gravity, 0);
    VandraArm arm = {&robot, NULL, NULL, qlim};
    VandraIkOptions options;
    vandra_ik_default_options(&options);
    options.mask[2] = options.mask[3] = options.mask[4] = options.mask[5] = 0.0;
    void* work = malloc(vandra_ik_workspace_size(robot.n_links));
    if (vandra_ikine(&arm, target, NULL, &options, q, &err, work) != 1 || !(err <= 1e-10)) {
        fprintf(stderr, "not reached: err = %g\n", err);
        failed = 1;
    }
    vandra_set_frames(&robot, q, 1, NULL);
    vandra_arm_tool_pose(&robot, NULL, NULL, reached);
    if (fabs(reached[12] - 1.0) > 1e-10 || fabs(reached[13] - 1.0) > 1e-10) {
        fprintf(stderr, "reached (%.17g, %.17g)\n", reached[12], reached[13]);
        failed = 1;
    }
    if (vandra_ikine_analytic_check(&robot, why, sizeof why) != VANDRA_IK_ANALYTIC_NOT_SIX_JOINTS ||
        strcmp(why, "it has 2 joints, not six") != 0) {
        fprintf(stderr, "refusal: %s\n", why);
        failed = 1;
    }
    free(work);
    free_robot(robot);
    return failed;
}
