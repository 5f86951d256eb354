// The serial chain of a URDF tree between a root link and a tip link, at the zero configuration
// and in the root link's coordinates: each moving joint's axis line, type, limits and friction,
// the rigid body it moves (its link and every link hung from that by fixed joints), the tip.
#ifndef VANDRA_URDF_SERIAL_CHAIN_H
#define VANDRA_URDF_SERIAL_CHAIN_H

#include <string>
#include <vector>

#include "rigid.h"
#include "urdf_document.h"

namespace vandra_urdf {

// A piece of a rigid body: a mass with its centre and its inertia about that centre.
struct MassPiece {
    double mass = 0.0;
    Vec3 centre;
    Mat3 inertia;
};

struct MovingJoint {
    std::string name;
    std::string body;  // the link it moves
    bool prismatic = false;
    Vec3 point;      // on the axis: the joint frame's origin
    Vec3 direction;  // the axis, a unit vector: positive joint values turn or slide along it
    double lower = 0.0, upper = 0.0;
    double damping = 0.0, friction = 0.0;
    std::vector<MassPiece> pieces;  // of the body it moves, in the root link's coordinates
};

struct SerialChain {
    std::string name;  // the robot's
    std::string root, tip;
    std::vector<MovingJoint> joints;  // from the root to the tip
    Frame tip_pose;                   // of the tip link
};

// The chain from `root` to `tip` ("" for the tree's root and its one leaf below the root).
// Refused, with the line of the element at fault: a root or tip that is no link, a tip that does
// not hang below the root, several leaves without a tip (the message lists them), a floating,
// planar or mimic joint on the chain, a moving joint without an axis, a negative mass, no moving
// joint between root and tip.
SerialChain serial_chain(const Document& document, const std::string& root, const std::string& tip);

}  // namespace vandra_urdf

#endif  // VANDRA_URDF_SERIAL_CHAIN_H
