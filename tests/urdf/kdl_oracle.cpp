#include "kdl_oracle.h"

#include <kdl/chaindynparam.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainidsolver_recursive_newton_euler.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/jntspaceinertiamatrix.hpp>
#include <kdl_parser/kdl_parser.hpp>

#include <set>

#include <gtest/gtest.h>

namespace {

KDL::JntArray array_of(const Joints& v) {
    KDL::JntArray out(static_cast<unsigned>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) {
        out(static_cast<unsigned>(i)) = v[i];
    }
    return out;
}

// The inertia, in the frame of segment `name`, of what hangs from it by fixed joints without
// being on the chain.
KDL::RigidBodyInertia hung_beside(const KDL::Tree& tree, const std::string& name,
                                  const std::set<std::string>& on_chain) {
    KDL::RigidBodyInertia sum = KDL::RigidBodyInertia::Zero();
    const KDL::TreeElement& element = tree.getSegment(name)->second;
    for (const KDL::SegmentMap::const_iterator& child : GetTreeElementChildren(element)) {
        const KDL::Segment& segment = GetTreeElementSegment(child->second);
        if (segment.getJoint().getType() != KDL::Joint::None ||
            on_chain.count(segment.getName()) != 0) {
            continue;
        }
        const KDL::RigidBodyInertia own =
            segment.getInertia() + hung_beside(tree, segment.getName(), on_chain);
        sum = sum + segment.pose(0.0) * own;
    }
    return sum;
}

}  // namespace

bool kdl_tree_of_file(const std::string& path, KDL::Tree& tree) {
    return kdl_parser::treeFromFile(path, tree);
}

bool kdl_tree_of_text(const std::string& text, KDL::Tree& tree) {
    return kdl_parser::treeFromString(text, tree);
}

KdlOracle::KdlOracle(const KDL::Tree& tree, const std::string& root, const std::string& tip,
                     Vect gravity_in_root)
    : gravity_(-gravity_in_root.x, -gravity_in_root.y, -gravity_in_root.z) {
    KDL::Chain plain;
    EXPECT_TRUE(tree.getChain(root, tip, plain)) << root << " -> " << tip;
    std::set<std::string> on_chain;
    for (const KDL::Segment& segment : plain.segments) {
        on_chain.insert(segment.getName());
    }
    for (const KDL::Segment& segment : plain.segments) {
        chain_.addSegment(
            KDL::Segment(segment.getName(), segment.getJoint(), segment.getFrameToTip(),
                         segment.getInertia() + hung_beside(tree, segment.getName(), on_chain)));
    }
}

Pose16 KdlOracle::tip_pose(const Joints& q) const {
    KDL::ChainFkSolverPos_recursive solver(chain_);
    KDL::Frame frame;
    EXPECT_GE(solver.JntToCart(array_of(q), frame), 0);
    Pose16 T{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            T[4 * c + r] = frame.M(r, c);
        }
        T[12 + r] = frame.p(r);
    }
    T[15] = 1.0;
    return T;
}

Joints KdlOracle::torques(const Joints& q, const Joints& qd, const Joints& qdd) const {
    KDL::ChainIdSolver_RNE solver(chain_, gravity_);
    KDL::JntArray tau(chain_.getNrOfJoints());
    KDL::Wrenches none(chain_.getNrOfSegments(), KDL::Wrench::Zero());
    EXPECT_GE(solver.CartToJnt(array_of(q), array_of(qd), array_of(qdd), none, tau), 0);
    Joints out(tau.rows());
    for (unsigned i = 0; i < tau.rows(); ++i) {
        out[i] = tau(i);
    }
    return out;
}

std::vector<double> KdlOracle::mass(const Joints& q) const {
    KDL::ChainDynParam solver(chain_, gravity_);
    const unsigned n = chain_.getNrOfJoints();
    KDL::JntSpaceInertiaMatrix H(n);
    EXPECT_GE(solver.JntToMass(array_of(q), H), 0);
    std::vector<double> out(n * n);
    for (unsigned c = 0; c < n; ++c) {
        for (unsigned r = 0; r < n; ++r) {
            out[r + c * n] = H(r, c);
        }
    }
    return out;
}
