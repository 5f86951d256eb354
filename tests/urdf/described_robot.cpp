#include "described_robot.h"

#include <cmath>
#include <limits>

VandraUrdfRobot DescribedRobot::record() {
    VandraUrdfRobot r{};
    r.n_links = size();
    r.dh_type = dh;
    r.links = rows.data();
    std::copy(base.begin(), base.end(), r.base);
    std::copy(tool.begin(), tool.end(), r.tool);
    r.name = &name[0];
    return r;
}

DescribedRobot described(const std::vector<LinkSpec>& links, int dh, bool placed) {
    const double inf = std::numeric_limits<double>::infinity();
    DescribedRobot robot;
    robot.dh = dh;
    for (std::size_t k = 0; k < links.size(); ++k) {
        std::vector<double> p = params_of(links[k]);
        p.resize(VANDRA_URDF_LINK_VALUES);
        const bool prismatic = links[k].joint == 1;
        switch (k % 3) {
            case 0:
                p[VANDRA_URDF_LIMIT_LOWER] = prismatic ? -0.3 : -2.0;
                p[VANDRA_URDF_LIMIT_UPPER] = prismatic ? 0.4 : 2.5;
                break;
            case 1:
                p[VANDRA_URDF_LIMIT_LOWER] = -inf;
                p[VANDRA_URDF_LIMIT_UPPER] = inf;
                break;
            default:
                p[VANDRA_URDF_LIMIT_LOWER] = -inf;
                p[VANDRA_URDF_LIMIT_UPPER] = 1.25;
        }
        robot.rows.insert(robot.rows.end(), p.begin(), p.end());
    }
    robot.base = placed ? rigid_transform(0.3, -1.2, 2.0, 0.5, -0.25, 1.1)
                        : rigid_transform(0, 0, 0, 0, 0, 0);
    robot.tool = placed ? rigid_transform(-2.5, 0.4, -0.7, 0.01, 0.02, 0.15)
                        : rigid_transform(0, 0, 0, 0, 0, 0);
    return robot;
}

DescribedRobot with_joint_side_drives(DescribedRobot robot) {
    for (int k = 0; k < robot.size(); ++k) {
        double* p = robot.link(k);
        const double G = p[21];
        const double coulomb = std::fabs(G) * (p[23] - p[24]) / 2.0;
        p[20] = 0.0;
        p[22] = G * G * p[22];
        p[21] = 1.0;
        p[23] = coulomb;
        p[24] = -coulomb;
    }
    return robot;
}
