#include "dual_oracle.h"

#include <cstddef>

#include "kernels/forward_dynamics.h"
#include "kernels/ldlt.h"
#include "kernels/link_frame.h"
#include "kernels/link_state.h"
#include "kernels/newton_euler.h"

namespace {

using vandra::LinkState;

// Rows of dual numbers: the values, with slope 1 at the seeded joint when `seeded`.
std::vector<double> pairs(const std::vector<double>& values, bool seeded, int joint) {
    std::vector<double> out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        out.push_back(values[k]);
        out.push_back(seeded && static_cast<int>(k) == joint ? 1.0 : 0.0);
    }
    return out;
}

std::vector<double> slopes(const std::vector<double>& rows) {
    std::vector<double> out;
    for (std::size_t k = 1; k < rows.size(); k += 2) {
        out.push_back(rows[k]);
    }
    return out;
}

// Every link's frame as vandra_set_frames sets it, on dual numbers.
std::vector<LinkState<Dual>> dual_frames(const Robot& robot, const std::vector<double>& q,
                                         Seed seed) {
    std::vector<LinkState<Dual>> state(static_cast<std::size_t>(robot.n_links));
    for (int k = 0; k < robot.n_links; ++k) {
        const Link& link = robot.links[k];
        LinkState<Dual>& X = state[static_cast<std::size_t>(k)];
        const Dual coordinate(q[k], seed.kind == Seed::kPosition && seed.joint == k ? 1.0 : 0.0);
        const Dual sa(std::sin(link.alpha));
        const Dual ca(std::cos(link.alpha));
        if (link.joint_type == 0) {
            const Dual theta = Dual(link.q_offset) + coordinate;
            vandra::set_frame<Dual>(X, sin(theta), cos(theta), sa, ca, Dual(link.d), Dual(link.a),
                                    robot.dh_type);
        } else if (link.joint_type == 1) {
            vandra::set_frame<Dual>(X, Dual(std::sin(link.theta)), Dual(std::cos(link.theta)), sa,
                                    ca, coordinate + Dual(link.q_offset), Dual(link.a),
                                    robot.dh_type);
        } else {
            X.disp = {Dual(link.disp.x), Dual(link.disp.y), Dual(link.disp.z)};
            for (int e = 0; e < 9; ++e) {
                X.rot[e] = Dual(link.rot[e]);
            }
        }
    }
    return state;
}

}  // namespace

std::vector<double> dual_inverse_dynamics(const Robot& robot, const std::vector<double>& q,
                                          const std::vector<double>& qd,
                                          const std::vector<double>& qdd, Seed seed) {
    std::vector<LinkState<Dual>> state = dual_frames(robot, q, seed);
    const std::vector<double> qd_rows = pairs(qd, seed.kind == Seed::kVelocity, seed.joint);
    const std::vector<double> qdd_rows = pairs(qdd, seed.kind == Seed::kAcceleration, seed.joint);
    std::vector<double> tau(2 * q.size());
    vandra::newton_euler_sweeps<true, Dual>(robot, state.data(), tau.data(), qd_rows.data(),
                                            qdd_rows.data(), nullptr, 2);
    return slopes(tau);
}

std::vector<double> dual_forward_dynamics(const Robot& robot, const std::vector<double>& q,
                                          const std::vector<double>& qd,
                                          const std::vector<double>& tau, Seed seed) {
    const std::size_t n = q.size();
    std::vector<LinkState<Dual>> state = dual_frames(robot, q, seed);
    const std::vector<double> qd_rows = pairs(qd, seed.kind == Seed::kVelocity, seed.joint);
    const std::vector<double> tau_rows = pairs(tau, seed.kind == Seed::kTorque, seed.joint);
    std::vector<Dual> M(n * n), rhs(n), inverse_d(n), row_d(n), diagonals(n), pivots(n);
    Dual floor;
    std::vector<double> packed_qd(2 * n), packed_h(2 * n), qdd(2 * n);
    const vandra::ForwardScratch<Dual> scratch{M.data(),     rhs.data(),       inverse_d.data(),
                                               row_d.data(), packed_qd.data(), packed_h.data()};
    const vandra::KeepPivots<Dual> keep{diagonals.data(), pivots.data(), &floor};
    vandra::forward_dynamics<Dual>(robot, state.data(), scratch, qd_rows.data(), tau_rows.data(),
                                   nullptr, 2, qdd.data(), keep);
    return slopes(qdd);
}
