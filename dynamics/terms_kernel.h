/*
 * The joint-space terms and the forward kinematics of one group of samples, written once over the
 * element type T: double for the functions of vandra_dynamics.h, a lane type (lanes.h) for the
 * batches, each lane doing the scalar operations in the scalar order. The constant description of
 * link i is read from robot.links[i], its frame (rot, disp) from state[i]: the Link record itself
 * on the scalar path, a LinkState of lanes otherwise (see ne_kernel.h). Results go through a sink,
 * which puts element `offset` of a sample's output block where that sample's block lies. Nothing
 * is allocated.
 * Private to libVandra, internal linkage throughout (see vect_inline.h).
 */
#ifndef VANDRA_TERMS_KERNEL_H
#define VANDRA_TERMS_KERNEL_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "body_math.h"
#include "lanes.h"
#include "ne_kernel.h"
#include "vandra.h"
#include "vandra_dynamics.h"
#include "vect_inline.h"

namespace vandra {
namespace {

// ---- Sinks -------------------------------------------------------------------------------------

/* Output blocks in memory, one per sample: lane l's block begins `lane_step` doubles after lane
 * l-1's. On the scalar path the step is never used. */
template <class T>
struct BlockSink {
    double* base;
    std::ptrdiff_t lane_step;
    void put(std::ptrdiff_t offset, T value) const {
        Lanes<T>::scatter(base + offset, lane_step, value);
    }
};

/* A block of lane values that the kernels keep working on (the forward dynamics' mass matrix). */
template <class T>
struct LocalSink {
    T* values;
    void put(std::ptrdiff_t offset, T value) const { values[offset] = value; }
};

// ---- Mass matrix -------------------------------------------------------------------------------

// Joint i's frame is the one in which its axis is z through the origin: link frame i-1 (the base
// for i = 0) in the standard convention, link frame i in the modified one. The sweep below keeps
// the composite body of links i .. n-1 in joint i's frame.

// A body or a wrench from link frame i to frame i-1. disp is in link i's own frame in the
// standard convention, so the origin moves first; in the modified convention it is in the
// previous frame, so the axes turn first.
template <class T, class S>
inline Inertia<T> to_previous_standard(const S& X, const Inertia<T>& body) {
    return rotated(X.rot, shifted<T>(body, -X.disp));
}

template <class T, class S>
inline Inertia<T> to_previous_modified(const S& X, const Inertia<T>& body) {
    return shifted<T>(rotated(X.rot, body), -X.disp);
}

template <class T, class S>
inline Wrench<T> to_previous_standard(const S& X, const Wrench<T>& w) {
    return {times(X.rot, w.f), times(X.rot, w.n + cross(X.disp, w.f))};
}

template <class T, class S>
inline Wrench<T> to_previous_modified(const S& X, const Wrench<T>& w) {
    const VecT<T> f = times(X.rot, w.f);
    return {f, times(X.rot, w.n) + cross(X.disp, f)};
}

// The wrench that gives the composite body a unit acceleration of the joint, at rest.
template <class T>
inline Wrench<T> unit_acceleration_wrench(const Inertia<T>& K, Joint joint) {
    using V = VecT<T>;
    switch (joint) {
        case Joint::kRevolute:  // z x h, I z
            return {V{-K.h.y, K.h.x, T(0.0)}, V{K.I.xz, K.I.yz, K.I.zz}};
        case Joint::kPrismatic:  // m z, h x z
            return {V{T(0.0), T(0.0), K.m}, V{K.h.y, -K.h.x, T(0.0)}};
        case Joint::kLocked:
            break;
    }
    return {V{T(0.0), T(0.0), T(0.0)}, V{T(0.0), T(0.0), T(0.0)}};
}

// The share of a wrench, in the joint's frame, that the joint carries.
template <class T>
inline T along_axis(const Wrench<T>& w, Joint joint) {
    switch (joint) {
        case Joint::kRevolute:
            return w.n.z;
        case Joint::kPrismatic:
            return w.f.z;
        case Joint::kLocked:
            break;
    }
    return T(0.0);
}

// Column i from the composite body of links i .. n-1 in joint i's frame: the diagonal with the
// motor inertia, then the wrench carried back to each earlier joint, and the row by symmetry.
// Element (r, c) goes to offset r + c * ld.
template <bool kModified, class T, class S, class Sink>
inline void mass_matrix_column(const Robot& robot, const S* state, const Inertia<T>& K, int32_t i,
                               const Sink& M, std::ptrdiff_t ld) {
    const Link* links = robot.links;
    const Link& link = links[i];
    const Joint joint = joint_of(link);
    Wrench<T> w = unit_acceleration_wrench(K, joint);
    M.put(i + i * ld, along_axis(w, joint) + (link.G * link.G) * link.Jm);
    for (int32_t j = i - 1; j >= 0; --j) {
        // From joint j+1's frame to joint j's: link j+1's transform (modified), link j's
        // (standard).
        w = kModified ? to_previous_modified(state[j + 1], w) : to_previous_standard(state[j], w);
        const T value = along_axis(w, joint_of(links[j]));
        M.put(j + i * ld, value);
        M.put(i + j * ld, value);
    }
}

// The mass matrix by the composite-rigid-body algorithm; symmetric by construction.
template <bool kModified, class T, class S, class Sink>
inline void composite_rigid_body(const Robot& robot, const S* state, const Sink& M,
                                 std::ptrdiff_t ld) {
    const int32_t n = robot.n_links;
    Inertia<T> K = spread<T>(Inertia<double>{0.0, Vect{0.0, 0.0, 0.0}, Sym3<double>{}});
    for (int32_t i = n - 1; i >= 0; --i) {
        const Inertia<T> own = spread<T>(link_inertia(robot.links[i]));
        if (kModified) {
            // Into a value of its own first: assigned back to K, the large record was copied.
            const Inertia<T> carried = i + 1 < n ? to_previous_modified(state[i + 1], K) : K;
            K = carried + own;
        } else {
            K = to_previous_standard(state[i], K + own);
        }
        mass_matrix_column<kModified>(robot, state, K, i, M, ld);
    }
}

template <class T, class S, class Sink>
inline void mass_matrix(const Robot& robot, const S* state, const Sink& M, std::ptrdiff_t ld) {
    if (robot.dh_type == 1) {
        composite_rigid_body<true, T>(robot, state, M, ld);
    } else {
        composite_rigid_body<false, T>(robot, state, M, ld);
    }
}

// ---- Friction ----------------------------------------------------------------------------------

/* f(qd) of one joint: qd * ((G * G) * Bm), then plus (c- + c+) * |G|, where c+ = Tc[0] when
 * qd > 0 and c- = Tc[1] when qd < 0 (each 0 otherwise): newton_euler's friction terms. */
inline double friction_of(const Link& link, double qd) {
    const double G = link.G;
    const double c_pos = qd > 0.0 ? link.Tc[0] : 0.0;
    const double c_neg = qd < 0.0 ? link.Tc[1] : 0.0;  // carries its own sign
    return (c_neg + c_pos) * std::fabs(G) + qd * ((G * G) * link.Bm);
}

// ---- Solving M x = b ---------------------------------------------------------------------------

/* Whether the LDL^T factorisation stops at a joint: its diagonal element is at most `floor` (the
 * tolerance times the largest diagonal element) or its pivot is at most the tolerance times that
 * element. Negated comparisons, so that a NaN stops it too. */
inline bool pivot_fails(double diagonal, double pivot, double floor) {
    return !(diagonal > floor) || !(pivot > VANDRA_PIVOT_TOLERANCE * diagonal);
}

/* What the factorisation does at each pivot. The scalar path stops at the first joint without a
 * pivot of its own; lanes cannot stop for one lane, so they go on and keep every joint's
 * diagonal element and pivot, which each lane's samples are judged by afterwards. */
struct StopAtFailedPivot {
    bool stops(int32_t, double diagonal, double pivot, double floor) const {
        return pivot_fails(diagonal, pivot, floor);
    }
};

template <class T>
struct KeepPivots {
    T* diagonals;  // n values each
    T* pivots;
    T* floor;  // one value
    bool stops(int32_t j, T diagonal, T pivot, T floor_value) const {
        diagonals[j] = diagonal;
        pivots[j] = pivot;
        *floor = floor_value;
        return false;
    }
};

/* LDL^T in place in the lower triangle of the n x n matrix A (element (r, c) at A[r + c * n]):
 * L below the diagonal, D on it, and the inverse of D in inverse_d (n values) so that the solve
 * only multiplies. Returns 0, or j + 1 when `check` stops it at joint j. row_d: n values. */
template <class T, class Check>
inline int32_t factor_ldlt(T* A, int32_t n, T* inverse_d, T* row_d, const Check& check) {
    auto a = [A, n](int32_t r, int32_t c) -> T& {
        return A[r + static_cast<std::ptrdiff_t>(c) * n];
    };
    T largest = T(0.0);
    for (int32_t k = 0; k < n; ++k) {
        largest = greater_of(a(k, k), largest);
    }
    const T floor = VANDRA_PIVOT_TOLERANCE * largest;
    for (int32_t j = 0; j < n; ++j) {
        const T diagonal = a(j, j);
        T pivot = diagonal;
        for (int32_t k = 0; k < j; ++k) {
            row_d[k] = a(j, k) * a(k, k);  // L(j, k) D(k)
            pivot = pivot - a(j, k) * row_d[k];
        }
        if (check.stops(j, diagonal, pivot, floor)) {
            return j + 1;
        }
        const T inverse = 1.0 / pivot;
        a(j, j) = pivot;
        inverse_d[j] = inverse;
        for (int32_t i = j + 1; i < n; ++i) {
            T sum = a(i, j);
            for (int32_t k = 0; k < j; ++k) {
                sum = sum - a(i, k) * row_d[k];
            }
            a(i, j) = sum * inverse;
        }
    }
    return 0;
}

/* x = (L D L^T)^-1 x for the factor of factor_ldlt. */
template <class T>
inline void solve_ldlt(const T* A, const T* inverse_d, int32_t n, T* x) {
    auto a = [A, n](int32_t r, int32_t c) { return A[r + static_cast<std::ptrdiff_t>(c) * n]; };
    for (int32_t i = 0; i < n; ++i) {
        T sum = x[i];
        for (int32_t k = 0; k < i; ++k) {
            sum = sum - a(i, k) * x[k];
        }
        x[i] = sum;
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        T sum = x[i] * inverse_d[i];
        for (int32_t k = i + 1; k < n; ++k) {
            sum = sum - a(k, i) * x[k];
        }
        x[i] = sum;
    }
}

// ---- Forward dynamics --------------------------------------------------------------------------

/* The working values of the forward dynamics of one group: n x n lane values of M, n lane values
 * each of the right-hand side and the factorisation's rows, and, as doubles, the group's
 * velocities and the torques h packed with stride kWidth (n * kWidth each). */
template <class T>
struct ForwardScratch {
    T* M;
    T* rhs;
    T* inverse_d;
    T* row_d;
    double* qd;
    double* h;
};

/* qdd = M^-1 (tau - h) for the group whose frames are set: h = newton_euler(q, qd, 0, fext),
 * joint i of the group read at qd + i*stride and tau + i*stride, written at qdd + i*stride.
 * Returns what `check` made of the factorisation (0 when it went through); qdd is then written
 * for every lane, and the caller judges each lane by the pivots that `check` kept. The scalar
 * path returns at the failed joint and writes nothing. */
template <class T, class S, class Check>
inline int32_t forward_dynamics_group(const Robot& robot, S* state, const ForwardScratch<T>& w,
                                      const double* qd, const double* tau, const double* fext,
                                      std::ptrdiff_t stride, double* qdd, const Check& check) {
    constexpr int kWidth = Lanes<T>::kWidth;
    const int32_t n = robot.n_links;
    mass_matrix<T>(robot, state, LocalSink<T>{w.M}, n);
    for (int32_t i = 0; i < n; ++i) {
        for (int lane = 0; lane < kWidth; ++lane) {
            w.qd[i * kWidth + lane] = qd[i * stride + lane];
        }
    }
    // h(q, qd) with the tip load: the velocity products, gravity and friction.
    newton_euler_sweeps<true, T>(robot, state, w.h, w.qd, nullptr, fext, kWidth);
    for (int32_t i = 0; i < n; ++i) {
        w.rhs[i] = Lanes<T>::load(tau + i * stride) - Lanes<T>::load(w.h + i * kWidth);
    }
    const int32_t stopped = factor_ldlt<T>(w.M, n, w.inverse_d, w.row_d, check);
    if (stopped != 0) {
        return stopped;
    }
    solve_ldlt<T>(w.M, w.inverse_d, n, w.rhs);
    for (int32_t i = 0; i < n; ++i) {
        Lanes<T>::store(qdd + i * stride, w.rhs[i]);
    }
    return 0;
}

/* The caller's work area of vandra_workspace_size(n) bytes: n link records, then
 * n * n + 5 * n doubles. */
inline std::size_t work_link_count(int32_t n) {
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

inline Link* work_links(void* work) {
    return static_cast<Link*>(work);
}

inline double* work_values(void* work, int32_t n) {
    return reinterpret_cast<double*>(static_cast<char*>(work) + work_link_count(n) * sizeof(Link));
}

inline std::size_t work_bytes(int32_t n) {
    const std::size_t count = work_link_count(n);
    return count * sizeof(Link) + (count * count + 5 * count) * sizeof(double);
}

/* The forward dynamics' working values in the doubles of a work area. */
inline ForwardScratch<double> forward_scratch_in(double* values, int32_t n) {
    const std::ptrdiff_t count = n;
    double* M = values;
    double* rhs = M + count * count;
    return ForwardScratch<double>{
        M, rhs, rhs + count, rhs + 2 * count, rhs + 3 * count, rhs + 4 * count};
}

// ---- Forward kinematics ------------------------------------------------------------------------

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

/* The geometric Jacobian of the last link's frame origin: column k in the 6 values at
 * columns[k * ld ...] (linear velocity, then angular), ld >= 6. One outward pass leaves each
 * joint's axis and a point on it in its column; once the last origin is known, each column
 * becomes that joint's velocity contribution, in the base frame or in the last link's frame. */
template <class T, class S>
inline void jacobian_columns(const Robot& robot, const S* state, T* columns, std::ptrdiff_t ld,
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

#endif /* VANDRA_TERMS_KERNEL_H */
