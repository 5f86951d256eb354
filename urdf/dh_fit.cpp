#include "dh_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vandra_urdf {

namespace {

// Below this cosine two directions count as square to each other when the sign of a normal is
// chosen (either sign is exact; this only settles ties).
constexpr double kSquare = 1e-9;

// The unit vector along the part of `preferred` across the unit vector u, or of `fallback` when
// `preferred` lies (nearly) along u.
Vec3 unit_across(const Vec3& preferred, const Vec3& fallback, const Vec3& u) {
    Vec3 w = across(preferred, u);
    if (norm(w) < 1e-6) {
        w = across(fallback, u);
    }
    return (1.0 / norm(w)) * w;
}

// Rounding left where the exact value is 0 (a cosine of pi/2, the remnant of a product of
// rotations) becomes that 0, so that a maker's DH table reads back as it is written: values
// within `rounding` of 0 are 0. Nothing else changes: the frames are built from the values kept.
constexpr double kRoundingUnits = 64 * DBL_EPSILON;

double without_rounding(double value, double rounding) {
    return std::fabs(value) <= rounding ? 0.0 : value;
}

Frame without_rounding(Frame f, double length_rounding) {
    for (auto& row : f.R.e) {
        for (double& element : row) {
            element = without_rounding(element, kRoundingUnits);
        }
    }
    f.p = {without_rounding(f.p.x, length_rounding), without_rounding(f.p.y, length_rounding),
           without_rounding(f.p.z, length_rounding)};
    return f;
}

// The size of the chain, so that lengths can be told from rounding.
double chain_scale(const SerialChain& chain) {
    double scale = 1.0 + norm(chain.tip_pose.p);
    for (const MovingJoint& joint : chain.joints) {
        scale = std::max(scale, 1.0 + norm(joint.point));
    }
    return scale;
}

// The normal after axis k: where it leaves the axis (t along z from the frame's origin), its
// direction and its length a to the next axis.
struct Normal {
    double t = 0.0;
    Vec3 x;
    double a = 0.0;
};

// From the axis through `origin` along the unit z to the axis through `point` along the unit u.
// Skew and intersecting axes: the common normal. Parallel axes: the normal through the origin,
// so that the frame does not move along its axis (d = 0); coincident axes keep `previous` as
// the direction too (theta = 0). Of the two directions, the one nearer `previous` (the offset
// about the axis within a quarter turn); when both are square to it, the one of positive length.
Normal normal_between(const Vec3& origin, const Vec3& z, const Vec3& point, const Vec3& u,
                      const Vec3& previous, double zero_length) {
    Normal normal;
    const Vec3 between = point - origin;
    const Vec3 w = cross(z, u);
    const double s = norm(w);
    if (s > kParallelAxes) {
        normal.x = (1.0 / s) * w;
        // The plane through the next axis and the normal meets this axis at the normal's foot:
        // of the forms of t, the one whose rounding grows as 1/s rather than 1/s^2.
        const Vec3 plane = cross(u, normal.x);
        normal.t = dot(between, plane) / s;
        normal.a = dot(between, normal.x);
    } else {
        const Vec3 offset = across(between, z);
        const double distance = norm(offset);
        if (distance > zero_length) {
            normal.x = (1.0 / distance) * offset;
            normal.a = distance;
        } else {
            normal.x = previous;
            return normal;
        }
    }
    const double toward = dot(normal.x, previous);
    if (toward < -kSquare || (std::fabs(toward) <= kSquare && normal.a < 0.0)) {
        normal.x = -normal.x;
        normal.a = -normal.a;
    }
    return normal;
}

// The angle about the unit axis that turns the unit vector `from` into `to` (both across it).
double angle_about(const Vec3& axis, const Vec3& from, const Vec3& to) {
    return std::atan2(dot(cross(from, to), axis), dot(from, to));
}

}  // namespace

DhFit fit_dh(const SerialChain& chain) {
    const std::vector<MovingJoint>& axes = chain.joints;
    const double zero_length = 1e-12 * chain_scale(chain);
    const double length_rounding = kRoundingUnits * chain_scale(chain);
    const double angle_rounding = kRoundingUnits * 3.141592653589793;
    DhFit fit;

    // The base frame: on the first axis at the foot of the perpendicular from the root's origin.
    const MovingJoint& first = axes.front();
    Frame C;
    C.p = first.point - dot(first.point, first.direction) * first.direction;
    const Vec3 x0 = unit_across({1, 0, 0}, {0, 1, 0}, first.direction);
    C.R = Mat3::columns(x0, cross(first.direction, x0), first.direction);
    C = without_rounding(C, length_rounding);
    fit.base = C;

    for (std::size_t k = 0; k < axes.size(); ++k) {
        // C: on axis k, its x axis the normal before it.
        const Vec3 z = C.z();
        const Vec3 previous = C.x();
        DhJoint joint;
        Normal next;
        if (k + 1 < axes.size()) {
            const MovingJoint& following = axes[k + 1];
            next =
                normal_between(C.p, z, following.point, following.direction, previous, zero_length);
            joint.alpha = angle_about(next.x, z, following.direction);
        } else {
            // The last frame: at the foot of the perpendicular from the tip's origin, its x axis
            // the tip's as near as the axis allows.
            next.t = dot(chain.tip_pose.p - C.p, z);
            next.x = unit_across(chain.tip_pose.x(), chain.tip_pose.y(), z);
        }
        joint.alpha = without_rounding(joint.alpha, angle_rounding);
        joint.theta = without_rounding(angle_about(z, previous, next.x), angle_rounding);
        joint.d = without_rounding(next.t, length_rounding);
        joint.a = without_rounding(next.a, length_rounding);
        joint.modified =
            C * Frame::rotation(rot_z(joint.theta)) * Frame::translation({0, 0, joint.d});
        C = joint.modified * Frame::translation({joint.a, 0, 0}) *
            Frame::rotation(rot_x(joint.alpha));
        joint.standard = C;
        fit.joints.push_back(joint);
    }
    fit.tool = without_rounding(inverse(C) * chain.tip_pose, length_rounding);
    return fit;
}

}  // namespace vandra_urdf
