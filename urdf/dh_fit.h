// Denavit-Hartenberg frames fitted to the axis lines of a serial chain at its zero
// configuration. One construction serves both conventions: the common normal of each pair of
// consecutive axes, with the free choices of vandra_urdf.h, gives per joint k
//
//     the joint offset theta_k (revolute: at q = 0) and the offset d_k along axis k
//     (prismatic: at q = 0), from the normal before axis k to the normal after it,
//     the length a_k and twist alpha_k of the normal after axis k (0 after the last axis),
//
// so that the frames C_0 = base, C_{k+1} = C_k Rz(theta_k) Tz(d_k) Tx(a_k) Rx(alpha_k) are the
// standard frames (C_k on axis k+1, attached to body k) and C_k Rz(theta_k) Tz(d_k) the modified
// ones (on axis k, attached to body k, with twist alpha_{k-1} and length a_{k-1} before them).
#ifndef VANDRA_URDF_DH_FIT_H
#define VANDRA_URDF_DH_FIT_H

#include <vector>

#include "rigid.h"
#include "serial_chain.h"

namespace vandra_urdf {

struct DhJoint {
    double theta = 0.0;  // about axis k, from the previous normal to the next one, at q = 0
    double d = 0.0;      // along axis k, likewise
    double a = 0.0;      // along the next normal, from axis k to axis k+1
    double alpha = 0.0;  // about the next normal, from axis k to axis k+1
    Frame standard;      // the body's frame in the standard convention, at q = 0
    Frame modified;      // and in the modified convention
};

struct DhFit {
    std::vector<DhJoint> joints;
    Frame base;  // the root link -> the first DH frame
    Frame tool;  // the last DH frame -> the tip link
};

// Axes closer to parallel than this angle (rad) are taken as parallel, which changes the robot by
// about the angle times its reach. The exact common normal of axes at a small angle s lies about
// reach / s away; libVandra's dynamics in frames that far out lose about 2e-16 / s^2 to rounding.
// The two meet near the cube root of the rounding unit.
constexpr double kParallelAxes = 6e-6;

DhFit fit_dh(const SerialChain& chain);

}  // namespace vandra_urdf

#endif  // VANDRA_URDF_DH_FIT_H
