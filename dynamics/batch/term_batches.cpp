// The batches of the joint-space terms and the kinematics: the path that the processor supports,
// the frames' fixed sines and cosines once per call, the lanes for as many whole groups as there
// are, and the samples left over (or all of them, for a robot that the lanes do not take) one at
// a time. Gravity and the velocity product are Newton-Euler batches of their own kind.
#include <cstddef>
#include <cstdint>

#include "batch/batch.h"
#include "batch/term_rows.h"
#include "kernels/drives.h"
#include "vandra.h"
#include "vandra_dynamics.h"

namespace vandra {
namespace {

Singular scalar_term_rows(Robot& robot, const double* constants, const TermBatch& batch,
                          int32_t begin, int32_t end) {
    if (batch.term == Term::kForwardDynamics) {
        return forward_scalar_rows(robot, robot.links, constants, batch, begin, end);
    }
    kinematic_rows<double>(robot, robot.links, constants, batch, begin, end,
                           static_cast<double*>(nullptr));
    return kNoSingular;
}

void term_batch(Robot* robot, const TermBatch& batch) {
    term_batch_on(best_batch_path(), robot, batch);
}

}  // namespace

Singular term_batch_on(BatchPath path, Robot* robot, const TermBatch& batch) {
    const int32_t n = robot->n_links;
    if (n <= 0 || batch.samples <= 0) {
        return kNoSingular;
    }
    return on_lanes_then_scalar(path, robot, batch, lane_samples(path, *robot, batch.samples),
                                [&](const double* constants, int32_t done) {
                                    return scalar_term_rows(*robot, constants, batch, done,
                                                            batch.samples);
                                });
}

// g(q): newton_euler at rest, the drive terms vanishing there as in vandra_gravity_torque.
void gravity_torque_batch_on(BatchPath path, Robot* robot, const double* q, int32_t samples,
                             double* tau) {
    Batch batch{q, nullptr, nullptr, nullptr, samples, tau};
    batch.keep_locked_frames = true;
    newton_euler_batch_on(path, robot, batch);
}

// C(q, qd) qd: the sweeps without the drive terms, at zero acceleration and zero gravity.
void velocity_product_batch_on(BatchPath path, Robot* robot, const double* q, const double* qd,
                               int32_t samples, double* tau) {
    Vect no_gravity{0.0, 0.0, 0.0};
    Robot bare{robot->n_links, &no_gravity, robot->dh_type, robot->links};
    Batch batch{q, qd, nullptr, nullptr, samples, tau};
    batch.drives = false;
    batch.keep_locked_frames = true;
    newton_euler_batch_on(path, &bare, batch);
}

}  // namespace vandra

void vandra_mass_matrix_batch(Robot* robot, const double* q, int32_t samples, double* M) {
    using vandra::Term;
    vandra::term_batch(robot,
                       {Term::kMassMatrix, q, nullptr, nullptr, nullptr, 0, samples, M, nullptr});
}

void vandra_gravity_torque_batch(Robot* robot, const double* q, int32_t samples, double* tau) {
    vandra::gravity_torque_batch_on(vandra::best_batch_path(), robot, q, samples, tau);
}

void vandra_velocity_product_batch(Robot* robot, const double* q, const double* qd, int32_t samples,
                                   double* tau) {
    vandra::velocity_product_batch_on(vandra::best_batch_path(), robot, q, qd, samples, tau);
}

// Joint by joint, so that each pass runs down one column of samples.
void vandra_friction_torque_batch(const Robot* robot, const double* qd, int32_t samples,
                                  double* tau) {
    for (int32_t i = 0; i < robot->n_links && samples > 0; ++i) {
        const std::ptrdiff_t column = static_cast<std::ptrdiff_t>(i) * samples;
        const Link& link = robot->links[i];
        for (int32_t j = 0; j < samples; ++j) {
            tau[column + j] = vandra::friction_torque(link, qd[column + j]);
        }
    }
}

int32_t vandra_forward_dynamics_batch(Robot* robot, const double* q, const double* qd,
                                      const double* tau, const double* fext, int32_t samples,
                                      double* qdd, void* work, int32_t* joint) {
    using vandra::Term;
    const vandra::Singular found =
        vandra::term_batch_on(vandra::best_batch_path(), robot,
                              {Term::kForwardDynamics, q, qd, tau, fext, 0, samples, qdd, work});
    if (found.sample < 0) {
        return 0;
    }
    if (joint != nullptr) {
        *joint = found.joint + 1;
    }
    return found.sample + 1;
}

void vandra_tool_pose_batch(Robot* robot, const double* q, int32_t samples, double* T) {
    using vandra::Term;
    vandra::term_batch(robot,
                       {Term::kToolPose, q, nullptr, nullptr, nullptr, 0, samples, T, nullptr});
}

void vandra_link_poses_batch(Robot* robot, const double* q, int32_t samples, double* T) {
    using vandra::Term;
    vandra::term_batch(robot,
                       {Term::kLinkPoses, q, nullptr, nullptr, nullptr, 0, samples, T, nullptr});
}

void vandra_jacobian_batch(Robot* robot, const double* q, int32_t samples, int32_t frame,
                           double* J) {
    using vandra::Term;
    vandra::term_batch(robot,
                       {Term::kJacobian, q, nullptr, nullptr, nullptr, frame, samples, J, nullptr});
}
