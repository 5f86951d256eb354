#include "serial_chain.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <set>

namespace vandra_urdf {

namespace {

using LinkPtr = urdf::LinkConstSharedPtr;

Frame frame_of(const urdf::Pose& pose) {
    const urdf::Rotation& q = pose.rotation;
    const double x2 = q.x * q.x, y2 = q.y * q.y, z2 = q.z * q.z, w2 = q.w * q.w;
    const double n2 = x2 + y2 + z2 + w2;
    Frame f;
    if (n2 > 0.0) {
        const double s = 1.0 / n2;  // the rotation of a quaternion of any length
        const double e[3][3] = {
            {w2 + x2 - y2 - z2, 2 * (q.x * q.y - q.w * q.z), 2 * (q.x * q.z + q.w * q.y)},
            {2 * (q.x * q.y + q.w * q.z), w2 - x2 + y2 - z2, 2 * (q.y * q.z - q.w * q.x)},
            {2 * (q.x * q.z - q.w * q.y), 2 * (q.y * q.z + q.w * q.x), w2 - x2 - y2 + z2}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                f.R.e[r][c] = s * e[r][c];
            }
        }
    }
    f.p = {pose.position.x, pose.position.y, pose.position.z};
    return f;
}

// A limit of the largest magnitude is the writer's way of saying there is none.
double limit_of(double value) {
    if (value >= DBL_MAX) {
        return std::numeric_limits<double>::infinity();
    }
    return value <= -DBL_MAX ? -std::numeric_limits<double>::infinity() : value;
}

bool moves(const urdf::Joint& joint) {
    return joint.type == urdf::Joint::REVOLUTE || joint.type == urdf::Joint::CONTINUOUS ||
           joint.type == urdf::Joint::PRISMATIC;
}

LinkPtr link_named(const Document& document, const std::string& name, const char* role) {
    LinkPtr link = document.model().getLink(name);
    if (link == nullptr) {
        document.fail(0, std::string("the ") + role + " '" + name + "' is not a link of the robot");
    }
    return link;
}

// The links below `top` (itself included) that have no child, in the order of the text.
std::vector<std::string> leaves_below(const Document& document, const LinkPtr& top) {
    std::vector<std::string> leaves;
    std::set<std::string> seen;
    std::vector<LinkPtr> open = {top};
    while (!open.empty()) {
        LinkPtr link = open.back();
        open.pop_back();
        if (!seen.insert(link->name).second) {
            continue;
        }
        if (link->child_links.empty()) {
            leaves.push_back(link->name);
        }
        open.insert(open.end(), link->child_links.begin(), link->child_links.end());
    }
    std::sort(leaves.begin(), leaves.end(), [&](const std::string& a, const std::string& b) {
        return document.link_line(a) < document.link_line(b);
    });
    return leaves;
}

std::string quoted_list(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "'" : ", '") + name + "'";
    }
    return text;
}

// The joints from the root down to the tip.
std::vector<urdf::JointConstSharedPtr> joints_between(const Document& document, const LinkPtr& root,
                                                      const LinkPtr& tip) {
    std::vector<urdf::JointConstSharedPtr> path;
    LinkPtr link = tip;
    const std::size_t most = document.model().links_.size();
    while (link != root) {
        if (link->parent_joint == nullptr || path.size() > most) {
            document.fail(
                0, "the tip '" + tip->name + "' does not hang below the root '" + root->name + "'");
        }
        path.push_back(link->parent_joint);
        link = document.model().getLink(link->parent_joint->parent_link_name);
        if (link == nullptr) {
            document.fail_at_joint(path.back()->name, "has no parent link");
        }
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void check_on_chain(const Document& document, const urdf::Joint& joint) {
    switch (joint.type) {
        case urdf::Joint::FLOATING:
        case urdf::Joint::PLANAR:
            document.fail_at_joint(
                joint.name, std::string("is ") +
                                (joint.type == urdf::Joint::FLOATING ? "floating" : "planar") +
                                ": a chain holds revolute, continuous, prismatic and fixed "
                                "joints only");
        case urdf::Joint::FIXED:
            return;
        default:
            break;
    }
    if (!moves(joint)) {
        document.fail_at_joint(joint.name, "is of no type a chain can hold");
    }
    if (joint.mimic != nullptr) {
        document.fail_at_joint(joint.name, "mimics joint '" + joint.mimic->joint_name +
                                               "': a chain holds no mimic joints");
    }
}

// The mass of a link, placed at `pose`, as a piece in the coordinates `pose` is given in.
void add_piece(const Document& document, const urdf::Link& link, const Frame& pose,
               std::vector<MassPiece>& pieces) {
    if (link.inertial == nullptr) {
        return;
    }
    const urdf::Inertial& in = *link.inertial;
    if (in.mass < 0.0) {
        document.fail_at_link(link.name, "has a negative mass");
    }
    if (!std::isfinite(in.mass)) {
        document.fail_at_link(link.name, "has a mass that is not finite");
    }
    Mat3 I;
    const double e[3][3] = {
        {in.ixx, in.ixy, in.ixz}, {in.ixy, in.iyy, in.iyz}, {in.ixz, in.iyz, in.izz}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            I.e[r][c] = e[r][c];
        }
    }
    const Frame centre = pose * frame_of(in.origin);
    pieces.push_back({in.mass, centre.p, rotated_inertia(centre.R, I)});
}

// The body a moving joint moves: its child at `pose` and every link hung from it by fixed
// joints, on the chain or beside it.
std::vector<MassPiece> body_pieces(const Document& document, const LinkPtr& first,
                                   const Frame& pose) {
    std::vector<MassPiece> pieces;
    std::set<std::string> seen;
    std::vector<std::pair<LinkPtr, Frame>> open = {{first, pose}};
    while (!open.empty()) {
        const std::pair<LinkPtr, Frame> next = open.back();
        open.pop_back();
        if (!seen.insert(next.first->name).second) {
            continue;
        }
        add_piece(document, *next.first, next.second, pieces);
        for (const urdf::JointSharedPtr& joint : next.first->child_joints) {
            LinkPtr child = document.model().getLink(joint->child_link_name);
            if (joint->type == urdf::Joint::FIXED && child != nullptr) {
                open.push_back(
                    {child, next.second * frame_of(joint->parent_to_joint_origin_transform)});
            }
        }
    }
    return pieces;
}

MovingJoint moving_joint(const Document& document, const urdf::Joint& joint, const Frame& pose) {
    MovingJoint out;
    out.name = joint.name;
    out.body = joint.child_link_name;
    out.prismatic = joint.type == urdf::Joint::PRISMATIC;
    const Vec3 axis{joint.axis.x, joint.axis.y, joint.axis.z};
    const double length = norm(axis);
    if (!(length > 0.0) || !std::isfinite(length)) {
        document.fail_at_joint(joint.name, "has an axis of zero length");
    }
    out.point = pose.p;
    out.direction = (1.0 / length) * (pose.R * axis);
    if (joint.type == urdf::Joint::CONTINUOUS) {
        out.lower = -std::numeric_limits<double>::infinity();
        out.upper = std::numeric_limits<double>::infinity();
    } else if (joint.limits != nullptr) {
        out.lower = limit_of(joint.limits->lower);
        out.upper = limit_of(joint.limits->upper);
    }
    if (joint.dynamics != nullptr) {
        out.damping = joint.dynamics->damping;
        out.friction = joint.dynamics->friction;
    }
    return out;
}

}  // namespace

SerialChain serial_chain(const Document& document, const std::string& root_name,
                         const std::string& tip_name) {
    const urdf::ModelInterface& model = document.model();
    const LinkPtr root =
        root_name.empty() ? model.getRoot() : link_named(document, root_name, "root");
    if (root == nullptr) {
        document.fail(0, "the robot has no root link");
    }
    LinkPtr tip;
    if (tip_name.empty()) {
        const std::vector<std::string> leaves = leaves_below(document, root);
        if (leaves.size() != 1) {
            document.fail(0, "the tree has " + std::to_string(leaves.size()) + " leaves below '" +
                                 root->name +
                                 "', so the tip must be named: " + quoted_list(leaves));
        }
        tip = model.getLink(leaves.front());
    } else {
        tip = link_named(document, tip_name, "tip");
    }

    SerialChain chain;
    chain.name = model.getName();
    chain.root = root->name;
    chain.tip = tip->name;
    Frame pose;  // of the link reached so far, in the root's coordinates
    for (const urdf::JointConstSharedPtr& joint : joints_between(document, root, tip)) {
        check_on_chain(document, *joint);
        pose = pose * frame_of(joint->parent_to_joint_origin_transform);
        if (moves(*joint)) {
            chain.joints.push_back(moving_joint(document, *joint, pose));
            chain.joints.back().pieces =
                body_pieces(document, model.getLink(joint->child_link_name), pose);
        }
    }
    if (chain.joints.empty()) {
        document.fail(0, "no joint moves between '" + root->name + "' and '" + tip->name + "'");
    }
    chain.tip_pose = pose;
    return chain;
}

}  // namespace vandra_urdf
