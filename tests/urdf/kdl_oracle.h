// Orocos KDL's own path through a URDF: kdl_parser's tree, the chain from root to tip, and
// KDL's solvers of the tip pose, the inverse dynamics and the mass matrix on it.
#ifndef VANDRA_URDF_KDL_ORACLE_H
#define VANDRA_URDF_KDL_ORACLE_H

#include <kdl/chain.hpp>
#include <kdl/tree.hpp>

#include <string>
#include <vector>

#include "urdf_support.h"

bool kdl_tree_of_file(const std::string& path, KDL::Tree& tree);
bool kdl_tree_of_text(const std::string& text, KDL::Tree& tree);

class KdlOracle {
  public:
    // gravity_in_root: the base's acceleration in the root's frame, as Evaluated takes it; KDL
    // takes gravity itself, its opposite. KDL's chain leaves out the links hung beside it by
    // fixed joints, which are part of the bodies they hang from: their inertias are added to
    // the chain's segments here.
    KdlOracle(const KDL::Tree& tree, const std::string& root, const std::string& tip,
              Vect gravity_in_root);

    int size() const { return static_cast<int>(chain_.getNrOfJoints()); }
    Pose16 tip_pose(const Joints& q) const;
    Joints torques(const Joints& q, const Joints& qd, const Joints& qdd) const;
    std::vector<double> mass(const Joints& q) const;

  private:
    KDL::Chain chain_;
    KDL::Vector gravity_;
};

#endif  // VANDRA_URDF_KDL_ORACLE_H
