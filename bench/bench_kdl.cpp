// The arm's inverse dynamics with Orocos KDL's recursive Newton-Euler solver, as a C++ user of
// that library would compute it, timed per sample; and a check that its torques equal
// libVandra's newton_euler for the same samples.
//
// Usage: zrl_bench_kdl REPETITIONS SAMPLES IN.bin OUT.bin
//   IN.bin: SAMPLES x 18 doubles, column-major [Q QD QDD] (as Scilab's mput writes a matrix);
//   OUT.bin: the SAMPLES x 6 torques, column-major.
// Prints "kdl SAMPLES SECONDS_PER_SAMPLE" (median) and the largest difference from newton_euler.
#include <kdl/chain.hpp>
#include <kdl/chainidsolver_recursive_newton_euler.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/rigidbodyinertia.hpp>
#include <kdl/rotationalinertia.hpp>
#include <kdl/segment.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s REPETITIONS SAMPLES IN.bin OUT.bin\n", argv[0]);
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
