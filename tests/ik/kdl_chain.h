// A KDL chain of this library's robot with base and tool, and joint vectors to and from KDL's
// arrays, for the inverse-kinematics oracle tests and benchmarks. The chain: a revolute link turns
// about (a prismatic link slides along) the z axis of its segment's root, as in this library's
// standard and modified conventions alike; what comes after the joint up to the next joint's frame
// is the segment's tip. The base (and, in the modified convention, the first link's twist and
// length) is a fixed segment before the first joint; the tool ends the last segment.
#ifndef VANDRA_TEST_KDL_CHAIN_H
#define VANDRA_TEST_KDL_CHAIN_H

#include <kdl/chain.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/segment.hpp>

#include <vector>

#include "vandra.h"

namespace vandra_kdl {

// A 4x4 column-major transform, or the identity for null.
inline KDL::Frame frame_of(const double* T) {
    if (T == nullptr) {
        return KDL::Frame::Identity();
    }
    return KDL::Frame(KDL::Rotation(T[0], T[4], T[8], T[1], T[5], T[9], T[2], T[6], T[10]),
                      KDL::Vector(T[12], T[13], T[14]));
}

// The fixed turns of link k after its joint's own motion: the joint's offset about z (revolute)
// or its fixed angle and the offset along z (prismatic), then, in the standard convention, d,
// a and the twist; in the modified convention d only.
inline KDL::Frame after_joint(const Link& L, bool modified) {
    const bool prismatic = L.joint_type == 1;
    const double theta = prismatic ? L.theta : L.q_offset;
    const double d = prismatic ? L.q_offset : L.d;
    if (modified) {
        return KDL::Frame(KDL::Rotation::RotZ(theta), KDL::Vector(0, 0, d));
    }
    return KDL::Frame::DH(L.a, L.alpha, d, theta);
}

// Rx(alpha) Tx(a): what leads to a modified link's joint.
inline KDL::Frame before_joint(const Link& L) {
    return KDL::Frame(KDL::Rotation::RotX(L.alpha), KDL::Vector(L.a, 0, 0));
}

inline KDL::Chain chain_of(const Robot& robot, const double* base, const double* tool) {
    const bool modified = robot.dh_type == 1;
    KDL::Chain chain;
    KDL::Frame head = frame_of(base);
    bool with_head = base != nullptr;
    if (modified && robot.n_links > 0 && (robot.links[0].alpha != 0 || robot.links[0].a != 0)) {
        head = head * before_joint(robot.links[0]);
        with_head = true;
    }
    if (with_head) {
        chain.addSegment(KDL::Segment(KDL::Joint(KDL::Joint::None), head));
    }
    for (int k = 0; k < robot.n_links; ++k) {
        const Link& L = robot.links[k];
        KDL::Frame tip = after_joint(L, modified);
        if (modified && k + 1 < robot.n_links) {
            tip = tip * before_joint(robot.links[k + 1]);
        }
        if (k + 1 == robot.n_links) {
            tip = tip * frame_of(tool);
        }
        const KDL::Joint joint(L.joint_type == 1 ? KDL::Joint::TransZ : KDL::Joint::RotZ);
        chain.addSegment(KDL::Segment(joint, tip));
    }
    return chain;
}

inline KDL::JntArray array_of(const std::vector<double>& q) {
    KDL::JntArray a(static_cast<unsigned>(q.size()));
    for (size_t k = 0; k < q.size(); ++k) {
        a(k) = q[k];
    }
    return a;
}

inline std::vector<double> joints_of(const KDL::JntArray& a) {
    std::vector<double> q(a.rows());
    for (unsigned k = 0; k < a.rows(); ++k) {
        q[k] = a(k);
    }
    return q;
}

}  // namespace vandra_kdl

#endif
