/*
 * The joint-torque regressor: the inverse dynamics as a linear function of the dynamic parameters,
 * tau = Y(q, qd, qdd) p, written once over the element type T.
 *
 * Link k has 14 parameters, in this order (its block of columns 14k .. 14k+13):
 *     m, m rx, m ry, m rz, Ixx, Iyy, Izz, Ixy, Ixz, Iyz, Jm, Bm, Tc+, Tc-
 * the mass, the first moment (r the centre of mass in the link frame), the elements of the
 * inertia tensor about the link frame's origin in the link frame (Ixy its element (1, 2), not a
 * product of inertia with a sign), then the drive's motor inertia, viscous friction and the
 * Coulomb friction at positive and at negative velocity (Tc[0], Tc[1]), all on the motor side as
 * the link record holds them. The gear ratio is no parameter: it enters the drive columns of row
 * k, which are qdd_k G^2, qd_k G^2, |G| where qd_k > 0 and |G| where qd_k < 0, as the drive terms
 * of newton_euler.
 *
 * The inertial columns: link k's inertial wrench about its origin, in its frame, is linear in its
 * ten parameters, F = m a + wd x h + w x (w x h), N = I wd + w x (I w) + h x a (w, wd, a its
 * angular velocity, angular acceleration and origin's acceleration from the outward sweep of
 * newton_euler, gravity included), and joint i <= k carries s . (N, F), s = (s_w, s_v) the
 * joint's twist seen at link k's origin in link k's frame. So its coefficients in row i are
 *     m:  s_v . a
 *     h:  s_v x wd + (s_v x w) x w + a x s_w
 *     I:  s_w^T I wd + u^T I w, u = s_w x w, per element of the symmetric I.
 * The twists are carried from frame to frame outward; rows i > k are zero.
 *
 * The frames (rot, disp) of link k are read from state[k], which also takes the outward sweep's
 * state (ang_vel, ang_acc, lin_acc). Nothing is allocated.
 * Private to libVandra, internal linkage throughout (see kernels/vec3.h).
 */
#ifndef VANDRA_KERNELS_REGRESSOR_H
#define VANDRA_KERNELS_REGRESSOR_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "kernels/lanes.h"
#include "kernels/link_state.h"
#include "kernels/newton_euler.h"
#include "kernels/spatial.h"
#include "kernels/vec3.h"
#include "vandra.h"

namespace vandra {
namespace {

constexpr int32_t kParametersPerLink = 14;
constexpr int32_t kInertialParameters = 10;

/* The joint's twist in its own frame's coordinates (link frame k-1 in the standard convention,
 * k in the modified one): about or along z through the origin. */
template <class T>
inline Spatial<T> own_axis(Joint joint) {
    const VecT<T> origin{T(0.0), T(0.0), T(0.0)};
    return joint_twist<T>(joint, VecT<T>{T(0.0), T(0.0), T(1.0)}, origin);
}

/* A twist at frame k-1's origin in its axes, seen at frame k's origin in frame k's axes. In the
 * standard convention disp is frame k's offset in its own axes, in the modified one in the
 * previous frame's. */
template <class T, class S>
inline Spatial<T> to_next_frame(const S& X, const Spatial<T>& s, bool modified) {
    const VecT<T> w = trans_times(X.rot, s.ang);
    if (modified) {
        return {w, trans_times(X.rot, s.lin + cross(s.ang, X.disp))};
    }
    return {w, trans_times(X.rot, s.lin) + cross(w, X.disp)};
}

/* The coefficients of the ten inertial parameters of the link whose frame's motion is X, in the
 * torque of the joint whose twist there is s. */
template <class T, class S>
inline void inertial_coefficients(const S& X, const Spatial<T>& s, T* c) {
    const VecT<T>& w = X.ang_vel;
    const VecT<T>& wd = X.ang_acc;
    const VecT<T>& a = X.lin_acc;
    const VecT<T>& sw = s.ang;
    const VecT<T>& sv = s.lin;
    c[0] = dot(sv, a);
    const VecT<T> h = (cross(sv, wd) + cross(cross(sv, w), w)) + cross(a, sw);
    c[1] = h.x;
    c[2] = h.y;
    c[3] = h.z;
    const VecT<T> u = cross(sw, w);
    c[4] = sw.x * wd.x + u.x * w.x;
    c[5] = sw.y * wd.y + u.y * w.y;
    c[6] = sw.z * wd.z + u.z * w.z;
    c[7] = (sw.x * wd.y + sw.y * wd.x) + (u.x * w.y + u.y * w.x);
    c[8] = (sw.x * wd.z + sw.z * wd.x) + (u.x * w.z + u.z * w.x);
    c[9] = (sw.y * wd.z + sw.z * wd.y) + (u.y * w.z + u.z * w.y);
}

/* The working values: the joints' twists (n), the inertial coefficients of one link in every row
 * (10 n). */
template <class T>
struct RegressorScratch {
    Spatial<T>* axes;
    T* coefficients;
};

/* The n x 14n regressor of one group of samples whose frames are set, element (i, c) at offset
 * i + c * ld of the sink; qd and qdd: n lane values each. Every element is written. */
template <class T, class S, class Sink>
inline void regressor_rows(const Robot& robot, S* state, const RegressorScratch<T>& w, const T* qd,
                           const T* qdd, const Sink& Y, std::ptrdiff_t ld) {
    const int32_t n = robot.n_links;
    const bool modified = robot.dh_type == 1;
    const VecT<T> at_rest = spread<T>(Vect{0.0, 0.0, 0.0});
    Motion<T> prev{at_rest, at_rest, spread<T>(*robot.gravity)};
    for (int32_t k = 0; k < n; ++k) {
        S& X = state[k];
        const Joint joint = joint_of(robot.links[k]);
        const T qd_k = joint == Joint::kLocked ? T(0.0) : qd[k];
        const T qdd_k = joint == Joint::kLocked ? T(0.0) : qdd[k];
        if (modified) {
            outward_modified(X, prev, joint, qd_k, qdd_k);
        } else {
            outward_standard(X, prev, joint, qd_k, qdd_k);
        }
        prev = Motion<T>{X.ang_vel, X.ang_acc, X.lin_acc};
    }

    const T zero = T(0.0);
    for (int32_t k = 0; k < n; ++k) {
        const S& X = state[k];
        const Link& link = robot.links[k];
        // Every twist so far into frame k; joint k's own, in its frame.
        if (!modified) {
            w.axes[k] = own_axis<T>(joint_of(link));
        }
        const int32_t carried = modified ? k : k + 1;
        for (int32_t i = 0; i < carried; ++i) {
            w.axes[i] = to_next_frame(X, w.axes[i], modified);
        }
        if (modified) {
            w.axes[k] = own_axis<T>(joint_of(link));
        }
        for (int32_t i = 0; i <= k; ++i) {
            inertial_coefficients(X, w.axes[i], w.coefficients + kInertialParameters * i);
        }
        const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(kParametersPerLink) * k;
        for (int32_t c = 0; c < kInertialParameters; ++c) {
            for (int32_t i = 0; i < n; ++i) {
                Y.put(i + (first + c) * ld,
                      i <= k ? w.coefficients[kInertialParameters * i + c] : zero);
            }
        }
        const double G = link.G;
        const double G2 = G * G;
        const double magnitude = std::fabs(G);
        const T drive[4] = {qdd[k] * G2, qd[k] * G2, where_positive(qd[k], magnitude),
                            where_negative(qd[k], magnitude)};
        for (int32_t c = 0; c < 4; ++c) {
            for (int32_t i = 0; i < n; ++i) {
                Y.put(i + (first + kInertialParameters + c) * ld, i == k ? drive[c] : zero);
            }
        }
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_REGRESSOR_H */
