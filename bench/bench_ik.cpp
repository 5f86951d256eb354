// Inverse kinematics side by side with Orocos KDL, in one run, on the PUMA 560 and the seven-joint
// LBR iiwa 14 R820 with their joint limits (arms/bundled_arms.h, arms/iiwa14_r820.h): random
// reachable targets
// (the tool poses of random joint vectors within the limits), solved from a random start within
// the limits and warm-started from the target's joints plus 0.1 rad (taken into the limits), by
// vandra_ikine and by KDL's ChainIkSolverPos_LMA and ChainIkSolverPos_NR_JL. A solution counts
// when its pose error (position error in m plus rotation angle in rad, from this library's
// forward kinematics) is at most 1e-9 and it lies within the limits; KDL's LMA solver ignores
// limits, so each of its joints is first moved by whole turns into the limits where it can be.
// Then the closed form on a batch of 1e5 PUMA targets.
//
// Usage: zrl_bench_ik [TARGETS]     (default 10000)
// Prints markdown tables and, per target of the performance notes, whether it was met. Exit code
// 1 when a result check fails, 2 when a target is missed.
#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolverpos_lma.hpp>
#include <kdl/chainiksolverpos_nr_jl.hpp>
#include <kdl/chainiksolvervel_pinv.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/utilities/utility.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bundled_arms.h"
#include "iiwa14_r820.h"
#include "kdl_chain.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

constexpr double kTolerance = 1e-9;
constexpr double kTwoPi = 6.283185307179586;
using Clock = std::chrono::steady_clock;

// A robot with its limits (n x 2, column-major) and what the routines need.
struct Arm {
    std::string name;
    Robot robot;
    std::vector<double> qlim;
    int n() const { return robot.n_links; }
    double lo(int k) const { return qlim[k]; }
    double hi(int k) const { return qlim[n() + k]; }
    VandraArm view() const { return VandraArm{&robot, nullptr, nullptr, qlim.data()}; }
};

// The arm's links (their kinematics: masses do not matter here) and joint ranges.
Arm arm_of(const std::string& name, const zrl_arms::Arm& arm) {
    std::vector<Link> records;
    Arm out{name, {}, {}};
    for (int side = 0; side < 2; ++side) {
        for (const zrl_arms::ArmLink& l : arm.links) {
            out.qlim.push_back(l.qlim[side]);
        }
    }
    for (const zrl_arms::ArmLink& l : arm.links) {
        double p[25] = {l.a, l.alpha, l.d, l.theta, static_cast<double>(l.joint)};
        records.push_back(create_link_2(p));
    }
    const Vect gravity{arm.gravity[0], arm.gravity[1], arm.gravity[2]};
    out.robot = create_robot(records.data(), static_cast<int32_t>(records.size()), &gravity, 0);
    return out;
}

using Joints = std::vector<double>;

Joints random_within(const Arm& arm, std::mt19937_64& rng) {
    Joints q(arm.n());
    for (int k = 0; k < arm.n(); ++k) {
        q[k] = std::uniform_real_distribution<double>(arm.lo(k), arm.hi(k))(rng);
    }
    return q;
}

struct Pose16 {
    double T[16];
};

Pose16 pose_of(Arm& arm, const Joints& q) {
    Pose16 P;
    vandra_set_frames(&arm.robot, q.data(), 1, nullptr);
    vandra_tool_pose(&arm.robot, P.T);
    return P;
}

bool within_limits(const Arm& arm, const Joints& q) {
    for (int k = 0; k < arm.n(); ++k) {
        if (!(q[k] >= arm.lo(k) && q[k] <= arm.hi(k))) {
            return false;
        }
    }
    return true;
}

// Whether q reaches the target within the tolerance.
bool reaches(Arm& arm, const Joints& q, const Pose16& target) {
    const Pose16 reached = pose_of(arm, q);
    return vandra_ik_pose_error(target.T, reached.T, nullptr) <= kTolerance;
}

// Each joint moved by whole turns into the limits where that is possible.
void into_limits(const Arm& arm, Joints& q) {
    for (int k = 0; k < arm.n(); ++k) {
        if (q[k] >= arm.lo(k) && q[k] <= arm.hi(k)) {
            continue;
        }
        const double turns = std::ceil((arm.lo(k) - q[k]) / kTwoPi);
        const double moved = q[k] + turns * kTwoPi;
        if (moved <= arm.hi(k)) {
            q[k] = moved;
        }
    }
}

struct Outcome {
    int reached = 0;       // within the tolerance and the limits
    int limits_aside = 0;  // within the tolerance
    int total = 0;
    std::vector<double> micros;
    double rate() const { return 100.0 * reached / total; }
    double rate_limits_aside() const { return 100.0 * limits_aside / total; }
    double median() {
        std::sort(micros.begin(), micros.end());
        return micros.empty() ? 0.0 : micros[micros.size() / 2];
    }
};

// One solver over every target: solve(start, target, out) fills out.
using Solve = std::function<void(const Joints&, const Pose16&, Joints&)>;

Outcome run(Arm& arm, const std::vector<Pose16>& targets, const std::vector<Joints>& starts,
            const Solve& solve) {
    Outcome o;
    Joints out(arm.n());
    for (size_t j = 0; j < targets.size(); ++j) {
        const auto begin = Clock::now();
        solve(starts[j], targets[j], out);
        const auto end = Clock::now();
        o.micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        o.total += 1;
        const bool reached = reaches(arm, out, targets[j]);
        o.limits_aside += reached ? 1 : 0;
        o.reached += reached && within_limits(arm, out) ? 1 : 0;
    }
    return o;
}

KDL::Frame kdl_frame(const Pose16& P) {
    return vandra_kdl::frame_of(P.T);
}

struct Solvers {
    explicit Solvers(Arm& arm)
        : chain(vandra_kdl::chain_of(arm.robot, nullptr, nullptr)),
          lo(arm.n()),
          hi(arm.n()),
          fk(chain),
          velocity(chain),
          // Unit weights on metres and radians; the accuracy is on the norm of the six errors,
          // below 1e-9 / sqrt(2) so that position plus angle stays below 1e-9.
          lma(chain, Eigen::Matrix<double, 6, 1>::Ones(), 5e-10, 500, 1e-15),
          nr_jl(chain, lo_of(arm), hi_of(arm), fk, velocity, 100, 2.5e-10),
          work(vandra_ik_workspace_size(arm.n())) {}

    static KDL::JntArray lo_of(const Arm& arm) {
        KDL::JntArray a(arm.n());
        for (int k = 0; k < arm.n(); ++k) {
            a(k) = arm.lo(k);
        }
        return a;
    }
    static KDL::JntArray hi_of(const Arm& arm) {
        KDL::JntArray a(arm.n());
        for (int k = 0; k < arm.n(); ++k) {
            a(k) = arm.hi(k);
        }
        return a;
    }

    KDL::Chain chain;
    KDL::JntArray lo, hi;
    KDL::ChainFkSolverPos_recursive fk;
    KDL::ChainIkSolverVel_pinv velocity;
    KDL::ChainIkSolverPos_LMA lma;
    KDL::ChainIkSolverPos_NR_JL nr_jl;
    std::vector<char> work;
};

struct Row {
    std::string arm, start, solver;
    Outcome outcome;
};

void print_rows(std::vector<Row>& rows) {
    std::printf(
        "| arm | start | solver | within tolerance and limits | limits aside | median µs |\n");
    std::printf("|---|---|---|---:|---:|---:|\n");
    for (Row& r : rows) {
        std::printf("| %s | %s | %s | %.2f %% | %.2f %% | %.1f |\n", r.arm.c_str(), r.start.c_str(),
                    r.solver.c_str(), r.outcome.rate(), r.outcome.rate_limits_aside(),
                    r.outcome.median());
    }
}

// The numerical solvers on one arm; returns its rows.
std::vector<Row> numerical(Arm& arm, int count, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::vector<Pose16> targets;
    std::vector<Joints> random_starts, warm_starts;
    for (int j = 0; j < count; ++j) {
        const Joints q = random_within(arm, rng);
        targets.push_back(pose_of(arm, q));
        random_starts.push_back(random_within(arm, rng));
        Joints warm = q;
        for (int k = 0; k < arm.n(); ++k) {
            warm[k] = std::min(arm.hi(k), std::max(arm.lo(k), q[k] + 0.1));
        }
        warm_starts.push_back(warm);
    }
    Solvers s(arm);
    VandraIkOptions options;
    vandra_ik_default_options(&options);
    options.tol = kTolerance;
    const VandraArm view = arm.view();
    const Solve ours = [&](const Joints& start, const Pose16& target, Joints& out) {
        vandra_ikine(&view, target.T, start.data(), &options, out.data(), nullptr, s.work.data());
    };
    KDL::JntArray q_out(arm.n());
    const Solve lma = [&](const Joints& start, const Pose16& target, Joints& out) {
        s.lma.CartToJnt(vandra_kdl::array_of(start), kdl_frame(target), q_out);
        out = vandra_kdl::joints_of(q_out);
        into_limits(arm, out);
    };
    const Solve nr_jl = [&](const Joints& start, const Pose16& target, Joints& out) {
        s.nr_jl.CartToJnt(vandra_kdl::array_of(start), kdl_frame(target), q_out);
        out = vandra_kdl::joints_of(q_out);
    };
    std::vector<Row> rows;
    for (int warm = 0; warm < 2; ++warm) {
        const std::vector<Joints>& starts = warm ? warm_starts : random_starts;
        const std::string start = warm ? "warm (+0.1 rad)" : "random";
        rows.push_back({arm.name, start, "vandra_ikine", run(arm, targets, starts, ours)});
        rows.push_back({arm.name, start, "KDL LMA", run(arm, targets, starts, lma)});
        rows.push_back({arm.name, start, "KDL NR_JL", run(arm, targets, starts, nr_jl)});
    }
    return rows;
}

struct ClosedForm {
    double ns_all = 0, ns_nearest = 0;
    double with_own_solution = 0;  // % of samples whose own joints' branch is found, valid
    double all_eight = 0;          // % of samples with eight valid solutions, without limits
    double worst_error = 0;        // largest pose error of a valid solution
};

double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

ClosedForm closed_form(Arm& arm, int samples, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::vector<double> T(16 * static_cast<size_t>(samples));
    std::vector<Joints> own;
    for (int j = 0; j < samples; ++j) {
        own.push_back(random_within(arm, rng));
        const Pose16 P = pose_of(arm, own.back());
        std::copy(P.T, P.T + 16, T.begin() + 16 * j);
    }
    const size_t rows = 8 * static_cast<size_t>(samples);
    std::vector<double> Q8(rows * 6), Q(static_cast<size_t>(samples) * 6);
    std::vector<int32_t> valid(rows), ok(samples);
    const VandraArm limited = arm.view();
    const VandraArm unlimited{&arm.robot, nullptr, nullptr, nullptr};
    std::vector<double> all_times, nearest_times;
    for (int rep = 0; rep < 5; ++rep) {
        auto begin = Clock::now();
        vandra_ikine_analytic(&limited, T.data(), samples, Q8.data(), valid.data());
        auto end = Clock::now();
        all_times.push_back(std::chrono::duration<double, std::nano>(end - begin).count() /
                            samples);
        begin = Clock::now();
        vandra_ikine_analytic_nearest(&limited, T.data(), samples, nullptr, 0, Q.data(), ok.data());
        end = Clock::now();
        nearest_times.push_back(std::chrono::duration<double, std::nano>(end - begin).count() /
                                samples);
    }
    ClosedForm c;
    c.ns_all = median_of(all_times);
    c.ns_nearest = median_of(nearest_times);
    int found = 0;
    for (int j = 0; j < samples; ++j) {
        const Pose16 target = pose_of(arm, own[j]);
        bool has_own = false;
        for (int s = 0; s < 8; ++s) {
            const size_t row = 8 * static_cast<size_t>(j) + s;
            if (!valid[row]) {
                continue;
            }
            Joints q(6);
            double gap = 0;
            for (int k = 0; k < 6; ++k) {
                q[k] = Q8[row + k * rows];
                gap = std::max(gap, std::fabs(std::remainder(q[k] - own[j][k], kTwoPi)));
            }
            const Pose16 reached = pose_of(arm, q);
            c.worst_error =
                std::max(c.worst_error, vandra_ik_pose_error(target.T, reached.T, nullptr));
            has_own = has_own || gap < 1e-6;
        }
        found += has_own ? 1 : 0;
    }
    c.with_own_solution = 100.0 * found / samples;
    vandra_ikine_analytic(&unlimited, T.data(), samples, Q8.data(), valid.data());
    int eight = 0;
    for (int j = 0; j < samples; ++j) {
        int count = 0;
        for (int s = 0; s < 8; ++s) {
            count += valid[8 * static_cast<size_t>(j) + s];
        }
        eight += count == 8 ? 1 : 0;
    }
    c.all_eight = 100.0 * eight / samples;
    return c;
}

const Row& find(const std::vector<Row>& rows, const std::string& start, const std::string& solver) {
    for (const Row& r : rows) {
        if (r.start.rfind(start, 0) == 0 && r.solver == solver) {
            return r;
        }
    }
    std::fprintf(stderr, "no row %s %s\n", start.c_str(), solver.c_str());
    std::exit(1);
}

// The targets of one arm; returns how many were missed.
int judge(std::vector<Row>& rows) {
    int missed = 0;
    auto report = [&missed](bool met, const std::string& what) {
        std::printf("- %s: %s\n", met ? "met" : "MISSED", what.c_str());
        missed += met ? 0 : 1;
    };
    Row ours_random = find(rows, "random", "vandra_ikine");
    Row lma_random = find(rows, "random", "KDL LMA");
    Row ours_warm = find(rows, "warm", "vandra_ikine");
    Row lma_warm = find(rows, "warm", "KDL LMA");
    Row nr_warm = find(rows, "warm", "KDL NR_JL");
    char text[200];
    const double random_ratio = ours_random.outcome.median() / lma_random.outcome.median();
    std::snprintf(text, sizeof text,
                  "%s, random start: %.2f %% >= 99.9 %% at %.2fx KDL LMA's median <= 0.5x",
                  rows[0].arm.c_str(), ours_random.outcome.rate(), random_ratio);
    report(ours_random.outcome.rate() >= 99.9 && random_ratio <= 0.5, text);
    const double faster = std::min(lma_warm.outcome.median(), nr_warm.outcome.median());
    const double warm_ratio = ours_warm.outcome.median() / faster;
    std::snprintf(text, sizeof text,
                  "%s, warm start: %.2f %% = 100 %% at %.2fx the faster KDL solver's median "
                  "<= 0.5x",
                  rows[0].arm.c_str(), ours_warm.outcome.rate(), warm_ratio);
    report(ours_warm.outcome.rate() >= 100.0 && warm_ratio <= 0.5, text);
    return missed;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    KDL::epsilon = 1e-15;  // as shipped (1e-6), KDL's pose error ignores smaller rotations
    Arm arms[] = {arm_of("PUMA 560", zrl_arms::puma560()),
                  arm_of("LBR iiwa 14 R820", zrl_arms::iiwa14_r820())};
    int missed = 0;
    std::vector<std::vector<Row>> tables;
    unsigned seed = 2024;
    for (Arm& arm : arms) {
        tables.push_back(numerical(arm, count, seed++));
    }
    std::printf("### Numerical inverse kinematics, %d random reachable targets per arm\n\n", count);
    for (auto& rows : tables) {
        print_rows(rows);
        std::printf("\n");
    }
    for (auto& rows : tables) {
        missed += judge(rows);
    }
    const int samples = 100000;
    const ClosedForm c = closed_form(arms[0], samples, seed++);
    std::printf("\n### Closed form, PUMA 560, a batch of %d targets\n\n", samples);
    std::printf("| routine | ns per sample |\n|---|---:|\n");
    std::printf("| vandra_ikine_analytic (all eight) | %.0f |\n", c.ns_all);
    std::printf("| vandra_ikine_analytic_nearest | %.0f |\n\n", c.ns_nearest);
    std::printf("- the target's own solution among the valid ones: %.3f %% of the samples\n",
                c.with_own_solution);
    std::printf("- eight valid solutions without limits: %.3f %% of the samples\n", c.all_eight);
    std::printf("- largest pose error of a valid solution: %.2g\n", c.worst_error);
    const bool correct = c.worst_error <= 1e-10 && c.with_own_solution == 100.0;
    std::printf("- %s: closed form %.0f ns <= 1000 ns per sample, 100 %% valid\n",
                c.ns_all <= 1000 && correct ? "met" : "MISSED", c.ns_all);
    missed += c.ns_all <= 1000 && correct ? 0 : 1;
    for (Arm& arm : arms) {
        free_robot(arm.robot);
    }
    if (!correct) {
        return 1;
    }
    return missed > 0 ? 2 : 0;
}
