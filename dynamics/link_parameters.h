/*
 * The link parameter vector and the Link record it describes, inline, so that a caller keeping the
 * record's r, I and Tc values in storage of its own fills the record exactly as create_link_2
 * does. Shared by libVandra's constructors and the dynamics gateway.
 */
#ifndef VANDRA_LINK_PARAMETERS_H
#define VANDRA_LINK_PARAMETERS_H

#include <cmath>
#include <cstdint>

#include "vandra.h"

namespace vandra {

// The joint types of a link (Link::joint_type and the parameter kJointType). The routines take
// any other value as a locked joint, which the commands and the blocks refuse to build.
constexpr int32_t kRevoluteJoint = 0;
constexpr int32_t kPrismaticJoint = 1;

// Whether a parameter vector's joint type names a revolute or a prismatic joint once truncated
// toward zero, as the commands and the blocks require (NaN names neither).
inline bool names_moving_joint(double joint_type) {
    const double type = std::trunc(joint_type);
    return type == kRevoluteJoint || type == kPrismaticJoint;
}

// Positions in the link parameter vector; a and alpha come in the reverse of the record order.
enum LinkParameter : int {
    kA = 0,
    kAlpha = 1,
    kD = 2,
    kTheta = 3,
    kJointType = 4,
    kAux = 5,
    kQOffset = 6,
    kMass = 7,
    kCom = 8,       // 3 values
    kInertia = 11,  // 9 values, column-major
    kJm = 20,
    kG = 21,
    kBm = 22,
    kTcPositive = 23,
    kTcNegative = 24,
};

// Truncation toward zero; NaN gives 0 and values beyond the int32 range saturate, where a plain
// conversion would be undefined.
inline int32_t truncate_to_int32(double v) {
    if (v != v) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return INT32_MAX;
    }
    if (v <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

// Every field of the record but r, I and Tc: the description from p, and the state of a new link,
// zero with its frame on the previous one (identity rotation). Field by field, so that no field is
// ever read undefined and no whole record is cleared first.
inline void describe_link(Link& link, const double* p) {
    link.alpha = p[kAlpha];
    link.a = p[kA];
    link.d = p[kD];
    link.theta = p[kTheta];
    link.q_offset = p[kQOffset];
    link.joint_type = truncate_to_int32(p[kJointType]);
    link.aux = truncate_to_int32(p[kAux]);
    link.m = p[kMass];
    link.Jm = p[kJm];
    link.G = p[kG];
    link.Bm = p[kBm];
    const Vect zero{0.0, 0.0, 0.0};
    link.disp = zero;
    for (int k = 0; k < 9; ++k) {
        link.rot[k] = k % 4 == 0 ? 1.0 : 0.0;
    }
    link.ang_vel = zero;
    link.ang_acc = zero;
    link.lin_acc = zero;
    link.com_acc = zero;
    link.force = zero;
    link.moment = zero;
}

// Copies the centre of mass, the inertia tensor and the Coulomb friction from p into the blocks
// given and points the record at them.
inline void attach_values(Link& link, const double* p, Vect* r, double* I, double* Tc) {
    *r = Vect{p[kCom], p[kCom + 1], p[kCom + 2]};
    for (int k = 0; k < 9; ++k) {
        I[k] = p[kInertia + k];
    }
    Tc[0] = p[kTcPositive];
    Tc[1] = p[kTcNegative];
    link.r = r;
    link.I = I;
    link.Tc = Tc;
}

// The parameter vector of a record: what describe_link and attach_values read back into the
// same record, every field to the bit (joint type and aux are whole numbers already).
inline void write_parameters(const Link& link, double* p) {
    p[kA] = link.a;
    p[kAlpha] = link.alpha;
    p[kD] = link.d;
    p[kTheta] = link.theta;
    p[kJointType] = link.joint_type;
    p[kAux] = link.aux;
    p[kQOffset] = link.q_offset;
    p[kMass] = link.m;
    p[kCom] = link.r->x;
    p[kCom + 1] = link.r->y;
    p[kCom + 2] = link.r->z;
    for (int k = 0; k < 9; ++k) {
        p[kInertia + k] = link.I[k];
    }
    p[kJm] = link.Jm;
    p[kG] = link.G;
    p[kBm] = link.Bm;
    p[kTcPositive] = link.Tc[0];
    p[kTcNegative] = link.Tc[1];
}

}  // namespace vandra

#endif /* VANDRA_LINK_PARAMETERS_H */
