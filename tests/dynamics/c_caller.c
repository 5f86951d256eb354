/* libVandra from plain C: a one-link arm held against gravity, sample by sample and as a batch,
 * its mass matrix, tool pose and forward dynamics, and one printed line. */
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vandra.h"
#include "vandra_dynamics.h"

static char printed[256];

/* The pendulum of length 1 with its mass of 2 half-way: M = 2 * 0.5^2, g = 9.81 at q = 0, and the
 * torque 9.81 holds it still. Returns the number of mismatches. */
static int check_joint_space(Robot* robot) {
    int failed = 0;
    const double q = 0.0, qd = 0.0, tau = 9.81;
    double M = 0.0, g = 0.0, qdd = 1.0, T[16];
    void* work = malloc(vandra_workspace_size(robot->n_links));
    vandra_set_frames(robot, &q, 1, NULL);
    vandra_mass_matrix(robot, &M, 1);
    vandra_gravity_torque(robot, &g, 1, work);
    vandra_tool_pose(robot, T);
    if (vandra_forward_dynamics(robot, &qdd, &qd, &tau, NULL, 1, work) != 0) {
        fprintf(stderr, "forward dynamics failed\n");
        failed = 1;
    }
    free(work);
    if (fabs(M - 0.5) > 1e-15 || fabs(g - 9.81) > 1e-12 || fabs(qdd) > 1e-12 || T[12] != 1.0) {
        fprintf(stderr, "M = %.17g, g = %.17g, qdd = %.17g, x = %.17g\n", M, g, qdd, T[12]);
        failed = 1;
    }
    return failed;
}

__attribute__((visibility("default"))) void sciprint(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    size_t used = strlen(printed);
    vsnprintf(printed + used, sizeof printed - used, fmt, args);
    va_end(args);
}

__attribute__((visibility("default"))) int mexPrintf(const char* fmt, ...) {
    (void)fmt;
    return 0;
}

int main(void) {
    double params[25] = {0};
    params[0] = 1.0;  /* a */
    params[7] = 2.0;  /* m */
    params[8] = -0.5; /* centre of mass x */
    Link link = create_link_2(params);
    if (!link.r || !link.I || !link.Tc) {
        fprintf(stderr, "create_link_2 failed\n");
        return 1;
    }
    const Vect gravity = {0.0, 9.81, 0.0};
    Robot robot = create_robot(&link, 1, &gravity, 0);
    rot_mat(&robot.links[0], 0.0, robot.links[0].d, robot.dh_type);
    double qd = 0.0, qdd = 0.0, tau = 0.0;
    newton_euler(&robot, &tau, &qd, &qdd, NULL, 1);
    print_Link(&robot.links[0]);
    int failed = check_joint_space(&robot);
    const double q[5] = {0.0, 0.0, 0.0, 0.0, 0.0}, zeros[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double batch[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    newton_euler_batch(&robot, q, zeros, zeros, NULL, 5, batch);
    free_robot(robot);

    if (fabs(tau - 9.81) > 1e-12) {
        fprintf(stderr, "tau = %.17g, expected 9.81\n", tau);
        failed = 1;
    }
    for (int j = 0; j < 5; ++j) {
        if (batch[j] != tau) {
            fprintf(stderr, "batch sample %d: tau = %.17g, expected %.17g\n", j, batch[j], tau);
            failed = 1;
        }
    }
    if (strcmp(printed, "alpha=0.000\ta = 1.000\td = 0.000\ttheta = 0.000 \n") != 0) {
        fprintf(stderr, "printed \"%s\"\n", printed);
        failed = 1;
    }
    if (!failed) {
        printf("tau = %.4f from a C caller\n", tau);
    }
    return failed;
}
