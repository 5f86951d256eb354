// Rigid-body geometry of the URDF reader and writer: 3-vectors, 3x3 matrices (row-major here),
// rigid frames, inertia tensors moved between frames.
#ifndef VANDRA_URDF_RIGID_H
#define VANDRA_URDF_RIGID_H

#include <cmath>

namespace vandra_urdf {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(const Vec3& a) {
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(double s, const Vec3& a) {
    return {s * a.x, s * a.y, s * a.z};
}
inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(const Vec3& a) {
    return std::sqrt(dot(a, a));
}
// The part of v across the unit vector u.
inline Vec3 across(const Vec3& v, const Vec3& u) {
    return v - dot(v, u) * u;
}

struct Mat3 {
    double e[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // e[row][column]

    static Mat3 identity() {
        Mat3 m;
        m.e[0][0] = m.e[1][1] = m.e[2][2] = 1.0;
        return m;
    }
    // The matrix of columns c0, c1, c2.
    static Mat3 columns(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
        Mat3 m;
        const Vec3 c[3] = {c0, c1, c2};
        for (int k = 0; k < 3; ++k) {
            m.e[0][k] = c[k].x;
            m.e[1][k] = c[k].y;
            m.e[2][k] = c[k].z;
        }
        return m;
    }
    Vec3 column(int k) const { return {e[0][k], e[1][k], e[2][k]}; }
};

inline Mat3 operator*(const Mat3& a, const Mat3& b) {
    Mat3 m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m.e[r][c] = a.e[r][0] * b.e[0][c] + a.e[r][1] * b.e[1][c] + a.e[r][2] * b.e[2][c];
        }
    }
    return m;
}
inline Vec3 operator*(const Mat3& a, const Vec3& v) {
    return {a.e[0][0] * v.x + a.e[0][1] * v.y + a.e[0][2] * v.z,
            a.e[1][0] * v.x + a.e[1][1] * v.y + a.e[1][2] * v.z,
            a.e[2][0] * v.x + a.e[2][1] * v.y + a.e[2][2] * v.z};
}
inline Mat3 operator+(const Mat3& a, const Mat3& b) {
    Mat3 m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m.e[r][c] = a.e[r][c] + b.e[r][c];
        }
    }
    return m;
}
inline Mat3 transposed(const Mat3& a) {
    Mat3 m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m.e[r][c] = a.e[c][r];
        }
    }
    return m;
}

// The rotation by `angle` about coordinate axis `axis` (0 x, 1 y, 2 z).
inline Mat3 axis_rotation(int axis, double angle) {
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;  // the plane it turns, in order
    const double c = std::cos(angle), s = std::sin(angle);
    Mat3 m = Mat3::identity();
    m.e[i][i] = c;
    m.e[i][j] = -s;
    m.e[j][i] = s;
    m.e[j][j] = c;
    return m;
}
inline Mat3 rot_x(double angle) {
    return axis_rotation(0, angle);
}
inline Mat3 rot_y(double angle) {
    return axis_rotation(1, angle);
}
inline Mat3 rot_z(double angle) {
    return axis_rotation(2, angle);
}

// A rigid frame: its axes (the columns of R) and origin in the coordinates of another frame.
struct Frame {
    Mat3 R = Mat3::identity();
    Vec3 p;

    static Frame translation(const Vec3& p) {
        Frame f;
        f.p = p;
        return f;
    }
    static Frame rotation(const Mat3& R) {
        Frame f;
        f.R = R;
        return f;
    }
    Vec3 x() const { return R.column(0); }
    Vec3 y() const { return R.column(1); }
    Vec3 z() const { return R.column(2); }
};

inline Frame operator*(const Frame& a, const Frame& b) {
    Frame f;
    f.R = a.R * b.R;
    f.p = a.R * b.p + a.p;
    return f;
}
inline Vec3 operator*(const Frame& a, const Vec3& v) {
    return a.R * v + a.p;
}
inline Frame inverse(const Frame& a) {
    Frame f;
    f.R = transposed(a.R);
    f.p = -(f.R * a.p);
    return f;
}

// 4x4 homogeneous transforms, 16 doubles column-major.
inline void to_homogeneous(const Frame& f, double* T) {
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            T[4 * c + r] = f.R.e[r][c];
        }
        T[4 * c + 3] = 0.0;
    }
    T[12] = f.p.x;
    T[13] = f.p.y;
    T[14] = f.p.z;
    T[15] = 1.0;
}
inline Frame from_homogeneous(const double* T) {
    Frame f;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            f.R.e[r][c] = T[4 * c + r];
        }
    }
    f.p = {T[12], T[13], T[14]};
    return f;
}

// The URDF angles: R = Rz(yaw) Ry(pitch) Rx(roll).
inline Mat3 from_rpy(double roll, double pitch, double yaw) {
    return rot_z(yaw) * rot_y(pitch) * rot_x(roll);
}

// Roll, pitch and yaw of a rotation. Yaw first, from the first column; then pitch and roll from
// Rz(yaw)^T R = Ry(pitch) Rx(roll), which keeps them accurate next to pitch = +-pi/2 too.
inline Vec3 to_rpy(const Mat3& R) {
    const double yaw = std::atan2(R.e[1][0], R.e[0][0]);
    const Mat3 rest = transposed(rot_z(yaw)) * R;
    const double pitch = std::atan2(-rest.e[2][0], rest.e[0][0]);
    const double roll = std::atan2(-rest.e[1][2], rest.e[1][1]);
    return {roll, pitch, yaw};
}

// The inertia tensor I given in frame B expressed in frame A, where R = the orientation of B in
// A: R I R^T.
inline Mat3 rotated_inertia(const Mat3& R, const Mat3& I) {
    return R * I * transposed(R);
}

// The inertia about a point of a mass m whose centre lies at offset d from it, added to an
// inertia about the centre (the parallel-axis theorem): m (|d|^2 E - d d^T).
inline Mat3 point_mass_inertia(double m, const Vec3& d) {
    const double v[3] = {d.x, d.y, d.z};
    const double squared = dot(d, d);
    Mat3 J;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            J.e[r][c] = m * ((r == c ? squared : 0.0) - v[r] * v[c]);
        }
    }
    return J;
}

}  // namespace vandra_urdf

#endif  // VANDRA_URDF_RIGID_H
