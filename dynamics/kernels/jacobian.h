/*
 * The geometric Jacobian of the last link's frame origin, from the joint axes that the poses of
 * the links give (poses.h), over the element type T.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_JACOBIAN_H
#define VANDRA_KERNELS_JACOBIAN_H

#include <cstddef>
#include <cstdint>

#include "kernels/link_state.h"
#include "kernels/poses.h"
#include "kernels/vec3.h"
#include "vandra.h"
#include "vandra_dynamics.h"

namespace vandra {
namespace {

/* The geometric Jacobian of the last link's frame origin: column k in the 6 values at
 * columns[k * ld ...] (linear velocity, then angular), ld >= 6. One outward pass leaves each
 * joint's axis and a point on it in its column; once the last origin is known, each column
 * becomes that joint's velocity contribution, in the base frame or in the last link's frame. */
template <class T, class S>
inline void jacobian(const Robot& robot, const S* state, T* columns, std::ptrdiff_t ld,
                     int32_t frame) {
    using V = VecT<T>;
    const int32_t n = robot.n_links;
    const bool modified = robot.dh_type == 1;
    auto column = [columns, ld](int32_t k) { return columns + k * ld; };
    auto put = [](T* c, const V& linear, const V& angular) {
        c[0] = linear.x;
        c[1] = linear.y;
        c[2] = linear.z;
        c[3] = angular.x;
        c[4] = angular.y;
        c[5] = angular.z;
    };
    const V zero{T(0.0), T(0.0), T(0.0)};

    PoseChain<T> chain;
    for (int32_t k = 0; k < n; ++k) {
        chain.advance(state[k], modified);
        // z is the joint's axis: of the link's own frame (modified) or of its predecessor's.
        const Pose<T>& joint_frame = modified ? chain.pose() : chain.previous();
        put(column(k), joint_frame.p, V{joint_frame.R[6], joint_frame.R[7], joint_frame.R[8]});
    }

    const Pose<T>& pose = chain.pose();
    const V tip = pose.p;
    for (int32_t k = 0; k < n; ++k) {
        T* c = column(k);
        const V origin{c[0], c[1], c[2]};
        const V z{c[3], c[4], c[5]};
        switch (joint_of(robot.links[k])) {
            case Joint::kRevolute:
                put(c, cross(z, tip - origin), z);
                break;
            case Joint::kPrismatic:
                put(c, z, zero);
                break;
            case Joint::kLocked:
                put(c, zero, zero);
                break;
        }
        if (frame == VANDRA_IN_TOOL_FRAME) {
            put(c, trans_times(pose.R, V{c[0], c[1], c[2]}),
                trans_times(pose.R, V{c[3], c[4], c[5]}));
        }
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_JACOBIAN_H */
