/*
 * A link as the kernels see it: the kind of its joint, and its frame with the state that the
 * Newton-Euler sweeps write, for one sample (the Link record itself, on the scalar path) or for a
 * group of samples (LinkState of a lane type). The kernels read a link's frame (rot, disp) from
 * such a state and its constant description from the Link record.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_LINK_STATE_H
#define VANDRA_KERNELS_LINK_STATE_H

#include "kernels/vec3.h"
#include "link_parameters.h"
#include "vandra.h"

namespace vandra {
namespace {

/* A link's frame and the sweeps' state for a group of samples, as in the end of a Link. */
template <class T>
struct LinkState {
    VecT<T> disp;
    T rot[9];
    VecT<T> ang_vel;
    VecT<T> ang_acc;
    VecT<T> lin_acc;
    VecT<T> com_acc;
    VecT<T> force;
    VecT<T> moment;
};

// A joint type other than revolute and prismatic is taken as locked: the link moves rigidly
// with its predecessor and the joint contributes no axis term.
enum class Joint { kRevolute, kPrismatic, kLocked };

inline Joint joint_of(const Link& link) {
    switch (link.joint_type) {
        case kRevoluteJoint:
            return Joint::kRevolute;
        case kPrismaticJoint:
            return Joint::kPrismatic;
        default:
            return Joint::kLocked;
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_LINK_STATE_H */
