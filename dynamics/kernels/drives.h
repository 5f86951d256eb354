/*
 * The drive terms of a joint: motor inertia and viscous and Coulomb friction, reflected through
 * the gear ratio G, over the element type T (double, or a lane type with the comparisons of a
 * selection, lanes.h). The Newton-Euler sweeps add them to a joint's force or torque; the friction
 * of vandra_friction_torque is the same two terms, so that it is newton_euler's friction to the
 * bit. Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_DRIVES_H
#define VANDRA_KERNELS_DRIVES_H

#include <cmath>

#include "kernels/lanes.h"
#include "vandra.h"

namespace vandra {
namespace {

/* qd * ((G * G) * Bm) */
template <class T>
inline T viscous_friction(const Link& link, T qd) {
    const double G = link.G;
    return qd * ((G * G) * link.Bm);
}

/* (c- + c+) * |G|, where c+ = Tc[0] when qd > 0 and c- = Tc[1] when qd < 0 (each 0 otherwise). */
template <class T>
inline T coulomb_friction(const Link& link, T qd) {
    const T c_pos = where_positive(qd, link.Tc[0]);
    const T c_neg = where_negative(qd, link.Tc[1]);  // carries its own sign
    return (c_neg + c_pos) * std::fabs(link.G);
}

/* f(qd) of one joint: the viscous friction, then plus the Coulomb friction. */
inline double friction_torque(const Link& link, double qd) {
    return coulomb_friction(link, qd) + viscous_friction(link, qd);
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_DRIVES_H */
