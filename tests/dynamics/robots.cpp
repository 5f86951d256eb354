#include "robots.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Entries 0 to 10 are the scalars and the centre of mass, 11 to 19 the inertia in column-major
// order, and 20 to 24 the drive values. Entry 5 is fixed at zero.
std::vector<double> params_of(const LinkSpec& s) {
    std::vector<double> p = {s.a,  s.alpha,    s.d, s.theta, static_cast<double>(s.joint),
                             0.0,  s.q_offset, s.m, s.r.x,   s.r.y,
                             s.r.z};
    p.insert(p.end(), s.I.begin(), s.I.end());
    p.insert(p.end(), {s.Jm, s.G, s.Bm, s.Tc_pos, s.Tc_neg});
    return p;
}

TestRobot::TestRobot(const std::vector<LinkSpec>& links, Vect gravity, int32_t dh_type) {
    std::vector<Link> records;
    for (const LinkSpec& spec : links) {
        // The temporary parameter vector lives until the end of this statement, so its pointer
        // stays valid during the call.
        records.push_back(create_link_2(params_of(spec).data()));
    }
    robot_ = create_robot(records.data(), static_cast<int32_t>(records.size()), &gravity, dh_type);
}

TestRobot::~TestRobot() {
    free_robot(robot_);
}

void TestRobot::place(const std::vector<double>& q) {
    for (int i = 0; i < robot_.n_links; ++i) {
        Link& L = robot_.links[i];
        if (L.joint_type == 0) {
            // A revolute joint adds q to its offset as the angle and keeps d.
            rot_mat(&L, L.q_offset + q[i], L.d, robot_.dh_type);
        } else if (L.joint_type == 1) {
            // A prismatic joint keeps theta, and q plus the offset takes the place of d, so the
            // link's own d is not read. Other joint types keep the frame they had.
            rot_mat(&L, L.theta, q[i] + L.q_offset, robot_.dh_type);
        }
    }
}

std::vector<double> TestRobot::tau(const std::vector<double>& q, const std::vector<double>& qd,
                                   const std::vector<double>& qdd, const double* fext) {
    // newton_euler receives no positions, so the frames must be set for q first.
    place(q);
    std::vector<double> out(robot_.n_links, 0.0);
    newton_euler(&robot_, out.data(), qd.data(), qdd.data(), fext, 1);
    return out;
}

M3 identity3() {
    return M3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

// Turns column vectors: rot_x(pi/2) takes the y axis to the z axis.
M3 rot_x(double t) {
    const double c = std::cos(t), s = std::sin(t);
    return M3{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

M3 rot_z(double t) {
    const double c = std::cos(t), s = std::sin(t);
    return M3{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

M3 operator*(const M3& a, const M3& b) {
    // The braces zero the entries, which the sums below add to.
    M3 out{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k) {
                out.e[r][c] += a.e[r][k] * b.e[k][c];
            }
        }
    }
    return out;
}

V3 operator*(const M3& a, const V3& v) {
    return {a.e[0][0] * v.x + a.e[0][1] * v.y + a.e[0][2] * v.z,
            a.e[1][0] * v.x + a.e[1][1] * v.y + a.e[1][2] * v.z,
            a.e[2][0] * v.x + a.e[2][1] * v.y + a.e[2][2] * v.z};
}

V3 operator+(const V3& a, const V3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(const V3& a, const V3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(double s, const V3& v) {
    return {s * v.x, s * v.y, s * v.z};
}

M3 transposed(const M3& a) {
    M3 out{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.e[r][c] = a.e[c][r];
        }
    }
    return out;
}

double dot(const V3& a, const V3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

V3 cross(const V3& a, const V3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The right-hand pose is expressed in the left-hand one, so order matters: a quarter turn about z
// times a shift of (1, 0, 0) has its origin at (0, 1, 0), while the reverse product has it at (1,
// 0, 0).
Pose operator*(const Pose& a, const Pose& b) {
    return {a.R * b.R, a.p + a.R * b.p};
}
Pose turn(const M3& R) {
    return {R, {0, 0, 0}};
}
Pose shift(V3 p) {
    return {identity3(), p};
}
V3 v3(const Vect& v) {
    return {v.x, v.y, v.z};
}

M3 m3_column_major(const double* m) {
    M3 out{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Row 0, column 2 is read from m[6].
            out.e[r][c] = m[3 * c + r];
        }
    }
    return out;
}

Pose pose_of(const double* T) {
    Pose out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.R.e[r][c] = T[4 * c + r];
        }
    }
    out.p = {T[12], T[13], T[14]};
    return out;
}

// The diagonal comes first in the arguments, then xy, xz, yz. Symmetry makes the result the same
// in row-major and column-major order.
static std::array<double, 9> symmetric(double xx, double yy, double zz, double xy, double xz,
                                       double yz) {
    return {xx, xy, xz, xy, yy, yz, xz, yz, zz};
}

// A four-joint arm (prismatic, revolute, prismatic, revolute) with twists, offsets and drives,
// in standard DH.
std::vector<LinkSpec> arm_standard(bool drives) {
    std::vector<LinkSpec> L(4);
    L[0].joint = 1;
    L[0].a = 0.1;
    L[0].alpha = -1.3;
    L[0].theta = 0.3;
    L[0].q_offset = 0.05;
    L[0].m = 3.0;
    L[0].r = {0.02, -0.05, 0.1};
    L[0].I = symmetric(0.05, 0.04, 0.03, 0.002, -0.001, 0.003);
    L[1].a = 0.7;
    L[1].alpha = 0.4;
    L[1].d = 0.15;
    L[1].q_offset = 0.2;
    L[1].m = 2.5;
    L[1].r = {-0.35, 0.02, 0.01};
    L[1].I = symmetric(0.01, 0.12, 0.11, -0.004, 0.002, 0.001);
    L[2].joint = 1;
    L[2].a = 0.05;
    L[2].alpha = kPi / 2;
    L[2].theta = 0.35;
    L[2].q_offset = -0.3;
    L[2].m = 1.2;
    L[2].r = {0.01, 0.1, -0.02};
    L[2].I = symmetric(0.02, 0.005, 0.02, 0.001, 0.0, -0.002);
    L[3].a = 0.2;
    L[3].alpha = -0.6;
    L[3].d = 0.25;
    L[3].q_offset = 0.1;
    L[3].m = 0.6;
    L[3].r = {-0.1, 0.0, 0.03};
    L[3].I = symmetric(0.003, 0.004, 0.002, 0.0005, -0.0002, 0.0001);
    if (drives) {
        for (size_t i = 0; i < L.size(); ++i) {
            L[i].Jm = 1e-4 * (i + 1);
            // The sign alternates between links, so terms in G squared and in |G| are both tried
            // with a negative G.
            L[i].G = i % 2 ? -50.0 : 80.0;
            L[i].Bm = 2e-3;
            L[i].Tc_pos = 0.3;
            L[i].Tc_neg = -0.25;
        }
    }
    return L;
}

// The same bodies in modified DH: link i's frame sits on joint i, and the twist and length of
// standard link i-1 lead to it. Mass properties move from the standard frame, which is this
// frame times Tx(a)·Rx(alpha) of standard link i.
LinkSpec drive_link(int joint, double G, double Tc_neg) {
    LinkSpec link;
    link.joint = joint;
    link.a = 0.3;
    link.alpha = 0.7;
    link.Jm = 0.5;
    link.Bm = 0.25;
    link.G = G;
    link.Tc_pos = 0.5;
    link.Tc_neg = Tc_neg;
    return link;
}

// The same bodies in modified DH: link i's frame sits on joint i, and the twist and length of
// standard link i-1 lead to it. Mass properties move from the standard frame, which is this
// frame times Tx(a)·Rx(alpha) of standard link i.
std::vector<LinkSpec> arm_modified(const std::vector<LinkSpec>& standard) {
    std::vector<LinkSpec> out = standard;
    for (size_t i = 0; i < standard.size(); ++i) {
        // Twist and length move one link outwards, and the first link gets zeros. The last
        // standard link's pair appears in no modified link; it survives in that link's mass
        // properties and in load_in_modified.
        out[i].alpha = i ? standard[i - 1].alpha : 0.0;
        out[i].a = i ? standard[i - 1].a : 0.0;
        const M3 R = rot_x(standard[i].alpha);
        // With a = 1, no twist and a centre at x = -0.5 in the standard frame, the centre lands at
        // x = 0.5 here.
        const V3 r = R * v3(standard[i].r) + V3{standard[i].a, 0, 0};
        out[i].r = {r.x, r.y, r.z};
        // The inertia is about the centre of mass, so it is rotated without a parallel-axis term.
        const M3 I = R * m3_column_major(standard[i].I.data()) * transposed(R);
        for (int c = 0; c < 3; ++c) {
            for (int row = 0; row < 3; ++row) {
                out[i].I[3 * c + row] = I.e[row][c];
            }
        }
    }
    return out;
}

// A tip load given in the last standard frame, expressed at the last modified frame.
std::array<double, 6> load_in_modified(const LinkSpec& last, const std::array<double, 6>& f) {
    const M3 R = rot_x(last.alpha);
    const V3 force = R * V3{f[0], f[1], f[2]};
    // The force acts at (a, 0, 0) in the modified frame, which adds a moment. With no twist, a =
    // 0.2 and a unit force along z, the extra moment is (0, -0.2, 0).
    const V3 moment = R * V3{f[3], f[4], f[5]} + cross(V3{last.a, 0, 0}, force);
    return {force.x, force.y, force.z, moment.x, moment.y, moment.z};
}
