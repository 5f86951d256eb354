// Recursive Newton-Euler inverse dynamics: an outward sweep of velocities and accelerations from
// the base, an inward sweep of forces and moments from the tip, then each joint's force or torque
// with the drive terms. Every intermediate is a local value; nothing is allocated.
#include <cmath>
#include <cstddef>

#include "vandra.h"
#include "vect_inline.h"

namespace vandra {
namespace {

constexpr Vect kZero{0.0, 0.0, 0.0};
constexpr Vect kZ{0.0, 0.0, 1.0};

// A joint type other than revolute and prismatic is taken as locked: the link moves rigidly
// with its predecessor and the joint contributes no axis term.
enum class Joint { kRevolute, kPrismatic, kLocked };

Joint joint_of(const Link& link) {
    switch (link.joint_type) {
        case 0:
            return Joint::kRevolute;
        case 1:
            return Joint::kPrismatic;
        default:
            return Joint::kLocked;
    }
}

// Motion of a link's predecessor: the previous link, or for link 0 the base at rest.
struct Motion {
    Vect w;   // angular velocity
    Vect wd;  // angular acceleration
    Vect vd;  // linear acceleration of the origin
};

// Standard convention: joint i moves about z of the previous frame, R_i^T z in this one.
void outward_standard(Link& L, const Motion& prev, Joint joint, double qd, double qdd) {
    const double* R = L.rot;
    const Vect& p = L.disp;
    const Vect qd_z{0.0, 0.0, qd};
    const Vect qdd_z{0.0, 0.0, qdd};
    Vect& w = L.ang_vel;
    Vect& wd = L.ang_acc;
    if (joint == Joint::kRevolute) {
        w = trans_times(R, prev.w + qd_z);
        wd = trans_times(R, (prev.wd + qdd_z) + cross(prev.w, qd_z));
        L.lin_acc = (cross(wd, p) + cross(w, cross(w, p))) + trans_times(R, prev.vd);
    } else {
        w = trans_times(R, prev.w);
        wd = trans_times(R, prev.wd);
        L.lin_acc = ((trans_times(R, qdd_z + prev.vd) + cross(wd, p)) +
                     2.0 * cross(w, trans_times(R, qd_z))) +
                    cross(w, cross(w, p));
    }
}

// Modified convention: joint i moves about z of this link's own frame.
void outward_modified(Link& L, const Motion& prev, Joint joint, double qd, double qdd) {
    const double* R = L.rot;
    const Vect& p = L.disp;
    const Vect qd_z{0.0, 0.0, qd};
    const Vect qdd_z{0.0, 0.0, qdd};
    const Vect w_in = trans_times(R, prev.w);  // the predecessor's rotation, in this frame
    const Vect origin_acc =
        trans_times(R, (cross(prev.wd, p) + cross(prev.w, cross(prev.w, p))) + prev.vd);
    if (joint == Joint::kRevolute) {
        L.ang_vel = w_in + qd_z;
        L.ang_acc = (cross(w_in, qd_z) + trans_times(R, prev.wd)) + qdd_z;
        L.lin_acc = origin_acc;
    } else {
        L.ang_vel = w_in;
        L.ang_acc = trans_times(R, prev.wd);
        L.lin_acc = (origin_acc + 2.0 * cross(w_in, qd_z)) + qdd_z;
    }
}

void set_com_acc(Link& L) {
    const Vect& s = *L.r;
    const Vect& w = L.ang_vel;
    L.com_acc = (cross(L.ang_acc, s) + cross(w, cross(w, s))) + L.lin_acc;
}

// The load on the last link's successor, or no load.
struct Load {
    Vect f;
    Vect n;
};

// next is link i+1, or null for the last link, which carries the external load instead.
void inward_standard(Link& L, const Link* next, const Load& tip) {
    const Vect& p = L.disp;
    const Vect& s = *L.r;
    const Vect F = L.m * L.com_acc;
    const Vect N = times(L.I, L.ang_acc) + cross(L.ang_vel, times(L.I, L.ang_vel));
    if (next) {
        const double* Rn = next->rot;
        L.force = F + times(Rn, next->force);
        const Vect carried = times(Rn, cross(trans_times(Rn, p), next->force) + next->moment);
        L.moment = (cross(p + s, F) + carried) + N;
    } else {
        L.force = F + tip.f;
        L.moment = ((cross(p + s, F) + cross(p, tip.f)) + tip.n) + N;
    }
}

void inward_modified(Link& L, const Link* next, const Load& tip) {
    const Vect& s = *L.r;
    const Vect F = L.m * L.com_acc;
    const Vect N = times(L.I, L.ang_acc) + cross(L.ang_vel, times(L.I, L.ang_vel));
    if (next) {
        const double* Rn = next->rot;
        const Vect f_next = times(Rn, next->force);
        L.force = f_next + F;
        L.moment = ((times(Rn, next->moment) + cross(next->disp, f_next)) + cross(s, F)) + N;
    } else {
        L.force = tip.f + F;
        L.moment = (tip.n + cross(s, F)) + N;
    }
}

// The joint's share of the link's moment (revolute) or force (prismatic), then motor inertia,
// viscous and Coulomb friction reflected through the gear ratio.
double joint_force(const Link& L, bool modified, Joint joint, double qd, double qdd) {
    const Vect u = modified ? kZ : trans_times(L.rot, kZ);
    double t = 0.0;
    if (joint == Joint::kRevolute) {
        t = dot(L.moment, u);
    } else if (joint == Joint::kPrismatic) {
        t = dot(L.force, u);
    }
    const double G = L.G;
    t = qdd * ((G * G) * L.Jm) + t;
    t = qd * ((G * G) * L.Bm) + t;
    const double c_pos = qd > 0.0 ? L.Tc[0] : 0.0;
    const double c_neg = qd < 0.0 ? L.Tc[1] : 0.0;  // carries its own sign
    t = (c_neg + c_pos) * std::fabs(G) + t;
    return t;
}

}  // namespace
}  // namespace vandra

void newton_euler(Robot* robot, double* tau, const double* qd, const double* qdd,
                  const double* fext, int32_t stride) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return;
    }
    const bool modified = robot->dh_type == 1;
    Link* links = robot->links;
    // Widened so that the index of joint i cannot overflow.
    auto at = [stride](int32_t i) { return static_cast<std::ptrdiff_t>(i) * stride; };

    Load tip{kZero, kZero};
    if (fext) {
        tip = Load{Vect{fext[0], fext[1], fext[2]}, Vect{fext[3], fext[4], fext[5]}};
    }

    Motion prev{kZero, kZero, *robot->gravity};
    for (int32_t i = 0; i < n; ++i) {
        Link& L = links[i];
        const Joint joint = joint_of(L);
        // A locked joint neither moves nor accelerates.
        const double qd_i = joint == Joint::kLocked ? 0.0 : qd[at(i)];
        const double qdd_i = joint == Joint::kLocked ? 0.0 : qdd[at(i)];
        if (modified) {
            outward_modified(L, prev, joint, qd_i, qdd_i);
        } else {
            outward_standard(L, prev, joint, qd_i, qdd_i);
        }
        set_com_acc(L);
        prev = Motion{L.ang_vel, L.ang_acc, L.lin_acc};
    }

    for (int32_t i = n - 1; i >= 0; --i) {
        const Link* next = i + 1 < n ? &links[i + 1] : nullptr;
        if (modified) {
            inward_modified(links[i], next, tip);
        } else {
            inward_standard(links[i], next, tip);
        }
    }

    for (int32_t i = 0; i < n; ++i) {
        const Link& L = links[i];
        tau[at(i)] = joint_force(L, modified, joint_of(L), qd[at(i)], qdd[at(i)]);
    }
}
