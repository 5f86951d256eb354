// Forward kinematics on the link frames: the pose of each link's frame in the base frame, and the
// geometric Jacobian of the last link's frame origin.
#include <cstddef>

#include "body_math.h"
#include "vandra_dynamics.h"

namespace vandra {
namespace {

using body::cross;
using body::Joint;
using body::joint_of;
using body::times;
using body::trans_times;
using body::operator+;
using body::operator-;

// A frame in the base frame: the columns of R are its axes, p its origin.
struct Pose {
    double R[9];
    Vect p;
};

constexpr Pose kBase{{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}};

bool is_modified(const Robot& robot) {
    return robot.dh_type == 1;
}

// The link's frame from its predecessor's: rot turns it, and disp moves its origin, expressed in
// the link's own frame in the standard convention and in the previous frame in the modified one.
Pose next_pose(const Pose& T, const Link& link, bool modified) {
    const Vect offset = modified ? link.disp : times(link.rot, link.disp);
    Pose out;
    for (int c = 0; c < 3; ++c) {
        const Vect axis =
            times(T.R, Vect{link.rot[3 * c], link.rot[3 * c + 1], link.rot[3 * c + 2]});
        out.R[3 * c] = axis.x;
        out.R[3 * c + 1] = axis.y;
        out.R[3 * c + 2] = axis.z;
    }
    out.p = T.p + times(T.R, offset);
    return out;
}

void write_homogeneous(const Pose& T, double* out) {
    for (int c = 0; c < 3; ++c) {
        out[4 * c] = T.R[3 * c];
        out[4 * c + 1] = T.R[3 * c + 1];
        out[4 * c + 2] = T.R[3 * c + 2];
        out[4 * c + 3] = 0.0;
    }
    out[12] = T.p.x;
    out[13] = T.p.y;
    out[14] = T.p.z;
    out[15] = 1.0;
}

Vect z_axis(const Pose& T) {
    return {T.R[6], T.R[7], T.R[8]};
}

void write_column(double* column, const Vect& linear, const Vect& angular) {
    column[0] = linear.x;
    column[1] = linear.y;
    column[2] = linear.z;
    column[3] = angular.x;
    column[4] = angular.y;
    column[5] = angular.z;
}

Vect linear_part(const double* column) {
    return {column[0], column[1], column[2]};
}

Vect angular_part(const double* column) {
    return {column[3], column[4], column[5]};
}

}  // namespace
}  // namespace vandra

void vandra_tool_pose(const Robot* robot, double* T) {
    using namespace vandra;
    const bool modified = is_modified(*robot);
    Pose pose = kBase;
    for (int32_t k = 0; k < robot->n_links; ++k) {
        pose = next_pose(pose, robot->links[k], modified);
    }
    write_homogeneous(pose, T);
}

void vandra_link_poses(const Robot* robot, double* T) {
    using namespace vandra;
    const bool modified = is_modified(*robot);
    Pose pose = kBase;
    for (int32_t k = 0; k < robot->n_links; ++k) {
        pose = next_pose(pose, robot->links[k], modified);
        write_homogeneous(pose, T + 16 * static_cast<std::ptrdiff_t>(k));
    }
}

// One outward pass leaves each joint's axis and a point on it in its column; once the last origin
// is known, each column becomes that joint's velocity contribution.
void vandra_jacobian(const Robot* robot, double* J, int32_t ld, int32_t frame) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    const bool modified = is_modified(*robot);
    auto column = [J, ld](int32_t k) { return J + static_cast<std::ptrdiff_t>(k) * ld; };

    Pose pose = kBase;
    for (int32_t k = 0; k < n; ++k) {
        const Link& link = robot->links[k];
        const Pose before = pose;
        pose = next_pose(pose, link, modified);
        const Pose& joint_frame = modified ? pose : before;  // z is the joint's axis
        write_column(column(k), joint_frame.p, z_axis(joint_frame));
    }

    const Vect tip = pose.p;
    for (int32_t k = 0; k < n; ++k) {
        double* c = column(k);
        const Vect origin = linear_part(c);
        const Vect z = angular_part(c);
        switch (joint_of(robot->links[k])) {
            case Joint::kRevolute:
                write_column(c, cross(z, tip - origin), z);
                break;
            case Joint::kPrismatic:
                write_column(c, z, Vect{0.0, 0.0, 0.0});
                break;
            case Joint::kLocked:
                write_column(c, Vect{0.0, 0.0, 0.0}, Vect{0.0, 0.0, 0.0});
                break;
        }
        if (frame == VANDRA_IN_TOOL_FRAME) {
            write_column(c, trans_times(pose.R, linear_part(c)),
                         trans_times(pose.R, angular_part(c)));
        }
    }
}
