// newton_euler's results to the last bit: a transcription of the sweeps, one exported vector
// operation per step as the equations are written, must give the same doubles in every state
// field and every joint force.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "robots.h"
#include "vandra.h"

namespace {

using Joints = std::vector<double>;

// a × (a × b)
Vect double_cross(const Vect& a, const Vect& b) {
    Vect inner, out;
    vect_cross(&inner, &a, &b);
    vect_cross(&out, &a, &inner);
    return out;
}

Vect sum(const Vect& a, const Vect& b) {
    Vect out;
    vect_add(&out, &a, &b);
    return out;
}

Vect cross_of(const Vect& a, const Vect& b) {
    Vect out;
    vect_cross(&out, &a, &b);
    return out;
}

Vect rot_of(const double* R, const Vect& v) {
    Vect out;
    rot_vect_mult(&out, R, &v);
    return out;
}

Vect rot_t_of(const double* R, const Vect& v) {
    Vect out;
    rot_trans_vect_mult(&out, R, &v);
    return out;
}

Vect mat_of(const double* M, const Vect& v) {
    Vect out;
    mat_vect_mult(&out, M, &v);
    return out;
}

Vect scaled(const Vect& v, double s) {
    Vect out;
    scal_mult(&out, &v, s);
    return out;
}

void outward(Link& L, bool modified, const Vect& w0, const Vect& wd0, const Vect& vd0, double qd,
             double qdd) {
    const double* R = L.rot;
    const Vect& p = L.disp;
    const Vect qd_z{0, 0, qd}, qdd_z{0, 0, qdd};
    if (!modified && L.joint_type == 0) {
        L.ang_vel = rot_t_of(R, sum(w0, qd_z));
        L.ang_acc = rot_t_of(R, sum(sum(wd0, qdd_z), cross_of(w0, qd_z)));
        L.lin_acc = sum(sum(cross_of(L.ang_acc, p), double_cross(L.ang_vel, p)), rot_t_of(R, vd0));
    } else if (!modified) {
        L.ang_vel = rot_t_of(R, w0);
        L.ang_acc = rot_t_of(R, wd0);
        Vect acc = rot_t_of(R, sum(qdd_z, vd0));
        acc = sum(acc, cross_of(L.ang_acc, p));
        acc = sum(acc, scaled(cross_of(L.ang_vel, rot_t_of(R, qd_z)), 2.0));
        L.lin_acc = sum(acc, double_cross(L.ang_vel, p));
    } else {
        const Vect Rw = rot_t_of(R, w0);
        const Vect acc = rot_t_of(R, sum(sum(cross_of(wd0, p), double_cross(w0, p)), vd0));
        if (L.joint_type == 0) {
            L.ang_vel = sum(Rw, qd_z);
            L.ang_acc = sum(sum(cross_of(Rw, qd_z), rot_t_of(R, wd0)), qdd_z);
            L.lin_acc = acc;
        } else {
            L.ang_vel = Rw;
            L.ang_acc = rot_t_of(R, wd0);
            L.lin_acc = sum(sum(acc, scaled(cross_of(Rw, qd_z), 2.0)), qdd_z);
        }
    }
    L.com_acc = sum(sum(cross_of(L.ang_acc, *L.r), double_cross(L.ang_vel, *L.r)), L.lin_acc);
}

void inward(Link& L, const Link* next, bool modified, const Vect& fe, const Vect& ne) {
    const Vect F = scaled(L.com_acc, L.m);
    const Vect N = sum(mat_of(L.I, L.ang_acc), cross_of(L.ang_vel, mat_of(L.I, L.ang_vel)));
    const Vect& p = L.disp;
    const Vect& s = *L.r;
    if (!modified && next) {
        L.force = sum(F, rot_of(next->rot, next->force));
        const Vect carried =
            rot_of(next->rot, sum(cross_of(rot_t_of(next->rot, p), next->force), next->moment));
        L.moment = sum(sum(cross_of(sum(p, s), F), carried), N);
    } else if (!modified) {
        L.force = sum(F, fe);
        L.moment = sum(sum(sum(cross_of(sum(p, s), F), cross_of(p, fe)), ne), N);
    } else if (next) {
        L.force = sum(rot_of(next->rot, next->force), F);
        const Vect turned = rot_of(next->rot, next->force);
        L.moment = sum(
            sum(sum(rot_of(next->rot, next->moment), cross_of(next->disp, turned)), cross_of(s, F)),
            N);
    } else {
        L.force = sum(fe, F);
        L.moment = sum(sum(ne, cross_of(s, F)), N);
    }
}

double joint_force(const Link& L, bool modified, double qd, double qdd) {
    const Vect z{0, 0, 1};
    const Vect u = modified ? z : rot_t_of(L.rot, z);
    double t = L.joint_type == 0 ? vect_dot(&L.moment, &u) : vect_dot(&L.force, &u);
    t = qdd * ((L.G * L.G) * L.Jm) + t;
    t = qd * ((L.G * L.G) * L.Bm) + t;
    const double c_pos = qd > 0 ? L.Tc[0] : 0.0;
    const double c_neg = qd < 0 ? L.Tc[1] : 0.0;
    return (c_neg + c_pos) * std::fabs(L.G) + t;
}

Joints transcription(Robot& robot, const Joints& qd, const Joints& qdd, const double* fext) {
    const bool modified = robot.dh_type == 1;
    const int n = robot.n_links;
    Vect fe{0, 0, 0}, ne{0, 0, 0};
    if (fext) {
        fe = {fext[0], fext[1], fext[2]};
        ne = {fext[3], fext[4], fext[5]};
    }
    Vect w{0, 0, 0}, wd{0, 0, 0}, vd = *robot.gravity;
    for (int i = 0; i < n; ++i) {
        Link& L = robot.links[i];
        outward(L, modified, w, wd, vd, qd[i], qdd[i]);
        w = L.ang_vel;
        wd = L.ang_acc;
        vd = L.lin_acc;
    }
    for (int i = n - 1; i >= 0; --i) {
        inward(robot.links[i], i + 1 < n ? &robot.links[i + 1] : nullptr, modified, fe, ne);
    }
    Joints tau(n);
    for (int i = 0; i < n; ++i) {
        tau[i] = joint_force(robot.links[i], modified, qd[i], qdd[i]);
    }
    return tau;
}

TEST(NewtonEulerOrder, BitIdenticalToTheStepByStepEquations) {
    const Vect gravity{1.2, -3.4, -9.0};
    const double load[6] = {3.0, -1.0, 2.0, 0.4, -0.7, 0.2};
    unsigned seed = 2024u;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (static_cast<double>(seed >> 8) / (1u << 24) - 0.5) * 4.0;
    };
    for (int sample = 0; sample < 50; ++sample) {
        Joints q(4), qd(4), qdd(4);
        for (int i = 0; i < 4; ++i) {
            q[i] = next();
            qd[i] = next();
            qdd[i] = next();
        }
        for (int32_t dh : {0, 1}) {
            const auto links = dh ? arm_modified(arm_standard(true)) : arm_standard(true);
            const double* fext = sample % 2 ? load : nullptr;
            TestRobot library(links, gravity, dh);
            TestRobot reference(links, gravity, dh);
            const Joints tau = library.tau(q, qd, qdd, fext);
            reference.place(q);
            const Joints expected = transcription(*reference.get(), qd, qdd, fext);
            ASSERT_EQ(0, std::memcmp(expected.data(), tau.data(), tau.size() * sizeof(double)))
                << "sample " << sample << ", dh " << dh;
            for (int i = 0; i < library.size(); ++i) {
                const Link& a = library.link(i);
                const Link& b = reference.link(i);
                ASSERT_EQ(0, std::memcmp(&a.disp, &b.disp, sizeof(Link) - offsetof(Link, disp)))
                    << "state of link " << i << ", sample " << sample << ", dh " << dh;
            }
        }
    }
}

}  // namespace
