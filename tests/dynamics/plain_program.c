/* A plain C program that uses libVandra without defining the host's console functions: the
 * library loads, computes and prints to standard output. */
#include <stdio.h>

#include "vandra.h"

int main(void) {
    double params[26] = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, -0.5, 0.0, 0.0};
    Link link = create_link_2(params);
    Vect gravity = {0.0, 9.81, 0.0};
    Robot robot = create_robot(&link, 1, &gravity, 0);
    double tau = 0.0;
    const double zero = 0.0;
    rot_mat(&robot.links[0], 0.0, 0.0, 0);
    newton_euler(&robot, &tau, &zero, &zero, NULL, 1);
    print_Link(&robot.links[0]);
    vect_print("gravity", robot.gravity);
    printf("tau = %.2f\n", tau);
    free_robot(robot);
    return 0;
}
