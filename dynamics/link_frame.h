/*
 * The link frame from Denavit-Hartenberg parameters, inline so that a caller evaluating many
 * samples can compute the sine and cosine of a link's constant twist once. rot_mat is this
 * function; the results are bit-identical whichever way it is reached.
 */
#ifndef VANDRA_LINK_FRAME_H
#define VANDRA_LINK_FRAME_H

#include <cmath>

#include "vandra.h"

namespace vandra {

/* Sets link->rot and link->disp from the sine and cosine of the joint angle theta and of the
 * link's twist alpha, the joint offset d and the link's own length a. dh_type 0 is standard
 * (rot = Rz(theta)·Rx(alpha)), 1 modified (rot = Rx(alpha)·Rz(theta)); for any other value
 * nothing is written. */
inline void set_link_frame(Link* link, double sin_theta, double cos_theta, double sin_alpha,
                           double cos_alpha, double d, int32_t dh_type) {
    const double st = sin_theta;
    const double ct = cos_theta;
    const double sa = sin_alpha;
    const double ca = cos_alpha;
    double* R = link->rot;
    if (dh_type == 0) {
        R[0] = ct;
        R[1] = st;
        R[2] = 0.0;
        R[3] = -ca * st;
        R[4] = ca * ct;
        R[5] = sa;
        R[6] = sa * st;
        R[7] = -sa * ct;
        R[8] = ca;
        link->disp = Vect{link->a, d * sa, d * ca};
    } else if (dh_type == 1) {
        R[0] = ct;
        R[1] = st * ca;
        R[2] = st * sa;
        R[3] = -st;
        R[4] = ca * ct;
        R[5] = ct * sa;
        R[6] = 0.0;
        R[7] = -sa;
        R[8] = ca;
        link->disp = Vect{link->a, -d * sa, d * ca};
    }
}

/* The same from the angles themselves: what rot_mat does. */
inline void set_link_frame(Link* link, double theta, double d, int32_t dh_type) {
    set_link_frame(link, std::sin(theta), std::cos(theta), std::sin(link->alpha),
                   std::cos(link->alpha), d, dh_type);
}

}  // namespace vandra

#endif /* VANDRA_LINK_FRAME_H */
