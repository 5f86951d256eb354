// Closed-form inverse kinematics of six-axis arms whose last three axes meet in one point.
//
// The robot is first written as a chain of six standard DH links (a modified description becomes
// one with the twist and length of each next link and a fixed transform before the first). The
// target, freed of base, tool and that transform, gives the wrist centre w, which only joints 1
// to 3 place:
//   - axes 2 and 3 are parallel, so w's coordinate along axis 2 (z of frame 1) is fixed:
//     s1 wx - c1 wy = k, two angles of joint 1 (shoulder);
//   - in frame 1, joints 2 and 3 form a planar arm of lengths a2 and L = |(a3, sin(alpha3) d4)|,
//     two angles of joint 3 (elbow) by the law of cosines, then joint 2;
//   - the wrist's rotation R36 = Rz(t4) Rx(alpha4) Rz(t5) Rx(alpha5) Rz(t6) Rx(alpha6) gives t5
//     from its third column, two angles (wrist), t4 from the same column and t6 from the rest.
// Sines and cosines come from the geometry itself wherever it gives them, so that an angle is
// computed once, by atan2.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "kernels/pose_math.h"
#include "vandra_ik.h"

namespace vandra {
namespace ik {

using namespace vandra::pose;

namespace {

constexpr int kJoints = 6;
constexpr int kSolutions = VANDRA_IK_ANALYTIC_SOLUTIONS;
constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A twist whose sine is at most kFlat is taken as 0 or pi, a length at most kFlat times the arm's
// size as 0 (where the closed form needs them so); where it needs them apart from 0, they must be
// above kApart (times the size), or the solution would lose the accuracy it is checked to.
constexpr double kFlat = 1e-12;
constexpr double kApart = 1e-6;
// How far beyond 1 the cosine of an angle may come from rounding at the edge of reach.
constexpr double kEdge = 1e-10;

// The robot as six standard DH links: joint i turns t_i = q_i + offset_i.
struct Geometry {
    double a[kJoints], d[kJoints], sa[kJoints], ca[kJoints], offset[kJoints];
    Frame before;  // the transform before the first link (modified descriptions)
    bool has_before;
    double size;
    // Derived: the wrist centre from the last frame's origin, in the last frame; the fixed
    // coordinate of the wrist centre along axis 2; the forearm's length and its direction.
    double centre[3];
    double k_axis;
    double L, cos_gamma, sin_gamma;
    bool right_angled_wrist;  // both wrist twists are right angles
};

// The refusal and its joint (0 when none applies), or admitted.
struct Verdict {
    int32_t code;
    int32_t joint;
};

Frame turn_then_shift_x(double alpha, double a) {
    Frame F = identity_frame();
    const double c = std::cos(alpha), s = std::sin(alpha);
    F.R[4] = c;
    F.R[5] = s;
    F.R[7] = -s;
    F.R[8] = c;
    F.p[0] = a;
    return F;
}

Verdict describe(const Robot& robot, Geometry& g) {
    if (robot.n_links != kJoints) {
        return {VANDRA_IK_ANALYTIC_NOT_SIX_JOINTS, robot.n_links};
    }
    if (robot.dh_type != 0 && robot.dh_type != 1) {
        return {VANDRA_IK_ANALYTIC_CONVENTION, 0};
    }
    const Link* L = robot.links;
    for (int i = 0; i < kJoints; ++i) {
        if (L[i].joint_type != 0) {
            return {VANDRA_IK_ANALYTIC_NOT_REVOLUTE, i + 1};
        }
        if (!std::isfinite(L[i].a) || !std::isfinite(L[i].alpha) || !std::isfinite(L[i].d) ||
            !std::isfinite(L[i].q_offset)) {
            return {VANDRA_IK_ANALYTIC_NOT_FINITE, i + 1};
        }
    }
    const bool modified = robot.dh_type == 1;
    g.size = 1.0;
    for (int i = 0; i < kJoints; ++i) {
        // A modified link's twist and length lead to it: they belong to the standard link before.
        const double alpha = modified ? (i + 1 < kJoints ? L[i + 1].alpha : 0.0) : L[i].alpha;
        g.a[i] = modified ? (i + 1 < kJoints ? L[i + 1].a : 0.0) : L[i].a;
        g.d[i] = L[i].d;
        g.sa[i] = std::sin(alpha);
        g.ca[i] = std::cos(alpha);
        g.offset[i] = L[i].q_offset;
        g.size += std::fabs(g.a[i]) + std::fabs(g.d[i]);
    }
    g.has_before = modified && (L[0].alpha != 0.0 || L[0].a != 0.0);
    g.before = g.has_before ? turn_then_shift_x(L[0].alpha, L[0].a) : identity_frame();
    if (modified) {
        g.size += std::fabs(L[0].a);
    }
    const double zero_length = kFlat * g.size;
    const double short_length = kApart * g.size;
    if (std::fabs(g.sa[0]) <= kApart) {
        return {VANDRA_IK_ANALYTIC_AXES_1_2_PARALLEL, 0};
    }
    if (std::fabs(g.sa[1]) > kFlat) {
        return {VANDRA_IK_ANALYTIC_AXES_2_3_NOT_PARALLEL, 0};
    }
    if (std::fabs(g.a[1]) <= short_length) {
        return {VANDRA_IK_ANALYTIC_AXES_2_3_COINCIDE, 0};
    }
    if (std::fabs(g.a[3]) > zero_length || std::fabs(g.a[4]) > zero_length ||
        std::fabs(g.d[4]) > zero_length) {
        return {VANDRA_IK_ANALYTIC_WRIST_NOT_SPHERICAL, 0};
    }
    if (std::fabs(g.sa[3]) <= kApart) {
        return {VANDRA_IK_ANALYTIC_WRIST_AXES_PARALLEL, 4};
    }
    if (std::fabs(g.sa[4]) <= kApart) {
        return {VANDRA_IK_ANALYTIC_WRIST_AXES_PARALLEL, 5};
    }
    // Axes 2 and 3 taken as exactly parallel from here on.
    g.sa[1] = 0.0;
    g.ca[1] = g.ca[1] < 0.0 ? -1.0 : 1.0;
    const double lateral = g.sa[2] * g.d[3];
    g.L = std::hypot(g.a[2], lateral);
    if (g.L <= short_length) {
        return {VANDRA_IK_ANALYTIC_CENTRE_ON_AXIS_3, 0};
    }
    g.cos_gamma = g.a[2] / g.L;
    g.sin_gamma = lateral / g.L;
    g.right_angled_wrist = std::fabs(std::fabs(g.sa[3]) - 1.0) <= kFlat &&
                           std::fabs(std::fabs(g.sa[4]) - 1.0) <= kFlat;
    g.k_axis = g.d[1] + g.ca[1] * (g.d[2] + g.ca[2] * g.d[3]);
    g.centre[0] = -g.a[5];
    g.centre[1] = -g.d[5] * g.sa[5];
    g.centre[2] = -g.d[5] * g.ca[5];
    return {VANDRA_IK_ANALYTIC_ADMITTED, 0};
}

// Rz(t) Rx(alpha) from the sines and cosines, column-major.
void rz_rx(double c, double s, double ca, double sa, double* R) {
    R[0] = c;
    R[1] = s;
    R[2] = 0.0;
    R[3] = -s * ca;
    R[4] = c * ca;
    R[5] = sa;
    R[6] = s * sa;
    R[7] = -c * sa;
    R[8] = ca;
}

// A B and A' B of 3x3 matrices.
void times(const double* A, const double* B, double* out) {
    for (int c = 0; c < 3; ++c) {
        rotate(A, B + 3 * c, out + 3 * c);
    }
}

void trans_times(const double* A, const double* B, double* out) {
    for (int c = 0; c < 3; ++c) {
        rotate_back(A, B + 3 * c, out + 3 * c);
    }
}

// A cosine that rounding took slightly beyond [-1, 1] brought back; NaN when it is out of reach.
double cosine_within_reach(double c) {
    if (c > 1.0) {
        return c <= 1.0 + kEdge ? 1.0 : kNaN;
    }
    if (c < -1.0) {
        return c >= -1.0 - kEdge ? -1.0 : kNaN;
    }
    return c;  // NaN stays NaN
}

// Joints 4 to 6 for the rotation M = R03' R06 Rx(alpha6)', both wrist branches: t5 from M's
// third column (s5 >= 0 into plain, s5 < 0 into flipped), t4 from the same column and t6 from
// what joints 4 and 5 leave. False when the wrist cannot reach M (a wrist whose axes do not
// cross at right angles does not reach every rotation).
bool wrist(const Geometry& g, const double* M, double* plain, double* flipped) {
    const double ca4 = g.ca[3], sa4 = g.sa[3], ca5 = g.ca[4], sa5 = g.sa[4];
    const double mx = M[6], my = M[7], mz = M[8];
    const double c5 = cosine_within_reach((ca4 * ca5 - mz) / (sa4 * sa5));
    if (std::isnan(c5)) {
        return false;
    }
    // |(x', y')| = |(mx, my)|, where (x', y') is the column before joint 4 turns it; with the
    // sine taken from it the angle keeps its accuracy near the wrist's singular pose.
    const double y_part = -ca4 * sa5 * c5 - sa4 * ca5;
    const double planar = mx * mx + my * my - y_part * y_part;
    const double s5_size = std::sqrt(planar > 0.0 ? planar : 0.0) / std::fabs(sa5);
    for (int branch = 0; branch < 2; ++branch) {
        double* t = branch == 0 ? plain : flipped;
        if (branch == 1 && g.right_angled_wrist) {
            // Rz(t4 + pi) Rx(a4) Rz(-t5) Rx(a5) Rz(t6 + pi) is the same rotation when both twists
            // are right angles.
            t[3] = plain[3] + kPi;
            t[4] = -plain[4];
            t[5] = plain[5] + kPi;
            break;
        }
        const double s5 = branch == 0 ? s5_size : -s5_size;
        t[4] = std::atan2(s5, c5);
        const double x_part = sa5 * s5;
        double c4 = x_part * mx + y_part * my;
        double s4 = x_part * my - y_part * mx;
        const double size4 = std::sqrt(c4 * c4 + s4 * s4);
        if (size4 > 0.0) {
            c4 /= size4;
            s4 /= size4;
        } else {  // the wrist's singular pose: any t4 will do, t6 takes the rest
            c4 = 1.0;
            s4 = 0.0;
        }
        t[3] = std::atan2(s4, c4);
        const double size5 = std::sqrt(s5 * s5 + c5 * c5);
        double R4[9], R5[9];
        rz_rx(c4, s4, ca4, sa4, R4);
        rz_rx(c5 / size5, s5 / size5, ca5, sa5, R5);
        // Rz(t6) = (R4 R5)' M: its first column from the first two columns of R4 R5.
        double u[3], v[3];
        rotate(R4, R5, u);
        rotate(R4, R5 + 3, v);
        const double c6 = (u[0] * M[0] + u[1] * M[1]) + u[2] * M[2];
        const double s6 = (v[0] * M[0] + v[1] * M[1]) + v[2] * M[2];
        t[5] = std::atan2(s6, c6);
    }
    return true;
}

// The DH angles of the eight solutions of one pose (freed of base, tool and the transform
// before the first link) into t[8][6]; exists[s] whether solution s exists.
void solve_pose(const Geometry& g, const Frame& F, double t[kSolutions][kJoints],
                bool exists[kSolutions]) {
    for (int s = 0; s < kSolutions; ++s) {
        exists[s] = false;
    }
    double w[3];
    rotate(F.R, g.centre, w);
    for (int r = 0; r < 3; ++r) {
        w[r] += F.p[r];
    }
    const double sa1 = g.sa[0], ca1 = g.ca[0];
    const double k = (g.k_axis - ca1 * (w[2] - g.d[0])) / sa1;
    const double r2 = w[0] * w[0] + w[1] * w[1];
    double disc = r2 - k * k;
    if (disc < 0.0) {
        if (!(disc >= -kEdge * (r2 + k * k))) {
            return;  // the wrist centre is out of the shoulder's reach (or NaN)
        }
        disc = 0.0;
    }
    const double root = std::sqrt(disc);
    for (int shoulder = 0; shoulder < 2; ++shoulder) {
        const double sign = shoulder == 0 ? 1.0 : -1.0;
        double c1 = 1.0, s1 = 0.0;
        if (r2 > 0.0) {
            c1 = (-k * w[1] + sign * w[0] * root) / r2;
            s1 = (k * w[0] + sign * w[1] * root) / r2;
        } else if (shoulder == 1) {
            c1 = -1.0;  // on axis 1: any angle; the two shoulders half a turn apart
        }
        const double t1 = std::atan2(s1, c1);
        // The wrist centre in frame 1.
        const double ux = (c1 * w[0] + s1 * w[1]) - g.a[0];
        const double uy = -s1 * w[0] + c1 * w[1];
        const double uz = w[2] - g.d[0];
        const double x1 = ux;
        const double y1 = ca1 * uy + sa1 * uz;
        const double a2 = g.a[1], L = g.L;
        const double cd =
            cosine_within_reach(((x1 * x1 + y1 * y1) - a2 * a2 - L * L) / (2.0 * a2 * L));
        if (std::isnan(cd)) {
            continue;
        }
        const double sd_size = std::sqrt(1.0 - cd * cd);
        // Elbow up: the elbow on the side of the line from joint 2 to the wrist centre toward +z
        // of the base (+y1 carries sin(alpha1) of it).
        const double up_sign = -(g.ca[1] * a2 * (x1 != 0.0 ? x1 : 1.0) * sa1);
        for (int elbow = 0; elbow < 2; ++elbow) {
            const double sd = (elbow == 0) == (up_sign >= 0.0) ? sd_size : -sd_size;
            const double A = a2 + L * cd, B = g.ca[1] * L * sd;
            // The turn from (A, B) to (x1, y1), of unit length even where rounding leaves their
            // lengths apart (near axis 2, where both are short).
            double c2 = A * x1 + B * y1, s2 = A * y1 - B * x1;
            const double size2 = std::sqrt(c2 * c2 + s2 * s2);
            if (size2 > 0.0) {
                c2 /= size2;
                s2 /= size2;
            } else {
                c2 = 1.0;
                s2 = 0.0;
            }
            const double c3 = g.cos_gamma * cd - g.sin_gamma * sd;
            const double s3 = g.sin_gamma * cd + g.cos_gamma * sd;
            double R1[9], R2[9], R3[9], R12[9], R03[9], M0[9], M[9];
            rz_rx(c1, s1, ca1, sa1, R1);
            rz_rx(c2, s2, g.ca[1], 0.0, R2);
            rz_rx(c3, s3, g.ca[2], g.sa[2], R3);
            times(R1, R2, R12);
            times(R12, R3, R03);
            trans_times(R03, F.R, M0);
            // M = M0 Rx(alpha6)': the columns 1 and 2 turned back by alpha6.
            const double ca6 = g.ca[5], sa6 = g.sa[5];
            for (int r = 0; r < 3; ++r) {
                M[r] = M0[r];
                M[3 + r] = ca6 * M0[3 + r] - sa6 * M0[6 + r];
                M[6 + r] = sa6 * M0[3 + r] + ca6 * M0[6 + r];
            }
            const double t2 = std::atan2(s2, c2), t3 = std::atan2(s3, c3);
            double* plain = t[4 * shoulder + 2 * elbow];
            double* flipped = t[4 * shoulder + 2 * elbow + 1];
            const bool reached = wrist(g, M, plain, flipped);
            for (double* ts : {plain, flipped}) {
                ts[0] = t1;
                ts[1] = t2;
                ts[2] = t3;
            }
            exists[4 * shoulder + 2 * elbow] = reached;
            exists[4 * shoulder + 2 * elbow + 1] = reached;
        }
    }
}

// Whether q lies within [lo, hi] up to the rounding of the solution (a target on a limit gives
// an angle a few units of 2^-52 beyond it), taking it onto the limit when beyond.
bool inside(double& q, double lo, double hi) {
    constexpr double kRounding = 1e-12;
    if (q >= lo && q <= hi) {
        return true;
    }
    if (q < lo && q >= lo - kRounding * (1.0 + std::fabs(lo))) {
        q = lo;
        return true;
    }
    if (q > hi && q <= hi + kRounding * (1.0 + std::fabs(hi))) {
        q = hi;
        return true;
    }
    return false;
}

// A joint angle as the value of [-pi, pi) or, when that is outside the limits, 2 pi away inside
// them; false when neither is inside.
bool within_limits(double& q, double lo, double hi) {
    q = q - 2.0 * kPi * std::floor((q + kPi) / (2.0 * kPi));
    for (double shifted : {q, q + 2.0 * kPi, q - 2.0 * kPi}) {
        if (inside(shifted, lo, hi)) {
            q = shifted;
            return true;
        }
    }
    return false;
}

// The solutions of one target pose T in the world: joints of solution s at q[s][k].
void solve_target(const Geometry& g, const VandraArm& arm, const double* T,
                  double q[kSolutions][kJoints], bool valid[kSolutions]) {
    Frame F = frame_of(T);
    if (!is_rigid(F)) {
        F.p[0] = kNaN;  // no solution for what is not a pose
    }
    if (!is_identity(arm.base)) {
        F = compose_inverse(frame_of(arm.base), F);
    }
    if (g.has_before) {
        F = compose_inverse(g.before, F);
    }
    if (!is_identity(arm.tool)) {
        F = compose_with_inverse(F, frame_of(arm.tool));
    }
    bool exists[kSolutions];
    solve_pose(g, F, q, exists);
    for (int s = 0; s < kSolutions; ++s) {
        valid[s] = exists[s];
        for (int k = 0; k < kJoints; ++k) {
            if (!exists[s]) {
                q[s][k] = kNaN;
                continue;
            }
            q[s][k] -= g.offset[k];
            const double lo = arm.qlim != nullptr ? arm.qlim[k] : -kPi;
            const double hi = arm.qlim != nullptr ? arm.qlim[kJoints + k] : kPi;
            valid[s] = within_limits(q[s][k], lo, hi) && valid[s];
        }
    }
}

// The value q + 2 pi m nearest to the reference within the limits (q itself lies within them).
double nearest_turn(double q, double ref, double lo, double hi) {
    if (!std::isfinite(ref)) {
        return q;
    }
    const double turns = std::round((ref - q) / (2.0 * kPi));
    double best = q;
    for (double m : {turns, turns - 1.0, turns + 1.0}) {
        const double c = q + 2.0 * kPi * m;
        if (c >= lo && c <= hi && std::fabs(c - ref) < std::fabs(best - ref)) {
            best = c;
        }
    }
    return best;
}

// The reason of a refusal as an English phrase.
void explain(const Verdict& v, char* text, size_t size) {
    const int joint = v.joint;
    switch (v.code) {
        case VANDRA_IK_ANALYTIC_NOT_SIX_JOINTS:
            std::snprintf(text, size, "it has %d joints, not six", joint);
            break;
        case VANDRA_IK_ANALYTIC_NOT_REVOLUTE:
            std::snprintf(text, size, "joint %d is not revolute", joint);
            break;
        case VANDRA_IK_ANALYTIC_NOT_FINITE:
            std::snprintf(text, size, "joint %d has a parameter that is not finite", joint);
            break;
        case VANDRA_IK_ANALYTIC_CONVENTION:
            std::snprintf(text, size,
                          "its Denavit-Hartenberg convention is neither standard nor modified");
            break;
        case VANDRA_IK_ANALYTIC_AXES_1_2_PARALLEL:
            std::snprintf(text, size, "the axes of joints 1 and 2 are parallel");
            break;
        case VANDRA_IK_ANALYTIC_AXES_2_3_NOT_PARALLEL:
            std::snprintf(text, size, "the axes of joints 2 and 3 are not parallel");
            break;
        case VANDRA_IK_ANALYTIC_AXES_2_3_COINCIDE:
            std::snprintf(text, size, "the axes of joints 2 and 3 coincide");
            break;
        case VANDRA_IK_ANALYTIC_CENTRE_ON_AXIS_3:
            std::snprintf(text, size, "the wrist centre lies on the axis of joint 3");
            break;
        case VANDRA_IK_ANALYTIC_WRIST_NOT_SPHERICAL:
            std::snprintf(text, size, "the axes of joints 4, 5 and 6 do not meet in one point");
            break;
        case VANDRA_IK_ANALYTIC_WRIST_AXES_PARALLEL:
            std::snprintf(text, size, "the axes of joints %d and %d are parallel", joint,
                          joint + 1);
            break;
        default:
            text[0] = '\0';
            break;
    }
}

}  // namespace
}  // namespace ik
}  // namespace vandra

int32_t vandra_ikine_analytic_check(const Robot* robot, char* text, size_t size) {
    using namespace vandra::ik;
    Geometry g;
    const Verdict v = describe(*robot, g);
    if (text != nullptr && size > 0) {
        explain(v, text, size);
    }
    return v.code;
}

int32_t vandra_ikine_analytic(const VandraArm* arm, const double* T, int32_t samples, double* Q,
                              int32_t* valid) {
    using namespace vandra::ik;
    if (samples <= 0) {
        return 0;
    }
    Geometry g;
    const bool admitted = describe(*arm->robot, g).code == VANDRA_IK_ANALYTIC_ADMITTED;
    const std::ptrdiff_t rows = static_cast<std::ptrdiff_t>(kSolutions) * samples;
    int32_t count = 0;
    for (int32_t j = 0; j < samples; ++j) {
        double q[kSolutions][kJoints];
        bool ok[kSolutions] = {};
        if (admitted) {
            solve_target(g, *arm, T + 16 * static_cast<std::ptrdiff_t>(j), q, ok);
        }
        for (int s = 0; s < kSolutions; ++s) {
            const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(kSolutions) * j + s;
            for (int k = 0; k < kJoints; ++k) {
                Q[row + k * rows] = admitted ? q[s][k] : kNaN;
            }
            valid[row] = ok[s] ? 1 : 0;
            count += ok[s] ? 1 : 0;
        }
    }
    return count;
}

int32_t vandra_ikine_analytic_nearest(const VandraArm* arm, const double* T, int32_t samples,
                                      const double* qref, int32_t qref_rows, double* Q,
                                      int32_t* ok) {
    using namespace vandra::ik;
    if (samples <= 0) {
        return 0;
    }
    Geometry g;
    const bool admitted = describe(*arm->robot, g).code == VANDRA_IK_ANALYTIC_ADMITTED;
    double lo[kJoints], hi[kJoints], ref[kJoints];
    for (int k = 0; k < kJoints; ++k) {
        lo[k] = arm->qlim != nullptr ? arm->qlim[k] : -std::numeric_limits<double>::infinity();
        hi[k] =
            arm->qlim != nullptr ? arm->qlim[kJoints + k] : std::numeric_limits<double>::infinity();
        ref[k] = std::isfinite(lo[k]) && std::isfinite(hi[k]) ? 0.5 * (lo[k] + hi[k])
                                                              : (lo[k] > 0.0   ? lo[k]
                                                                 : hi[k] < 0.0 ? hi[k]
                                                                               : 0.0);
    }
    const bool per_sample = qref != nullptr && qref_rows == samples;
    const std::ptrdiff_t stride = qref_rows > 0 ? qref_rows : 1;
    int32_t solved = 0;
    for (int32_t j = 0; j < samples; ++j) {
        if (qref != nullptr) {
            const double* row = qref + (per_sample ? j : 0);
            for (int k = 0; k < kJoints; ++k) {
                ref[k] = row[k * stride];
            }
        }
        double q[kSolutions][kJoints];
        bool valid[kSolutions] = {};
        if (admitted) {
            solve_target(g, *arm, T + 16 * static_cast<std::ptrdiff_t>(j), q, valid);
        }
        int best = -1;
        double best_distance = 0.0;
        for (int s = 0; s < kSolutions; ++s) {
            if (!valid[s]) {
                continue;
            }
            double distance = 0.0;
            for (int k = 0; k < kJoints; ++k) {
                q[s][k] = nearest_turn(q[s][k], ref[k], lo[k], hi[k]);
                const double d = std::isfinite(ref[k]) ? q[s][k] - ref[k] : 0.0;
                distance += d * d;
            }
            if (best < 0 || distance < best_distance) {
                best = s;
                best_distance = distance;
            }
        }
        for (int k = 0; k < kJoints; ++k) {
            const double value = best >= 0 ? q[best][k] : kNaN;
            Q[j + static_cast<std::ptrdiff_t>(k) * samples] = value;
            if (best >= 0 && qref == nullptr) {
                ref[k] = value;
            }
        }
        if (ok != nullptr) {
            ok[j] = best >= 0 ? 1 : 0;
        }
        solved += best >= 0 ? 1 : 0;
    }
    return solved;
}
