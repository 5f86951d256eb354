/* Calls libZerlane from plain C through its exported names. Exit status 0 on success. */
#include <stdio.h>

#include "zerlane.h"

int main(void) {
    const double half_pi = 1.5707963267948966;
    const double zero = 0.0;
    double T[16];
    double a1 = 7.0, a2 = 7.0, a3 = 7.0;
    int i;
    for (i = 0; i < 16; ++i) {
        T[i] = 7.0;
    }

    /* Quarter turn about y: R13 = 1, R31 = -1, R22 = 1. */
    zyz2tr(&zero, &half_pi, &zero, T);
    if (T[8] != 1.0 || T[2] != -1.0 || T[5] != 1.0 || T[15] != 1.0 || T[12] != 0.0) {
        fprintf(stderr, "zyz2tr: unexpected quarter turn about y\n");
        return 1;
    }

    /* The same turn is gimbal lock for X-Y-Z angles: (0, pi/2, 0) exactly. */
    t2eul(T, &a1, &a2, &a3);
    if (a1 != 0.0 || a2 != half_pi || a3 != 0.0) {
        fprintf(stderr, "t2eul: got (%.17g, %.17g, %.17g)\n", a1, a2, a3);
        return 1;
    }
    return 0;
}
