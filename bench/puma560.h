// The six-axis arm of the benchmarks: the bundled PUMA 560 (arms/bundled_arms.h) without its
// drives, described in standard Denavit-Hartenberg form and derived from it in modified form (the
// same physical robot). No motor or friction terms: the comparison library models none, and
// G = 0 removes them here too.
//
// bench/puma560.sce takes the same arm from vandra_model for the Scilab side; the benchmark
// checks that both sides' torques agree to 1e-9.
#ifndef ZRL_BENCH_PUMA560_H
#define ZRL_BENCH_PUMA560_H

#include <array>
#include <cmath>
#include <vector>

#include "bundled_arms.h"
#include "vandra.h"

namespace zrl_bench {

constexpr int kAxes = 6;
// The base accelerates upwards: gravity points down -z.
inline const double kGravity = zrl_arms::puma560().gravity[2];

struct ArmLink {
    double alpha, a, d;
    double m;
    std::array<double, 3> r;  // centre of mass in the link frame
    std::array<double, 9> I;  // inertia about the centre of mass, column-major
};

// Standard DH: joint i turns about z of frame i-1; link i's frame sits at its distal end.
inline std::vector<ArmLink> puma560_standard() {
    std::vector<ArmLink> arm;
    for (const zrl_arms::ArmLink& l : zrl_arms::puma560().links) {
        const std::array<double, 3>& I = l.moments;
        arm.push_back({l.alpha, l.a, l.d, l.m, l.r, {I[0], 0, 0, 0, I[1], 0, 0, 0, I[2]}});
    }
    return arm;
}

// Modified DH of the same robot: link i's frame sits on joint i's axis, i.e. it is the standard
// frame i moved back by Tx(a_i) Rx(alpha_i). The twist and length that lead to it are those of
// the standard link before it; the mass properties are re-expressed in the moved frame.
inline std::vector<ArmLink> puma560_modified() {
    const std::vector<ArmLink> standard = puma560_standard();
    std::vector<ArmLink> modified = standard;
    for (size_t i = 0; i < standard.size(); ++i) {
        const ArmLink& s = standard[i];
        ArmLink& m = modified[i];
        m.alpha = i == 0 ? 0 : standard[i - 1].alpha;
        m.a = i == 0 ? 0 : standard[i - 1].a;
        const double c = std::cos(s.alpha), sn = std::sin(s.alpha);
        const double Rx[9] = {1, 0, 0, 0, c, sn, 0, -sn, c};  // column-major
        for (int row = 0; row < 3; ++row) {
            m.r[row] = Rx[row] * s.r[0] + Rx[row + 3] * s.r[1] + Rx[row + 6] * s.r[2];
        }
        m.r[0] += s.a;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                double sum = 0;  // (Rx I Rx^T)(row, col)
                for (int k = 0; k < 3; ++k) {
                    for (int l = 0; l < 3; ++l) {
                        sum += Rx[row + 3 * k] * s.I[k + 3 * l] * Rx[col + 3 * l];
                    }
                }
                m.I[row + 3 * col] = sum;
            }
        }
    }
    return modified;
}

// A libVandra robot of the arm, dh_type 0 (standard) or 1 (modified); release with free_robot.
inline Robot make_robot(const std::vector<ArmLink>& arm, int32_t dh_type) {
    std::vector<Link> links;
    for (const ArmLink& l : arm) {
        double p[26] = {l.a, l.alpha, l.d, 0, 0, 0, 0, l.m, l.r[0], l.r[1], l.r[2]};
        for (int k = 0; k < 9; ++k) {
            p[11 + k] = l.I[k];
        }
        links.push_back(create_link_2(p));  // Jm, G, Bm, Tc all zero
    }
    const Vect gravity = {0, 0, kGravity};
    return create_robot(links.data(), static_cast<int32_t>(links.size()), &gravity, dh_type);
}

// Sets the six revolute links' frames for one joint sample, q_row[k * stride] being joint k.
inline void set_frames(Robot& robot, const double* q_row, int stride) {
    for (int k = 0; k < robot.n_links; ++k) {
        Link& link = robot.links[k];
        rot_mat(&link, link.q_offset + q_row[k * stride], link.d, robot.dh_type);
    }
}

}  // namespace zrl_bench

#endif  // ZRL_BENCH_PUMA560_H
