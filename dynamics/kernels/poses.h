/*
 * Forward kinematics: the pose of each link's frame in the base frame, link after link from the
 * frames that set_frame set (link_frame.h), over the element type T. Poses go out as 4x4
 * homogeneous transforms through a sink (sinks.h).
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_POSES_H
#define VANDRA_KERNELS_POSES_H

#include <cstddef>
#include <cstdint>

#include "kernels/vec3.h"
#include "vandra.h"

namespace vandra {
namespace {

/* A frame in the base frame: the columns of R are its axes, p its origin. */
template <class T>
struct Pose {
    T R[9];
    VecT<T> p;
};

template <class T>
inline Pose<T> base_pose() {
    const T one = T(1.0);
    const T zero = T(0.0);
    return Pose<T>{{one, zero, zero, zero, one, zero, zero, zero, one}, VecT<T>{zero, zero, zero}};
}

/* a c + b s, b c - a s: the columns a, b turned by an angle of cosine c and sine s in their plane.
 */
template <class T>
inline void turn_pair(const VecT<T>& a, const VecT<T>& b, T c, T s, VecT<T>& first,
                      VecT<T>& second) {
    first = c * a + s * b;
    second = c * b - s * a;
}

/* The link's frame from its predecessor's. Its rotation is two turns in coordinate planes,
 * Rz(theta) then Rx(alpha) in the standard convention and the other way round in the modified one,
 * so the predecessor's axes are turned pair by pair; their sines and cosines are read from rot
 * (set_frame). disp moves the origin: in the link's own frame in the standard convention, in the
 * previous frame in the modified one. */
template <class T, class S>
__attribute__((always_inline)) inline void next_pose(const Pose<T>& P, const S& X, bool modified,
                                                     Pose<T>& out) {
    using V = VecT<T>;
    const T* R = X.rot;
    const V x{P.R[0], P.R[1], P.R[2]};
    const V y{P.R[3], P.R[4], P.R[5]};
    const V z{P.R[6], P.R[7], P.R[8]};
    V axes[3];
    if (modified) {  // rot = Rx(alpha) Rz(theta): cos theta R[0], sin theta -R[3], alpha R[8],
                     // -R[7]
        V y_alpha, z_alpha;
        turn_pair<T>(y, z, R[8], -R[7], y_alpha, z_alpha);
        turn_pair<T>(x, y_alpha, R[0], -R[3], axes[0], axes[1]);
        axes[2] = z_alpha;
    } else {  // rot = Rz(theta) Rx(alpha): cos theta R[0], sin theta R[1], alpha R[8], R[5]
        V y_theta;
        turn_pair<T>(x, y, R[0], R[1], axes[0], y_theta);
        turn_pair<T>(y_theta, z, R[8], R[5], axes[1], axes[2]);
    }
    for (int c = 0; c < 3; ++c) {
        out.R[3 * c] = axes[c].x;
        out.R[3 * c + 1] = axes[c].y;
        out.R[3 * c + 2] = axes[c].z;
    }
    // The offset in base coordinates: along the new axes (standard) or the previous ones.
    const V& ox = modified ? x : axes[0];
    const V& oy = modified ? y : axes[1];
    const V& oz = modified ? z : axes[2];
    out.p = P.p + ((X.disp.x * ox + X.disp.y * oy) + X.disp.z * oz);
}

/* The poses of the links one after the other, each computed from the one before into the other of
 * two records (a 12-value pose of lanes is too large to copy back cheaply). */
template <class T>
struct PoseChain {
    Pose<T> poses[2] = {base_pose<T>(), base_pose<T>()};
    int current = 0;

    const Pose<T>& pose() const { return poses[current]; }
    const Pose<T>& previous() const { return poses[1 - current]; }
    template <class S>
    void advance(const S& X, bool modified) {
        next_pose(poses[current], X, modified, poses[1 - current]);
        current = 1 - current;
    }
};

/* The 4x4 homogeneous transform, 16 values column-major from `offset` on. */
template <class T, class Sink>
inline void write_homogeneous(const Pose<T>& P, const Sink& out, std::ptrdiff_t offset) {
    for (int c = 0; c < 3; ++c) {
        out.put(offset + 4 * c, P.R[3 * c]);
        out.put(offset + 4 * c + 1, P.R[3 * c + 1]);
        out.put(offset + 4 * c + 2, P.R[3 * c + 2]);
        out.put(offset + 4 * c + 3, T(0.0));
    }
    out.put(offset + 12, P.p.x);
    out.put(offset + 13, P.p.y);
    out.put(offset + 14, P.p.z);
    out.put(offset + 15, T(1.0));
}

/* The pose of the last link's frame (the base for a robot without links), at offset 0. */
template <class T, class S, class Sink>
inline void tool_pose(const Robot& robot, const S* state, const Sink& out) {
    const bool modified = robot.dh_type == 1;
    PoseChain<T> chain;
    for (int32_t k = 0; k < robot.n_links; ++k) {
        chain.advance(state[k], modified);
    }
    write_homogeneous(chain.pose(), out, 0);
}

/* The pose of every link's frame, link k's at offset 16k. */
template <class T, class S, class Sink>
inline void link_poses(const Robot& robot, const S* state, const Sink& out) {
    const bool modified = robot.dh_type == 1;
    PoseChain<T> chain;
    for (int32_t k = 0; k < robot.n_links; ++k) {
        chain.advance(state[k], modified);
        write_homogeneous(chain.pose(), out, 16 * static_cast<std::ptrdiff_t>(k));
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_POSES_H */
