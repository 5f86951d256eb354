// Library-level benchmarks: every constructor and extraction function of libZerlane per sample,
// rot_mat, newton_euler for the six-axis arm in standard and modified DH, and newton_euler_batch,
// the batches of the other quantities and those of the derivatives per sample on each
// instruction-set path of this processor. Prints one table of medians over the repetitions (run
// with --benchmark_repetitions=5 or more). Linked with libVandra's objects, to reach the batch's
// paths, which the library does not export.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/derivative_batch.h"
#include "puma560.h"
#include "vandra.h"
#include "vandra_derivatives.h"
#include "vandra_dynamics.h"
#include "zerlane.h"

namespace {

using zrl_bench::kAxes;
using zrl_bench::set_frames;

// Inputs are cycled through a set of samples so that neither the branch predictor nor the
// compiler sees one constant argument.
constexpr int kSamples = 1024;
// Wraps a sample index with one AND in place of a division: (1022 + 1) & 1023 = 1023, then (1023 +
// 1) & 1023 = 0. This holds only while kSamples is a power of two; with another size the cycle
// would skip samples.
constexpr int kMask = kSamples - 1;

// The seed fixes the sequence, so repeated runs of one build time and check the same inputs.
std::vector<double> uniform(size_t n, double lo, double hi, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(lo, hi);
    std::vector<double> v(n);
    for (double& x : v) {
        x = dist(gen);
    }
    return v;
}

// Each angle has its own seed, so the three arguments of a constructor are not equal or correlated
// within a sample.
struct Angles {
    std::vector<double> a1 = uniform(kSamples, -M_PI, M_PI, 1);
    std::vector<double> a2 = uniform(kSamples, -M_PI, M_PI, 2);
    std::vector<double> a3 = uniform(kSamples, -M_PI, M_PI, 3);
};
// The set is drawn on the first call and kept until the program ends. Callers take the reference
// before their timed loop, which keeps the random draws out of the measurement.
const Angles& angles() {
    static const Angles set;
    return set;
}

using Constructor = int (*)(const double*, const double*, const double*, double*);
using Extraction = int (*)(const double*, double*, double*, double*);

// One iteration is one call through the function pointer. DoNotOptimize and ClobberMemory together
// make the compiler treat T as read after each call, so the writes into it cannot be dropped.
void run_constructor(benchmark::State& state, Constructor build) {
    const Angles& in = angles();
    double T[16];
    int i = 0;
    for (auto _ : state) {
        build(&in.a1[i], &in.a2[i], &in.a3[i], T);
        benchmark::DoNotOptimize(T);
        benchmark::ClobberMemory();
        i = (i + 1) & kMask;
    }
}

// The transforms (rows 4) or rotations (rows 3) of the constructor's output for every sample.
std::vector<double> stack_of(Constructor build, int rows) {
    // The matrices are packed without gaps, sample after sample, each column-major, so that sample
    // i starts at rows * rows * i.
    const Angles& in = angles();
    std::vector<double> stack(static_cast<size_t>(rows * rows) * kSamples);
    for (int i = 0; i < kSamples; ++i) {
        double T[16];
        build(&in.a1[i], &in.a2[i], &in.a3[i], T);
        for (int c = 0; c < rows; ++c) {
            for (int r = 0; r < rows; ++r) {
                // The source always has columns of 4, the target columns of `rows`. For rows = 3,
                // i = 2, r = 1, c = 2 this copies T[9] to stack[25]: 18 for the two samples
                // before, 1 for the row, 6 for the two columns.
                stack[static_cast<size_t>(rows * rows) * i + r + rows * c] = T[r + 4 * c];
            }
        }
    }
    return stack;
}

// `build` should be the constructor of the same convention as `extract`. It runs only while the
// stack is prepared, so the loop times the extraction alone.
void run_extraction(benchmark::State& state, Extraction extract, Constructor build, int rows) {
    const std::vector<double> stack = stack_of(build, rows);
    // Doubles from one sample's matrix to the next: 16 for transforms, 9 for rotations.
    const int step = rows * rows;
    double a[3];
    int i = 0;
    for (auto _ : state) {
        extract(&stack[static_cast<size_t>(step) * i], &a[0], &a[1], &a[2]);
        benchmark::DoNotOptimize(a);
        benchmark::ClobberMemory();
        i = (i + 1) & kMask;
    }
}

void run_rot_mat(benchmark::State& state, int32_t dh_type) {
    const std::vector<double> theta = uniform(kSamples, -M_PI, M_PI, 4);
    // The entries not listed are zero, so the link is described by these three numbers alone.
    double p[26] = {0.0203, -M_PI / 2, 0.15005};
    Link link = create_link_2(p);
    int i = 0;
    for (auto _ : state) {
        // Only the angle changes from call to call; the link's own d is passed back unchanged, as
        // for a revolute joint. The result is left in link.rot, which is why that is what the next
        // line keeps alive.
        rot_mat(&link, theta[i], link.d, dh_type);
        benchmark::DoNotOptimize(link.rot);
        benchmark::ClobberMemory();
        i = (i + 1) & kMask;
    }
    // This link belongs to no Robot, so free_robot cannot release it; its three heap blocks are
    // freed here one by one.
    std::free(link.r);
    std::free(link.I);
    std::free(link.Tc);
}

// Joint samples stored as the dynamics command holds them: column-major kSamples x 6 matrices.
struct JointSamples {
    // Joint k of sample i is at i + 1024 * k: joint 2 of sample 5 is element 2053. A pointer to
    // element i with a stride of kSamples therefore walks through one sample's six joints.
    std::vector<double> q = uniform(kSamples * kAxes, -M_PI, M_PI, 5);
    std::vector<double> qd = uniform(kSamples * kAxes, -2, 2, 6);
    std::vector<double> qdd = uniform(kSamples * kAxes, -5, 5, 7);
};
const JointSamples& joints() {
    static const JointSamples set;
    return set;
}

// Any value other than 1 selects the standard description. The same dh_type has to go to
// make_robot, or the link parameters would be read in the wrong convention.
std::vector<zrl_bench::ArmLink> arm_of(int32_t dh_type) {
    return dh_type == 1 ? zrl_bench::puma560_modified() : zrl_bench::puma560_standard();
}

// newton_euler alone: frames set once, velocities and accelerations cycled.
void run_newton_euler(benchmark::State& state, int32_t dh_type) {
    Robot robot = zrl_bench::make_robot(arm_of(dh_type), dh_type);
    const JointSamples& in = joints();
    std::vector<double> tau(kSamples * kAxes);
    // The frames stay those of sample 0 through the whole loop, so the cost of rot_mat is not in
    // this figure; run_sample includes it.
    set_frames(robot, &in.q[0], kSamples);
    int i = 0;
    for (auto _ : state) {
        // Row i of each matrix is passed by its first element and the stride. The torques land at
        // i, i + 1024, up to i + 5120, which for i = 1023 is 6143, the last element of tau.
        newton_euler(&robot, &tau[i], &in.qd[i], &in.qdd[i], nullptr, kSamples);
        benchmark::ClobberMemory();
        i = (i + 1) & kMask;
    }
    free_robot(robot);
}

// One whole sample as the dynamics command evaluates it: six frames, then newton_euler.
void run_sample(benchmark::State& state, int32_t dh_type) {
    Robot robot = zrl_bench::make_robot(arm_of(dh_type), dh_type);
    const JointSamples& in = joints();
    std::vector<double> tau(kSamples * kAxes);
    int i = 0;
    for (auto _ : state) {
        // The frames must be set before newton_euler, which takes the joint positions from the
        // robot and gets only velocities and accelerations as arguments.
        set_frames(robot, &in.q[i], kSamples);
        newton_euler(&robot, &tau[i], &in.qd[i], &in.qdd[i], nullptr, kSamples);
        benchmark::ClobberMemory();
        i = (i + 1) & kMask;
    }
    free_robot(robot);
}

// What the batch cannot avoid: the sine and cosine of the six joint angles of every sample.
void run_joint_trig(benchmark::State& state) {
    const JointSamples& in = joints();
    std::vector<double> sines(kSamples * kAxes), cosines(kSamples * kAxes);
    for (auto _ : state) {
        // The order of the elements does not matter here, so one flat loop covers all 1024 * 6 =
        // 6144 angles in each iteration.
        for (size_t k = 0; k < sines.size(); ++k) {
            sines[k] = std::sin(in.q[k]);
            cosines[k] = std::cos(in.q[k]);
        }
        benchmark::DoNotOptimize(sines.data());
        benchmark::DoNotOptimize(cosines.data());
        benchmark::ClobberMemory();
    }
    // One iteration handles all the samples, and MedianTable divides the time by this counter.
    // Without it the row would show the time of 1024 samples.
    state.counters["samples"] = kSamples;
}

// The batch holds pointers only: `in` and `tau` must outlive it, and tau needs room for kSamples *
// kAxes doubles.
vandra::Batch batch_of(const JointSamples& in, double* tau) {
    return vandra::Batch{in.q.data(), in.qd.data(), in.qdd.data(), nullptr, kSamples, tau};
}

// newton_euler_batch on all kSamples samples per call, on one path; the table shows the time
// per sample.
void run_batch(benchmark::State& state, vandra::BatchPath path, int32_t dh_type) {
    // The path must be one the processor supports. register_all asks batch_path_available before
    // it registers this function with a path.
    Robot robot = zrl_bench::make_robot(arm_of(dh_type), dh_type);
    const JointSamples& in = joints();
    std::vector<double> tau(kSamples * kAxes);
    const vandra::Batch batch = batch_of(in, tau.data());
    for (auto _ : state) {
        vandra::newton_euler_batch_on(path, &robot, batch);
        benchmark::DoNotOptimize(tau.data());
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = kSamples;
    free_robot(robot);
}

// The batches of the other quantities (vandra_dynamics.h), on all kSamples samples per call, on
// one path: the joint accelerations of the samples serve as the forward dynamics' torques.
enum class Quantity {
    kMass,
    kGravity,
    kVelocityProduct,
    kForward,
    kToolPose,
    kLinkPoses,
    kJacobian,
    kIdDerivatives,
    kFdDerivatives,
    kRegressor
};

// per_sample sizes the output buffers and the compared range, so it must match what the batch
// writes for one sample.
struct QuantityCase {
    Quantity quantity;
    const char* name;
    size_t per_sample;  // doubles of one sample's result
};

const QuantityCase kQuantities[] = {
    {Quantity::kMass, "vandra_mass_matrix_batch", kAxes* kAxes},
    {Quantity::kGravity, "vandra_gravity_torque_batch", kAxes},
    {Quantity::kVelocityProduct, "vandra_velocity_product_batch", kAxes},
    {Quantity::kForward, "vandra_forward_dynamics_batch", kAxes},
    {Quantity::kToolPose, "vandra_tool_pose_batch", 16},
    {Quantity::kLinkPoses, "vandra_link_poses_batch", 16 * kAxes},
    {Quantity::kJacobian, "vandra_jacobian_batch", 6 * kAxes},
    {Quantity::kIdDerivatives, "vandra_id_derivatives_batch (both)", 2 * kAxes* kAxes},
    {Quantity::kFdDerivatives, "vandra_fd_derivatives_batch (all three)", 3 * kAxes* kAxes},
    {Quantity::kRegressor, "vandra_regressor_batch", kAxes* VANDRA_PARAMETERS_PER_LINK* kAxes},
};

// A work area for every quantity's scalar path, in doubles.
size_t work_doubles() {
    const size_t bytes =
        std::max(vandra_workspace_size(kAxes), vandra_derivatives_workspace_size(kAxes));
    return bytes / sizeof(double) + 1;
}

void quantity_batch(vandra::BatchPath path, Robot* robot, Quantity quantity, double* out,
                    void* work) {
    const JointSamples& in = joints();
    using vandra::Term;
    auto derivative = [&](vandra::Derivative d, size_t block) {
        vandra::derivative_batch_on(path, robot,
                                    {d,
                                     in.q.data(),
                                     in.qd.data(),
                                     in.qdd.data(),
                                     kSamples,
                                     {out, out + kSamples * block, out + 2 * kSamples * block},
                                     work});
    };
    auto term = [&](Term t) {
        vandra::term_batch_on(path, robot,
                              {t, in.q.data(), in.qd.data(), in.qdd.data(), nullptr,
                               VANDRA_IN_BASE_FRAME, kSamples, out, work});
    };
    switch (quantity) {
        case Quantity::kMass:
            term(Term::kMassMatrix);
            break;
        case Quantity::kGravity:
            vandra::gravity_torque_batch_on(path, robot, in.q.data(), kSamples, out);
            break;
        case Quantity::kVelocityProduct:
            vandra::velocity_product_batch_on(path, robot, in.q.data(), in.qd.data(), kSamples,
                                              out);
            break;
        case Quantity::kForward:
            term(Term::kForwardDynamics);
            break;
        case Quantity::kToolPose:
            term(Term::kToolPose);
            break;
        case Quantity::kLinkPoses:
            term(Term::kLinkPoses);
            break;
        case Quantity::kJacobian:
            term(Term::kJacobian);
            break;
        case Quantity::kIdDerivatives:
            derivative(vandra::Derivative::kInverse, kAxes * kAxes);
            break;
        case Quantity::kFdDerivatives:
            derivative(vandra::Derivative::kForward, kAxes * kAxes);
            break;
        case Quantity::kRegressor:
            derivative(vandra::Derivative::kRegressor, 0);
            break;
    }
}

void run_quantity(benchmark::State& state, vandra::BatchPath path, QuantityCase c) {
    Robot robot = zrl_bench::make_robot(zrl_bench::puma560_standard(), 0);
    std::vector<double> out(kSamples * c.per_sample);
    std::vector<double> work(work_doubles());
    for (auto _ : state) {
        quantity_batch(path, &robot, c.quantity, out.data(), work.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = kSamples;
    free_robot(robot);
}

// Every lane path of every quantity gives the scalar path's bits.
bool quantity_paths_agree() {
    std::vector<double> work(work_doubles());
    bool all_same = true;
    for (const QuantityCase& c : kQuantities) {
        Robot robot = zrl_bench::make_robot(zrl_bench::puma560_standard(), 0);
        std::vector<double> expected(kSamples * c.per_sample), out(expected.size());
        quantity_batch(vandra::BatchPath::kScalar, &robot, c.quantity, expected.data(),
                       work.data());
        for (vandra::BatchPath path : {vandra::BatchPath::kSse2, vandra::BatchPath::kAvx2}) {
            if (!vandra::batch_path_available(path)) {
                continue;
            }
            quantity_batch(path, &robot, c.quantity, out.data(), work.data());
            if (std::memcmp(expected.data(), out.data(), out.size() * sizeof(double)) != 0) {
                std::printf("check: %s on path %d: NOT bit-identical to the scalar path\n", c.name,
                            static_cast<int>(path));
                all_same = false;
            }
        }
        free_robot(robot);
    }
    if (all_same) {
        std::printf(
            "check: the batches of the other quantities on every available path "
            "bit-identical to the scalar path\n");
    }
    return all_same;
}

// Every path of the batch gives the bits of rot_mat and newton_euler sample by sample.
bool batch_paths_agree() {
    const JointSamples& in = joints();
    bool all_same = true;
    for (int32_t dh_type : {0, 1}) {
        Robot robot = zrl_bench::make_robot(arm_of(dh_type), dh_type);
        std::vector<double> expected(kSamples * kAxes), tau(kSamples * kAxes);
        // The reference is computed one sample at a time, with the robot's frames set anew for
        // each.
        for (int i = 0; i < kSamples; ++i) {
            set_frames(robot, &in.q[i], kSamples);
            newton_euler(&robot, &expected[i], &in.qd[i], &in.qdd[i], nullptr, kSamples);
        }
        // The scalar path is compared too, since the reference comes from the single-sample
        // functions and not from a batch.
        for (vandra::BatchPath path :
             {vandra::BatchPath::kScalar, vandra::BatchPath::kSse2, vandra::BatchPath::kAvx2}) {
            if (!vandra::batch_path_available(path)) {
                continue;
            }
            vandra::newton_euler_batch_on(path, &robot, batch_of(in, tau.data()));
            if (std::memcmp(expected.data(), tau.data(), tau.size() * sizeof(double)) != 0) {
                std::printf("check: newton_euler_batch on path %d, dh %d: NOT bit-identical\n",
                            static_cast<int>(path), dh_type);
                all_same = false;
            }
        }
        free_robot(robot);
    }
    if (all_same) {
        std::printf(
            "check: newton_euler_batch on every available path bit-identical to rot_mat + "
            "newton_euler\n");
    }
    return all_same;
}

// The two descriptions of the arm are one robot: their torques must agree for every sample.
bool conventions_agree() {
    Robot standard = zrl_bench::make_robot(zrl_bench::puma560_standard(), 0);
    Robot modified = zrl_bench::make_robot(zrl_bench::puma560_modified(), 1);
    const JointSamples& in = joints();
    std::vector<double> tau_std(kSamples * kAxes), tau_mdh(kSamples * kAxes);
    for (int i = 0; i < kSamples; ++i) {
        // Each robot carries its own frames, so both are set for sample i before their torques are
        // computed.
        set_frames(standard, &in.q[i], kSamples);
        newton_euler(&standard, &tau_std[i], &in.qd[i], &in.qdd[i], nullptr, kSamples);
        set_frames(modified, &in.q[i], kSamples);
        newton_euler(&modified, &tau_mdh[i], &in.qd[i], &in.qdd[i], nullptr, kSamples);
    }
    double worst = 0;
    for (size_t k = 0; k < tau_std.size(); ++k) {
        worst = std::fmax(worst, std::fabs(tau_std[k] - tau_mdh[k]));
    }
    free_robot(standard);
    free_robot(modified);
    std::printf("check: standard and modified DH torques differ by at most %.2e N m (limit 1e-9)\n",
                worst);
    // A tolerance is used rather than equal bits, because the two conventions reach the torques
    // through different arithmetic and round differently.
    return worst <= 1e-9;
}

// Prints one line per benchmark: the median of the repetitions and their spread.
class MedianTable : public benchmark::BenchmarkReporter {
  public:
    // Returning true lets the run go on; with false the library would run no benchmarks.
    bool ReportContext(const Context& context) override {
        std::printf("Library level: time per call, median of the repetitions (%d CPUs, %.0f MHz)\n",
                    context.cpu_info.num_cpus, context.cpu_info.cycles_per_second / 1e6);
        std::printf("%-54s %12s %10s\n", "function", "median ns", "spread");
        return true;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        // The spread stays NAN, and is printed so, if the group brings a median but no coefficient
        // of variation.
        double median = NAN, cv = NAN;
        std::string name;
        for (const Run& run : runs) {
            // Single repetitions are passed over. The library adds aggregates only when there is
            // more than one repetition, so without them the name stays empty and no row is
            // printed.
            if (run.run_type != Run::RT_Aggregate) {
                continue;
            }
            if (run.aggregate_name == "median") {
                median = run.GetAdjustedRealTime();
                // The bare name, without suffixes such as the repetition count that the full run
                // name carries.
                name = run.run_name.function_name;
                const auto samples = run.counters.find("samples");  // per sample, not per call
                if (samples != run.counters.end() && samples->second.value > 0) {
                    // A batch call of 204800 ns over 1024 samples is shown as 200 ns.
                    median /= samples->second.value;
                }
            } else if (run.aggregate_name == "cv") {
                // GetAdjustedRealTime would scale this ratio to the time unit, so the raw field is
                // read. The row shows it in percent: 0.012 becomes 1.2%.
                cv = run.real_accumulated_time;  // a ratio, not a time
            }
        }
        if (!name.empty()) {
            std::printf("%-54s %12.1f %9.1f%%\n", name.c_str(), median, 100 * cv);
        }
    }
};

// The order of registration is the order of the rows. The arguments after the function are copied
// into each benchmark, so the local tables here may go out of scope before anything runs.
void register_all() {
    struct ConstructorCase {
        const char* name;
        Constructor build;
    };
    const ConstructorCase constructors[] = {
        {"zyz2tr", zyz2tr}, {"rpy2tr", rpy2tr}, {"eul2tr", eul2tr}, {"xyz2tr", xyz2tr}};
    for (const ConstructorCase& c : constructors) {
        benchmark::RegisterBenchmark(c.name, run_constructor, c.build);
    }
    struct ExtractionCase {
        const char* name;
        Extraction extract;
        Constructor build;  // makes the input stack
        int rows;
    };
    // Each extraction is fed by the constructor of its own convention. The last number selects
    // whole transforms (4) or their rotation blocks (3).
    const ExtractionCase extractions[] = {{"t2zyz", t2zyz, zyz2tr, 4}, {"r2zyz", r2zyz, zyz2tr, 3},
                                          {"t2rpy", t2rpy, rpy2tr, 4}, {"r2rpy", r2rpy, rpy2tr, 3},
                                          {"t2eul", t2eul, eul2tr, 4}, {"r2eul", r2eul, eul2tr, 3}};
    for (const ExtractionCase& e : extractions) {
        benchmark::RegisterBenchmark(e.name, run_extraction, e.extract, e.build, e.rows);
    }
    benchmark::RegisterBenchmark("rot_mat (standard DH)", run_rot_mat, 0);
    benchmark::RegisterBenchmark("rot_mat (modified DH)", run_rot_mat, 1);
    benchmark::RegisterBenchmark("newton_euler, 6 axes (standard DH)", run_newton_euler, 0);
    benchmark::RegisterBenchmark("newton_euler, 6 axes (modified DH)", run_newton_euler, 1);
    benchmark::RegisterBenchmark("6 rot_mat + newton_euler (standard DH)", run_sample, 0);
    benchmark::RegisterBenchmark("6 rot_mat + newton_euler (modified DH)", run_sample, 1);
    benchmark::RegisterBenchmark("6 sin + cos of the joint angles, per sample", run_joint_trig);
    struct PathCase {
        vandra::BatchPath path;
        const char* name;
    };
    const PathCase paths[] = {{vandra::BatchPath::kScalar, "scalar"},
                              {vandra::BatchPath::kSse2, "SSE2"},
                              {vandra::BatchPath::kAvx2, "AVX2"}};
    for (int32_t dh_type : {0, 1}) {
        for (const PathCase& p : paths) {
            // An unavailable path is named in the output and left out, since running it could
            // execute instructions the processor lacks.
            if (!vandra::batch_path_available(p.path)) {
                std::printf("(no %s path on this processor)\n", p.name);
                continue;
            }
            const std::string name = std::string("newton_euler_batch, ") + p.name +
                                     (dh_type ? " (modified DH)" : " (standard DH)") +
                                     ", per sample";
            // The library keeps its own copy of the name, so the string may end with this loop
            // body.
            benchmark::RegisterBenchmark(name.c_str(), run_batch, p.path, dh_type);
        }
    }
    const vandra::BatchPath widest = vandra::best_batch_path();
    for (const QuantityCase& c : kQuantities) {
        for (const PathCase& p : paths) {
            // Only the scalar path and the widest one are timed. With AVX2 as the widest, SSE2
            // gets no row; if the widest is the scalar path itself, each quantity has a single
            // row.
            if (p.path != vandra::BatchPath::kScalar && p.path != widest) {
                continue;
            }
            const std::string name = std::string(c.name) + ", " + p.name + ", per sample";
            benchmark::RegisterBenchmark(name.c_str(), run_quantity, p.path, c);
        }
    }
}

// Half a second of work before the first measurement, so that it does not meet a core that is
// still waking up.
void warm_up() {
    const Angles& in = angles();
    double T[16];
    // The deadline is set after angles() has returned, so drawing the samples does not use up the
    // warm-up time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (int i = 0; std::chrono::steady_clock::now() < end; i = (i + 1) & kMask) {
        zyz2tr(&in.a1[i], &in.a2[i], &in.a3[i], T);
        benchmark::DoNotOptimize(T);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The checks come before any timing, and the first one that fails ends the program with status
    // 1, so no table is printed for results that disagree.
    if (!conventions_agree() || !batch_paths_agree() || !quantity_paths_agree()) {
        return 1;
    }
    warm_up();
    register_all();
    // Initialize takes the flags it knows out of argv; whatever is left is reported as an error by
    // the next call.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    MedianTable table;
    // Passing the table as the display reporter replaces the library's own console output.
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
