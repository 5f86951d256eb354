#include "urdf_support.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "vandra_dynamics.h"

Pose16 compose(const Pose16& a, const Pose16& b) {
    Pose16 out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += a[4 * k + r] * b[4 * c + k];
            }
            out[4 * c + r] = sum;
        }
    }
    return out;
}

Pose16 pose16_of(const double* T) {
    Pose16 out{};
    std::copy(T, T + 16, out.begin());
    return out;
}

Evaluated::Evaluated(const VandraUrdfRobot& robot, Vect gravity_in_root)
    : base_(pose16_of(robot.base)), tool_(pose16_of(robot.tool)) {
    std::vector<Link> links;
    for (int k = 0; k < robot.n_links; ++k) {
        links.push_back(create_link_2(robot.links + VANDRA_URDF_LINK_VALUES * k));
    }
    // The base's rotation turns vectors of the first DH frame into the root's: its transpose
    // turns them back.
    const double* B = robot.base;
    const Vect g{B[0] * gravity_in_root.x + B[1] * gravity_in_root.y + B[2] * gravity_in_root.z,
                 B[4] * gravity_in_root.x + B[5] * gravity_in_root.y + B[6] * gravity_in_root.z,
                 B[8] * gravity_in_root.x + B[9] * gravity_in_root.y + B[10] * gravity_in_root.z};
    robot_ = create_robot(links.data(), robot.n_links, &g, robot.dh_type);
}

Evaluated::~Evaluated() {
    free_robot(robot_);
}

void Evaluated::place(const Joints& q) {
    vandra_set_frames(&robot_, q.data(), 1, nullptr);
}

Pose16 Evaluated::tip_pose(const Joints& q) {
    place(q);
    Pose16 chain{};
    vandra_tool_pose(&robot_, chain.data());
    return compose(compose(base_, chain), tool_);
}

Joints Evaluated::torques(const Joints& q, const Joints& qd, const Joints& qdd) {
    place(q);
    Joints tau(size());
    newton_euler(&robot_, tau.data(), qd.data(), qdd.data(), nullptr, 1);
    return tau;
}

Joints Evaluated::friction(const Joints& qd) {
    Joints tau(size());
    vandra_friction_torque(&robot_, tau.data(), qd.data(), 1);
    return tau;
}

std::vector<double> Evaluated::mass(const Joints& q) {
    place(q);
    std::vector<double> M(static_cast<std::size_t>(size() * size()));
    vandra_mass_matrix(&robot_, M.data(), size());
    return M;
}

void expect_near_all(const std::vector<double>& expected, const std::vector<double>& actual,
                     double relative, const std::string& what) {
    ASSERT_EQ(expected.size(), actual.size()) << what;
    const double scale = std::max(max_abs(expected), 1e-300);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], actual[i], relative * scale) << what << ", element " << i;
    }
}

void expect_same_pose(const Pose16& expected, const Pose16& actual, double tolerance,
                      const std::string& what) {
    const double reach =
        1.0 + std::max({std::fabs(expected[12]), std::fabs(expected[13]), std::fabs(expected[14])});
    for (int i = 0; i < 16; ++i) {
        const double allowed = i >= 12 && i < 15 ? tolerance * reach : tolerance;
        EXPECT_NEAR(expected[i], actual[i], allowed) << what << ", element " << i;
    }
}
