// The arm's dynamics and kinematics with Orocos KDL, as a C++ user of that library would compute
// them, timed per sample.
//
// Usage: zrl_bench_kdl REPETITIONS SAMPLES IN.bin OUT.bin
//   the inverse dynamics (ChainIdSolver_RNE). IN.bin: SAMPLES x 18 doubles, column-major
//   [Q QD QDD] (as Scilab's mput writes a matrix); OUT.bin: the SAMPLES x 6 torques,
//   column-major. Prints "kdl SAMPLES SECONDS_PER_SAMPLE" (median) and the largest difference
//   from libVandra's newton_euler.
// Usage: zrl_bench_kdl terms REPETITIONS SAMPLES IN.bin OUT_PREFIX
//   the mass matrix, Coriolis and gravity torques (ChainDynParam), the forward dynamics
//   (ChainFdSolver_RNE), the tool pose and every link's pose (ChainFkSolverPos_recursive) and the
//   Jacobian (ChainJntToJacSolver), each into a fresh matrix laid out as the Scilab command's
//   result. IN.bin: SAMPLES x 18 doubles [Q QD TAU]. Each repetition runs every quantity once,
//   in turn. Prints "kdl QUANTITY SAMPLES SECONDS_PER_SAMPLE" (medians) and writes the results of
//   the first min(SAMPLES, 1000) samples to OUT_PREFIX-QUANTITY.bin.
#include <kdl/chain.hpp>
#include <kdl/chaindynparam.hpp>
#include <kdl/chainfdsolver_recursive_newton_euler.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainidsolver_recursive_newton_euler.hpp>
#include <kdl/chainjnttojacsolver.hpp>
#include <kdl/frames.hpp>
#include <kdl/jacobian.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/jntspaceinertiamatrix.hpp>
#include <kdl/rigidbodyinertia.hpp>
#include <kdl/rotationalinertia.hpp>
#include <kdl/segment.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "puma560.h"
#include "vandra.h"

namespace {

using zrl_bench::kAxes;

// Standard DH maps onto KDL directly: each segment turns about its root's z, then moves by the
// DH frame; the inertia is given about the segment's tip frame, which is the DH link frame.
KDL::Chain kdl_chain() {
    KDL::Chain chain;
    for (const zrl_bench::ArmLink& l : zrl_bench::puma560_standard()) {
        const KDL::RotationalInertia inertia(l.I[0], l.I[4], l.I[8], l.I[3], l.I[6], l.I[7]);
        chain.addSegment(
            KDL::Segment(KDL::Joint(KDL::Joint::RotZ), KDL::Frame::DH(l.a, l.alpha, l.d, 0.0),
                         KDL::RigidBodyInertia(l.m, KDL::Vector(l.r[0], l.r[1], l.r[2]), inertia)));
    }
    return chain;
}

std::vector<double> read_doubles(const char* path, size_t count) {
    std::vector<double> v(count);
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr || std::fread(v.data(), sizeof(double), count, f) != count) {
        std::fprintf(stderr, "cannot read %zu doubles from %s\n", count, path);
        std::exit(1);
    }
    std::fclose(f);
    return v;
}

void write_doubles(const char* path, const double* v, size_t count) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr || std::fwrite(v, sizeof(double), count, f) != count) {
        std::fprintf(stderr, "cannot write %s\n", path);
        std::exit(1);
    }
    std::fclose(f);
}

// Torques of every sample into a fresh S x 6 column-major matrix, as the Scilab command returns.
double* kdl_torques(KDL::ChainIdSolver_RNE& solver, const double* in, size_t samples) {
    auto* tau = static_cast<double*>(std::malloc(samples * kAxes * sizeof(double)));
    KDL::JntArray q(kAxes), qd(kAxes), qdd(kAxes), torque(kAxes);
    const KDL::Wrenches no_load(kAxes, KDL::Wrench::Zero());
    const double* Q = in;
    const double* QD = in + samples * kAxes;
    const double* QDD = in + 2 * samples * kAxes;
    for (size_t j = 0; j < samples; ++j) {
        for (int k = 0; k < kAxes; ++k) {
            q(k) = Q[j + samples * k];
            qd(k) = QD[j + samples * k];
            qdd(k) = QDD[j + samples * k];
        }
        solver.CartToJnt(q, qd, qdd, no_load, torque);
        for (int k = 0; k < kAxes; ++k) {
            tau[j + samples * k] = torque(k);
        }
    }
    return tau;
}

double largest_difference_from_vandra(const double* in, const double* tau, size_t samples) {
    Robot robot = zrl_bench::make_robot(zrl_bench::puma560_standard(), 0);
    const int stride = static_cast<int>(samples);
    std::vector<double> expected(samples * kAxes);
    double worst = 0;
    for (size_t j = 0; j < samples; ++j) {
        zrl_bench::set_frames(robot, in + j, stride);
        newton_euler(&robot, &expected[j], in + samples * kAxes + j, in + 2 * samples * kAxes + j,
                     nullptr, stride);
        for (int k = 0; k < kAxes; ++k) {
            worst = std::fmax(worst, std::fabs(expected[j + samples * k] - tau[j + samples * k]));
        }
    }
    free_robot(robot);
    return worst;
}

// ---- The other quantities --------------------------------------------------------------------

// One quantity: its name, the doubles of one sample's result, and the loop over the samples that
// fills the result the way the Scilab command lays it out.
struct Quantity {
    const char* name;
    size_t per_sample;
    std::function<void(const double* in, size_t samples, double* out)> run;
};

// Gathers sample j's six values of a column-major samples x 6 block.
void gather(KDL::JntArray& to, const double* block, size_t samples, size_t j) {
    for (int k = 0; k < kAxes; ++k) {
        to(k) = block[j + samples * k];
    }
}

void scatter(const KDL::JntArray& from, double* block, size_t samples, size_t j) {
    for (int k = 0; k < kAxes; ++k) {
        block[j + samples * k] = from(k);
    }
}

// A frame as a 4 x 4 column-major transform.
void write_frame(const KDL::Frame& f, double* T) {
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            T[4 * c + r] = f.M(r, c);
        }
        T[4 * c + 3] = 0.0;
    }
    for (int r = 0; r < 3; ++r) {
        T[12 + r] = f.p(r);
    }
    T[15] = 1.0;
}

// The solvers of one chain and the arrays they work on, made once, as a user would keep them.
struct Solvers {
    explicit Solvers(const KDL::Chain& chain)
        : dynamics(chain, gravity()),
          forward(chain, gravity()),
          pose(chain),
          jacobian_solver(chain),
          q(kAxes),
          qd(kAxes),
          tau(kAxes),
          out(kAxes),
          M(kAxes),
          J(kAxes),
          frames(kAxes),
          no_load(kAxes, KDL::Wrench::Zero()) {}
    static KDL::Vector gravity() { return KDL::Vector(0, 0, -zrl_bench::kGravity); }

    KDL::ChainDynParam dynamics;
    KDL::ChainFdSolver_RNE forward;
    KDL::ChainFkSolverPos_recursive pose;
    KDL::ChainJntToJacSolver jacobian_solver;
    KDL::JntArray q, qd, tau, out;
    KDL::JntSpaceInertiaMatrix M;
    KDL::Jacobian J;
    KDL::Frame frame;
    std::vector<KDL::Frame> frames;
    KDL::Wrenches no_load;
};

std::vector<Quantity> quantities(Solvers& s) {
    const size_t n = kAxes;
    auto Q = [](const double* in) { return in; };
    auto QD = [](const double* in, size_t S) { return in + S * kAxes; };
    auto TAU = [](const double* in, size_t S) { return in + 2 * S * kAxes; };
    return {
        {"mass", n * n,
         [&s, Q, n](const double* in, size_t S, double* out) {
             for (size_t j = 0; j < S; ++j) {
                 gather(s.q, Q(in), S, j);
                 s.dynamics.JntToMass(s.q, s.M);
                 double* block = out + j * n * n;
                 for (size_t c = 0; c < n; ++c) {
                     for (size_t r = 0; r < n; ++r) {
                         block[r + c * n] = s.M(r, c);
                     }
                 }
             }
         }},
        {"gravity", n,
         [&s, Q](const double* in, size_t S, double* out) {
             for (size_t j = 0; j < S; ++j) {
                 gather(s.q, Q(in), S, j);
                 s.dynamics.JntToGravity(s.q, s.out);
                 scatter(s.out, out, S, j);
             }
         }},
        {"coriolis", n,
         [&s, Q, QD](const double* in, size_t S, double* out) {
             for (size_t j = 0; j < S; ++j) {
                 gather(s.q, Q(in), S, j);
                 gather(s.qd, QD(in, S), S, j);
                 s.dynamics.JntToCoriolis(s.q, s.qd, s.out);
                 scatter(s.out, out, S, j);
             }
         }},
        {"accel", n,
         [&s, Q, QD, TAU](const double* in, size_t S, double* out) {
             for (size_t j = 0; j < S; ++j) {
                 gather(s.q, Q(in), S, j);
                 gather(s.qd, QD(in, S), S, j);
                 gather(s.tau, TAU(in, S), S, j);
                 s.forward.CartToJnt(s.q, s.qd, s.tau, s.no_load, s.out);
                 scatter(s.out, out, S, j);
             }
         }},
        {"fkine", 16,
         [&s, Q](const double* in, size_t S, double* out) {
             for (size_t j = 0; j < S; ++j) {
                 gather(s.q, Q(in), S, j);
                 s.pose.JntToCart(s.q, s.frame);
                 write_frame(s.frame, out + 16 * j);
             }
         }},
        {"fkine-all", 16 * n,
         [&s, Q, n](const double* in, size_t S, double* out) {
             for (size_t j = 0; j < S; ++j) {
                 gather(s.q, Q(in), S, j);
                 s.pose.JntToCart(s.q, s.frames);
                 for (size_t k = 0; k < n; ++k) {
                     write_frame(s.frames[k], out + 16 * (j * n + k));
                 }
             }
         }},
        {"jacobian", 6 * n,
         [&s, Q, n](const double* in, size_t S, double* out) {
             for (size_t j = 0; j < S; ++j) {
                 gather(s.q, Q(in), S, j);
                 s.jacobian_solver.JntToJac(s.q, s.J);
                 double* block = out + j * 6 * n;
                 for (size_t c = 0; c < n; ++c) {
                     for (size_t r = 0; r < 6; ++r) {
                         block[r + 6 * c] = s.J(r, c);
                     }
                 }
             }
         }},
    };
}

// Every quantity in every repetition, in turn, each into a fresh result released before the
// next; medians per sample, and the first samples' results of the last repetition written out.
int run_terms(int repetitions, size_t samples, const char* in_path, const std::string& prefix) {
    const std::vector<double> in = read_doubles(in_path, samples * 3 * kAxes);
    const KDL::Chain chain = kdl_chain();
    Solvers solvers(chain);
    std::vector<Quantity> all = quantities(solvers);
    const size_t kept = std::min<size_t>(samples, 1000);
    std::vector<std::vector<double>> seconds(all.size());
    for (int r = -1; r < repetitions; ++r) {  // repetition -1 warms up
        for (size_t k = 0; k < all.size(); ++k) {
            const Quantity& quantity = all[k];
            auto* out =
                static_cast<double*>(std::malloc(samples * quantity.per_sample * sizeof(double)));
            const auto start = std::chrono::steady_clock::now();
            quantity.run(in.data(), samples, out);
            const auto stop = std::chrono::steady_clock::now();
            if (r >= 0) {
                seconds[k].push_back(std::chrono::duration<double>(stop - start).count());
            }
            if (r == repetitions - 1) {
                // Row-strided results keep their first rows, block results their first blocks.
                std::vector<double> first;
                if (quantity.per_sample == static_cast<size_t>(kAxes)) {
                    for (int c = 0; c < kAxes; ++c) {
                        first.insert(first.end(), out + c * samples, out + c * samples + kept);
                    }
                } else {
                    first.assign(out, out + kept * quantity.per_sample);
                }
                write_doubles((prefix + "-" + quantity.name + ".bin").c_str(), first.data(),
                              first.size());
            }
            std::free(out);
        }
    }
    for (size_t k = 0; k < all.size(); ++k) {
        std::sort(seconds[k].begin(), seconds[k].end());
        std::printf("kdl %s %zu %.6e\n", all[k].name, samples,
                    seconds[k][seconds[k].size() / 2] / samples);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "terms") == 0) {
        return run_terms(std::max(1, std::atoi(argv[2])), std::strtoull(argv[3], nullptr, 10),
                         argv[4], argv[5]);
    }
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s REPETITIONS SAMPLES IN.bin OUT.bin\n"
                     "       %s terms REPETITIONS SAMPLES IN.bin OUT_PREFIX\n",
                     argv[0], argv[0]);
        return 2;
    }
    const int repetitions = std::max(1, std::atoi(argv[1]));
    const size_t samples = std::strtoull(argv[2], nullptr, 10);
    const std::vector<double> in = read_doubles(argv[3], samples * 3 * kAxes);

    const KDL::Chain chain = kdl_chain();
    // KDL takes the gravity acceleration; libVandra takes the base's acceleration, its opposite.
    KDL::ChainIdSolver_RNE solver(chain, KDL::Vector(0, 0, -zrl_bench::kGravity));

    std::free(kdl_torques(solver, in.data(), samples));  // warm-up
    std::vector<double> seconds;
    double* tau = nullptr;
    for (int r = 0; r < repetitions; ++r) {
        std::free(tau);
        const auto start = std::chrono::steady_clock::now();
        tau = kdl_torques(solver, in.data(), samples);
        const auto stop = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(stop - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    write_doubles(argv[4], tau, samples * kAxes);
    std::printf("kdl %zu %.6e\n", samples, seconds[seconds.size() / 2] / samples);
    std::printf("kdl-vs-newton_euler %zu %.6e\n", samples,
                largest_difference_from_vandra(in.data(), tau, samples));
    std::free(tau);
    return 0;
}
