/*
 * Link frames from Denavit-Hartenberg parameters. set_frame is the one frame setter: rot_mat is
 * set_link_frame, vandra_set_frames and the batches set every link's frame of a sample (or of a
 * group of samples, lane by lane) with set_sample_frames, from the links' fixed sines and cosines
 * in the one layout that vandra_frame_constants gives them. The results are bit-identical
 * whichever way a frame is reached.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_LINK_FRAME_H
#define VANDRA_KERNELS_LINK_FRAME_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "kernels/lanes.h"
#include "kernels/link_state.h"
#include "kernels/vec3.h"
#include "vandra.h"
#include "vandra_dynamics.h"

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

/* What stays fixed over the samples, VANDRA_FRAME_CONSTANTS_PER_LINK doubles per link in this
 * order: the sine and cosine of the link's twist and of its own joint angle (a prismatic link's
 * fixed angle). */
enum FrameConstant : int { kSinAlpha = 0, kCosAlpha = 1, kSinTheta = 2, kCosTheta = 3 };

inline void frame_constants_of(const Link& link, double* constants) {
    constants[kSinAlpha] = std::sin(link.alpha);
    constants[kCosAlpha] = std::cos(link.alpha);
    constants[kSinTheta] = std::sin(link.theta);
    constants[kCosTheta] = std::cos(link.theta);
}

/* Every link's frame for the samples at q[k*stride] (joint k) and on, Lanes<T>::kWidth of them:
 * a revolute link from theta = q_offset + q with its own d, any other link from its own theta
 * with d = q + q_offset; with kKeepLocked, a link whose joint is neither revolute nor prismatic
 * keeps its frame, as vandra_set_frames leaves it. constants holds the links' frame constants
 * (frame_constants_of), or is null to compute those that a frame reads here. */
template <class T, class S, bool kKeepLocked = false>
inline void set_sample_frames(const Robot& robot, S* state, const double* constants,
                              const double* q, std::ptrdiff_t stride) {
    constexpr int kWidth = Lanes<T>::kWidth;
    for (int32_t k = 0; k < robot.n_links; ++k) {
        const Link& link = robot.links[k];
        const Joint joint = joint_of(link);
        if (kKeepLocked && joint == Joint::kLocked) {
            continue;
        }
        double own[VANDRA_FRAME_CONSTANTS_PER_LINK];
        const double* c = own;
        if (constants != nullptr) {
            c = constants + static_cast<std::ptrdiff_t>(k) * VANDRA_FRAME_CONSTANTS_PER_LINK;
        } else {  // only what this link's frame reads
            own[kSinAlpha] = std::sin(link.alpha);
            own[kCosAlpha] = std::cos(link.alpha);
            if (joint != Joint::kRevolute) {
                own[kSinTheta] = std::sin(link.theta);
                own[kCosTheta] = std::cos(link.theta);
            }
        }
        const double* coordinate = q + static_cast<std::ptrdiff_t>(k) * stride;
        if (joint == Joint::kRevolute) {
            double sin_theta[kWidth];
            double cos_theta[kWidth];
            for (int lane = 0; lane < kWidth; ++lane) {
                const double theta = link.q_offset + coordinate[lane];
                sin_theta[lane] = std::sin(theta);
                cos_theta[lane] = std::cos(theta);
            }
            set_frame<T>(state[k], Lanes<T>::load(sin_theta), Lanes<T>::load(cos_theta),
                         T(c[kSinAlpha]), T(c[kCosAlpha]), T(link.d), T(link.a), robot.dh_type);
        } else {
            const T d = Lanes<T>::load(coordinate) + T(link.q_offset);
            set_frame<T>(state[k], T(c[kSinTheta]), T(c[kCosTheta]), T(c[kSinAlpha]),
                         T(c[kCosAlpha]), d, T(link.a), robot.dh_type);
        }
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_LINK_FRAME_H */
