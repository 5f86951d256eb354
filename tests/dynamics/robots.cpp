#include "robots.h"

#include <cmath>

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
            rot_mat(&L, L.q_offset + q[i], L.d, robot_.dh_type);
        } else if (L.joint_type == 1) {
            rot_mat(&L, L.theta, q[i] + L.q_offset, robot_.dh_type);
        }
    }
}

std::vector<double> TestRobot::tau(const std::vector<double>& q, const std::vector<double>& qd,
                                   const std::vector<double>& qdd, const double* fext) {
    place(q);
    std::vector<double> out(robot_.n_links, 0.0);
    newton_euler(&robot_, out.data(), qd.data(), qdd.data(), fext, 1);
    return out;
}

M3 identity3() {
    return M3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

M3 rot_x(double t) {
    const double c = std::cos(t), s = std::sin(t);
    return M3{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

M3 rot_z(double t) {
    const double c = std::cos(t), s = std::sin(t);
    return M3{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

M3 operator*(const M3& a, const M3& b) {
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
            out.e[r][c] = m[3 * c + r];
        }
    }
    return out;
}
