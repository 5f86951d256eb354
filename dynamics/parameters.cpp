// The parameter vector of a robot in the regressor's order and its inverse. The inverse looks for
// link values that give the parameters back to the bit: where the floating-point image of a value
// can be hit at all, the nearest double to the exact inverse hits it (up to ties, for which its
// neighbours are tried too), and a value the link holds already that hits it is kept.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "kernels/rigid_body.h"
#include "vandra_derivatives.h"

namespace vandra {
namespace {

// Offsets in a link's block of the parameter vector.
enum Parameter : int {
    kMassParameter = 0,
    kFirstMoment = 1,   // 3 values
    kInertiaAbout = 4,  // xx, yy, zz, xy, xz, yz
    kMotorInertia = 10,
    kViscous = 11,
    kCoulombPositive = 12,
    kCoulombNegative = 13,
};

bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the inertia about the origin of a body of mass m and first moment h = m r adds to the
// inertia about its centre of mass: one term per element, of the parameters m and h alone, so that
// every robot with the same m and h adds the same (and a link's inertia can be found back from
// its parameters whenever some link has them). Nothing without mass.
Sym3<double> parallel_axis(double m, const Vect& h) {
    if (m == 0.0) {
        return {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    }
    return {(h.y * h.y + h.z * h.z) / m,
            (h.x * h.x + h.z * h.z) / m,
            (h.x * h.x + h.y * h.y) / m,
            -(h.x * h.y) / m,
            -(h.x * h.z) / m,
            -(h.y * h.z) / m};
}

// The six elements in the parameter vector's order: xx, yy, zz, xy, xz, yz.
using Elements = std::array<double, 6>;

Elements elements(const Sym3<double>& S) {
    return {S.xx, S.yy, S.zz, S.xy, S.xz, S.yz};
}

// A value x with m * x == product to the bit: the link's own first, then the quotient and its
// neighbours; the quotient when none is. Without mass (and so without a first moment) the link's
// own, or a zero where the sign of the zero it gives is not the one asked for.
double factor_of(double m, double product, double own) {
    if (same_bits(m * own, product)) {
        return own;
    }
    if (m == 0.0) {
        for (double zero : {0.0, -0.0}) {
            if (same_bits(m * zero, product)) {
                return zero;
            }
        }
        return own;
    }
    const double quotient = product / m;
    for (double x :
         {quotient, std::nextafter(quotient, -INFINITY), std::nextafter(quotient, INFINITY)}) {
        if (same_bits(m * x, product)) {
            return x;
        }
    }
    return quotient;
}

// A value x with x + shift == sum to the bit, likewise.
double term_of(double sum, double shift, double own) {
    if (same_bits(own + shift, sum)) {
        return own;
    }
    const double difference = sum - shift;
    for (double x : {difference, std::nextafter(difference, -INFINITY),
                     std::nextafter(difference, INFINITY)}) {
        if (same_bits(x + shift, sum)) {
            return x;
        }
    }
    return difference;
}

void link_parameters(const Link& link, double* p) {
    const double m = link.m;
    const Vect& r = *link.r;
    const Vect h{m * r.x, m * r.y, m * r.z};
    const Elements own = elements(symmetric_part(link.I));
    const Elements shift = elements(parallel_axis(m, h));
    p[kMassParameter] = m;
    p[kFirstMoment] = h.x;
    p[kFirstMoment + 1] = h.y;
    p[kFirstMoment + 2] = h.z;
    for (int e = 0; e < 6; ++e) {
        p[kInertiaAbout + e] = own[e] + shift[e];
    }
    p[kMotorInertia] = link.Jm;
    p[kViscous] = link.Bm;
    p[kCoulombPositive] = link.Tc[0];
    p[kCoulombNegative] = link.Tc[1];
}

void set_link_parameters(Link& link, const double* p) {
    const double m = p[kMassParameter];
    const Vect& own_r = *link.r;
    const Vect r{factor_of(m, p[kFirstMoment], own_r.x), factor_of(m, p[kFirstMoment + 1], own_r.y),
                 factor_of(m, p[kFirstMoment + 2], own_r.z)};
    const Elements shift =
        elements(parallel_axis(m, Vect{p[kFirstMoment], p[kFirstMoment + 1], p[kFirstMoment + 2]}));
    const Elements own = elements(symmetric_part(link.I));
    Elements c;  // about the centre of mass
    bool kept = true;
    for (int e = 0; e < 6; ++e) {
        c[e] = term_of(p[kInertiaAbout + e], shift[e], own[e]);
        kept = kept && same_bits(c[e], own[e]);
    }
    link.m = m;
    *link.r = r;
    // A tensor that gives the parameters back stays as it is, also when it is not symmetric to
    // the last bit.
    if (!kept) {
        const double I[9] = {c[0], c[3], c[4], c[3], c[1], c[5], c[4], c[5], c[2]};
        for (int k = 0; k < 9; ++k) {
            link.I[k] = I[k];
        }
    }
    link.Jm = p[kMotorInertia];
    link.Bm = p[kViscous];
    link.Tc[0] = p[kCoulombPositive];
    link.Tc[1] = p[kCoulombNegative];
}

}  // namespace
}  // namespace vandra

void vandra_parameters(const Robot* robot, double* p) {
    for (int32_t k = 0; k < robot->n_links; ++k) {
        vandra::link_parameters(robot->links[k],
                                p + static_cast<std::ptrdiff_t>(k) * VANDRA_PARAMETERS_PER_LINK);
    }
}

int32_t vandra_set_parameters(Robot* robot, const double* p) {
    using namespace vandra;
    for (int32_t k = 0; k < robot->n_links; ++k) {
        const double* link = p + static_cast<std::ptrdiff_t>(k) * VANDRA_PARAMETERS_PER_LINK;
        const bool moment = link[kFirstMoment] != 0.0 || link[kFirstMoment + 1] != 0.0 ||
                            link[kFirstMoment + 2] != 0.0;
        if (link[kMassParameter] == 0.0 && moment) {
            return k + 1;
        }
    }
    for (int32_t k = 0; k < robot->n_links; ++k) {
        set_link_parameters(robot->links[k],
                            p + static_cast<std::ptrdiff_t>(k) * VANDRA_PARAMETERS_PER_LINK);
    }
    return 0;
}
