// Robots of the dynamics tests' bundled arms (tests/dynamics/arms.h) as the writer takes them:
// their links with joint limits, a base and a tool, a name.
#ifndef VANDRA_URDF_DESCRIBED_ROBOT_H
#define VANDRA_URDF_DESCRIBED_ROBOT_H

#include <string>
#include <vector>

#include "rigid_transform.h"  // rigid_transform: roll, pitch, yaw and a translation
#include "robots.h"
#include "urdf_support.h"

struct DescribedRobot {
    std::vector<double> rows;  // VANDRA_URDF_LINK_VALUES per link
    int dh = 0;
    Pose16 base{}, tool{};
    std::string name = "arm";

    int size() const { return static_cast<int>(rows.size() / VANDRA_URDF_LINK_VALUES); }
    double* link(int k) { return rows.data() + VANDRA_URDF_LINK_VALUES * k; }
    // A record over this robot's storage.
    VandraUrdfRobot record();
};

// The arm with limits of every kind (finite, one-sided, none) and, when `placed`, a base and a
// tool of their own (else identities).
DescribedRobot described(const std::vector<LinkSpec>& links, int dh, bool placed);

// The same robot with its drive terms moved onto the joints, as a URDF holds them: no rotor
// inertia, a unit gear ratio, the viscous friction G^2 Bm and the symmetric part of the Coulomb
// friction times |G|.
DescribedRobot with_joint_side_drives(DescribedRobot robot);

#endif  // VANDRA_URDF_DESCRIBED_ROBOT_H
