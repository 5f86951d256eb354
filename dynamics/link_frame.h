/*
 * The link frame from Denavit-Hartenberg parameters, inline so that a caller evaluating many
 * samples can compute the sine and cosine of a link's constant twist once. rot_mat is this
 * function; the results are bit-identical whichever way it is reached, also lane by lane when
 * the frame is set for several samples at once (set_frame on lane values).
 * Private to libVandra, internal linkage throughout (see vect_inline.h).
 */
#ifndef VANDRA_LINK_FRAME_H
#define VANDRA_LINK_FRAME_H

#include <cmath>

#include "vandra.h"
#include "vect_inline.h"

namespace vandra {
namespace {

/* Sets frame.rot and frame.disp from the sine and cosine of the joint angle theta and of the
 * twist alpha, the joint offset d and the length a. dh_type 0 is standard
 * (rot = Rz(theta)·Rx(alpha)), 1 modified (rot = Rx(alpha)·Rz(theta)); for any other value
 * nothing is written. Frame is a Link, or the lane record of the sweeps, with rot and disp of
 * element type T. */
template <class T, class Frame>
inline void set_frame(Frame& frame, T sin_theta, T cos_theta, T sin_alpha, T cos_alpha, T d, T a,
                      int32_t dh_type) {
    const T st = sin_theta;
    const T ct = cos_theta;
    const T sa = sin_alpha;
    const T ca = cos_alpha;
    auto* R = frame.rot;
    if (dh_type == 0) {
        R[0] = ct;
        R[1] = st;
        R[2] = T(0.0);
        R[3] = -ca * st;
        R[4] = ca * ct;
        R[5] = sa;
        R[6] = sa * st;
        R[7] = -sa * ct;
        R[8] = ca;
        frame.disp = VecT<T>{a, d * sa, d * ca};
    } else if (dh_type == 1) {
        R[0] = ct;
        R[1] = st * ca;
        R[2] = st * sa;
        R[3] = -st;
        R[4] = ca * ct;
        R[5] = ct * sa;
        R[6] = T(0.0);
        R[7] = -sa;
        R[8] = ca;
        frame.disp = VecT<T>{a, -d * sa, d * ca};
    }
}

/* Sets link->rot and link->disp from the sines and cosines, the offset d and the link's own
 * length a. */
inline void set_link_frame(Link* link, double sin_theta, double cos_theta, double sin_alpha,
                           double cos_alpha, double d, int32_t dh_type) {
    set_frame<double>(*link, sin_theta, cos_theta, sin_alpha, cos_alpha, d, link->a, dh_type);
}

/* The same from the angles themselves: what rot_mat does. */
inline void set_link_frame(Link* link, double theta, double d, int32_t dh_type) {
    set_link_frame(link, std::sin(theta), std::cos(theta), std::sin(link->alpha),
                   std::cos(link->alpha), d, dh_type);
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_LINK_FRAME_H */
