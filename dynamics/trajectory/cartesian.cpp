// Straight-line tool motions: the position along the segment between two poses and the rotation
// about the one fixed axis between their orientations (spherical linear interpolation), driven
// by a path parameter, with the twist in the base frame.
#include <cmath>
#include <cstdint>

#include "trajectory/sampling.h"

namespace {

// The straight line from one pose to the next, with what every sample on it needs: the change
// of position and the rotation from the first orientation to the second, as its unit axis in the
// base frame and its angle in [0, pi].
struct Line {
    const double* from;  // 16 doubles each
    const double* to;
    double shift[3];
    double axis[3];
    double angle;
};

// Element (r, c) of the rotation of a transform.
double rot(const double* T, int r, int c) {
    return T[r + 4 * c];
}

// The axis and angle of R = Rto Rfrom^T, the rotation that takes `from`'s orientation to `to`'s
// in the base frame. Its antisymmetric part is sin(angle) [axis]x and fixes the axis but near
// pi; there the symmetric part, (1 - cos) axis axis^T + cos I, gives it, and the antisymmetric
// part its sign.
void rotation_between(const double* from, const double* to, double* axis, double& angle) {
    double R[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            R[r][c] = rot(to, r, 0) * rot(from, c, 0) + rot(to, r, 1) * rot(from, c, 1) +
                      rot(to, r, 2) * rot(from, c, 2);
        }
    }
    const double w[3] = {(R[2][1] - R[1][2]) / 2, (R[0][2] - R[2][0]) / 2, (R[1][0] - R[0][1]) / 2};
    const double sine = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    double cosine = (R[0][0] + R[1][1] + R[2][2] - 1) / 2;
    cosine = cosine > 1 ? 1 : cosine < -1 ? -1 : cosine;
    angle = std::atan2(sine, cosine);
    if (cosine > 0) {
        if (sine == 0) {  // no rotation: any axis
            angle = 0;
            axis[0] = 0;
            axis[1] = 0;
            axis[2] = 1;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            axis[i] = w[i] / sine;
        }
        return;
    }
    // The column of the symmetric part with the largest diagonal element is the axis times
    // (1 - cos) times that axis component, the one of largest magnitude.
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        best = R[i][i] > R[best][best] ? i : best;
    }
    double column[3];
    for (int i = 0; i < 3; ++i) {
        column[i] = (R[i][best] + R[best][i]) / 2 - (i == best ? cosine : 0);
    }
    const double norm =
        std::sqrt(column[0] * column[0] + column[1] * column[1] + column[2] * column[2]);
    const double dot = column[0] * w[0] + column[1] * w[1] + column[2] * w[2];
    const double sign = dot < 0 ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i) {
        axis[i] = sign * column[i] / norm;
    }
}

void prepare(Line& line, const double* from, const double* to) {
    line.from = from;
    line.to = to;
    for (int i = 0; i < 3; ++i) {
        line.shift[i] = to[12 + i] - from[12 + i];
    }
    rotation_between(from, to, line.axis, line.angle);
}

// The pose at s in [0, 1]: the first half from the pose it starts at, the second from the one
// it ends at, so that both ends are exact.
void pose_at(const Line& line, double s, double* T) {
    const bool near_start = s < 0.5;
    const double part = near_start ? s : -(1 - s);  // of the angle and the shift, from the anchor
    const double* anchor = near_start ? line.from : line.to;
    const double half = part * line.angle / 2;
    const double sh = std::sin(half);
    const double ch = std::cos(half);
    const double sine = 2 * sh * ch;     // sin(part * angle)
    const double versine = 2 * sh * sh;  // 1 - cos(part * angle), without cancellation
    const double x = line.axis[0];
    const double y = line.axis[1];
    const double z = line.axis[2];
    // Rodrigues: E = I + sin [a]x + (1 - cos) (a a^T - I).
    const double E[3][3] = {
        {1 + versine * (x * x - 1), versine * x * y - sine * z, versine * x * z + sine * y},
        {versine * x * y + sine * z, 1 + versine * (y * y - 1), versine * y * z - sine * x},
        {versine * x * z - sine * y, versine * y * z + sine * x, 1 + versine * (z * z - 1)}};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            T[r + 4 * c] = E[r][0] * rot(anchor, 0, c) + E[r][1] * rot(anchor, 1, c) +
                           E[r][2] * rot(anchor, 2, c);
        }
        T[3 + 4 * c] = 0;
    }
    for (int i = 0; i < 3; ++i) {
        T[12 + i] = anchor[12 + i] + part * line.shift[i];
    }
    T[15] = 1;
}

void twist_at(const Line& line, double rate, double* V) {
    for (int i = 0; i < 3; ++i) {
        V[i] = rate * line.shift[i];
        V[3 + i] = rate * line.angle * line.axis[i];
    }
}

}  // namespace

void vandra_cartesian_path(int32_t poses, const double* Tvia, const double* u, const double* ud,
                           int32_t samples, double* T, double* V) {
    if (poses <= 0) {
        return;
    }
    const int32_t last = poses - 1;
    Line line{};
    int32_t current = -1;
    for (int32_t j = 0; j < samples; ++j) {
        double* pose = T != nullptr ? T + static_cast<int64_t>(16) * j : nullptr;
        double* twist = V != nullptr ? V + static_cast<int64_t>(6) * j : nullptr;
        const double at = u[j] >= 0 ? (u[j] <= last ? u[j] : last) : 0;  // NaN as 0
        if (last == 0) {
            for (int i = 0; pose != nullptr && i < 16; ++i) {
                pose[i] = Tvia[i];
            }
            for (int i = 0; twist != nullptr && i < 6; ++i) {
                twist[i] = 0;
            }
            continue;
        }
        int32_t k = static_cast<int32_t>(at);
        k = k < last ? k : last - 1;
        if (k != current) {
            const double* from = Tvia + static_cast<int64_t>(16) * k;
            prepare(line, from, from + 16);
            current = k;
        }
        if (pose != nullptr) {
            pose_at(line, at - k, pose);
        }
        if (twist != nullptr) {
            twist_at(line, ud[j], twist);
        }
    }
}

void vandra_cartesian_sample(int32_t poses, const double* Tvia, const VandraSegment* law,
                             int32_t segments, const double* t, int32_t samples, double* T,
                             double* V) {
    if (segments <= 0 || poses <= 0) {  // no law, or no pose to move along: nothing to write
        return;
    }
    constexpr int32_t kChunk = 256;  // samples of the law at a time, on the stack
    double u[kChunk];
    double ud[kChunk];
    for (int32_t j = 0; j < samples; j += kChunk) {
        const int32_t n = samples - j < kChunk ? samples - j : kChunk;
        vandra_traj_sample(law, 1, segments, t + j, n, u, V != nullptr ? ud : nullptr, nullptr);
        vandra_cartesian_path(poses, Tvia, u, ud, n,
                              T != nullptr ? T + static_cast<int64_t>(16) * j : nullptr,
                              V != nullptr ? V + static_cast<int64_t>(6) * j : nullptr);
    }
}
