// Shared by the conversion tests: the three angle conventions as data, an independent model of
// their rotations, and exact comparisons.
#ifndef ZERLANE_CONVERSION_TEST_SUPPORT_H
#define ZERLANE_CONVERSION_TEST_SUPPORT_H

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "zerlane.h"

namespace zrl_test {

using Transform = std::array<double, 16>;
using Rot = std::array<double, 9>;
using Angles = std::array<double, 3>;

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kEps = 0x1p-52;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Constructor = int (*)(const double*, const double*, const double*, double*);
using Extractor = int (*)(const double*, double*, double*, double*);

// One angle convention: its constructor, its two extraction functions and the axes of its three
// turns, which the model below multiplies out independently of the library's formulas.
struct Convention {
    const char* name;
    Constructor build;
    Extractor from_transform;
    Extractor from_rot;
    std::array<char, 3> axes;
    // The two elements whose vanishing means gimbal lock, as (row, column).
    std::array<std::array<int, 2>, 2> tested;
};

inline const Convention kZyz{"zyz", zyz2tr, t2zyz, r2zyz, {'z', 'y', 'z'}, {{{1, 3}, {2, 3}}}};
inline const Convention kRpy{"rpy", rpy2tr, t2rpy, r2rpy, {'z', 'y', 'x'}, {{{1, 1}, {2, 1}}}};
inline const Convention kEul{"eul", eul2tr, t2eul, r2eul, {'x', 'y', 'z'}, {{{3, 3}, {2, 3}}}};
inline const Convention kConventions[] = {kZyz, kRpy, kEul};

inline std::ostream& operator<<(std::ostream& os, const Convention& c) {
    return os << c.name;
}

// Index of (row, col), counted from 1, in a column-major matrix with `stride` rows.
constexpr int at(int stride, int row, int col) {
    return (row - 1) + stride * (col - 1);
}
constexpr int tr(int row, int col) {
    return at(4, row, col);
}
constexpr int rt(int row, int col) {
    return at(3, row, col);
}

inline Transform build(const Convention& c, const Angles& a) {
    Transform T;
    T.fill(7.0);
    c.build(&a[0], &a[1], &a[2], T.data());
    return T;
}

inline Angles extract(Extractor f, const double* m) {
    Angles a;
    a.fill(7.0);
    f(m, &a[0], &a[1], &a[2]);
    return a;
}

inline Rot rotation_of(const Transform& T) {
    Rot R;
    for (int col = 1; col <= 3; ++col) {
        for (int row = 1; row <= 3; ++row) {
            R[rt(row, col)] = T[tr(row, col)];
        }
    }
    return R;
}

inline Transform transform_of(const Rot& R) {
    Transform T{};
    for (int col = 1; col <= 3; ++col) {
        for (int row = 1; row <= 3; ++row) {
            T[tr(row, col)] = R[rt(row, col)];
        }
    }
    T[15] = 1.0;
    return T;
}

// Right-handed turn about one coordinate axis, column-major.
inline Rot elementary(char axis, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    switch (axis) {
        case 'x':
            return {1, 0, 0, 0, c, s, 0, -s, c};
        case 'y':
            return {c, 0, -s, 0, 1, 0, s, 0, c};
        default:
            return {c, s, 0, -s, c, 0, 0, 0, 1};
    }
}

inline Rot multiply(const Rot& a, const Rot& b) {
    Rot p{};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            for (int k = 1; k <= 3; ++k) {
                p[rt(i, j)] += a[rt(i, k)] * b[rt(k, j)];
            }
        }
    }
    return p;
}

// The rotation of a convention as the product of its three elementary turns.
inline Rot model_rotation(const Convention& c, const Angles& a) {
    return multiply(multiply(elementary(c.axes[0], a[0]), elementary(c.axes[1], a[1])),
                    elementary(c.axes[2], a[2]));
}

inline double max_difference(const Rot& a, const Rot& b) {
    double worst = 0.0;
    for (int i = 0; i < 9; ++i) {
        worst = std::fmax(worst, std::fabs(a[i] - b[i]));
    }
    return worst;
}

inline std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Angle triples that exercise a convention: a grid over the whole circle, second angles at and
// near gimbal lock from both sides, and random triples (fixed seed).
inline std::vector<Angles> sample_angles(const Convention& c) {
    const double outer[] = {-kPi, -2.5, -1.0, -1e-9, 0.0, 0.3, 1.2, 2.9, kPi};
    std::vector<double> middle = {-3.0, -2.0, -1.0, -0.4, 0.5, 1.0, 2.0, 3.0};
    const double locks_zyz[] = {0.0, kPi, -kPi};
    const double locks_other[] = {kHalfPi, -kHalfPi};
    const bool zyz = c.axes[0] == c.axes[2];
    const double offsets[] = {0.0, 1e-16, 1e-15, 1e-12, 1e-8, 1e-4};
    auto add_near = [&](double lock) {
        for (double d : offsets) {
            middle.push_back(lock + d);
            middle.push_back(lock - d);
        }
    };
    if (zyz) {
        for (double lock : locks_zyz)
            add_near(lock);
    } else {
        for (double lock : locks_other)
            add_near(lock);
    }
    std::vector<Angles> samples;
    for (double a1 : outer) {
        for (double a2 : middle) {
            for (double a3 : outer) {
                samples.push_back({a1, a2, a3});
            }
        }
    }
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> angle(-4.0, 4.0);
    for (int i = 0; i < 2000; ++i) {
        const double a1 = angle(rng);
        const double a2 = angle(rng);
        samples.push_back({a1, a2, angle(rng)});
    }
    return samples;
}

inline bool is_positive_zero(double x) {
    return x == 0.0 && !std::signbit(x);
}
inline bool is_negative_zero(double x) {
    return x == 0.0 && std::signbit(x);
}

}  // namespace zrl_test

#endif  // ZERLANE_CONVERSION_TEST_SUPPORT_H
