// newton_euler_batch against the scalar path to the last bit: every sample of a batch must give
// exactly what setting the frames with rot_mat and calling newton_euler gives for that sample,
// on every instruction-set path this processor has (each forced in turn), for random robots in
// both conventions with revolute and prismatic joints, offsets and drives, with and without a
// tip load, and for every sample count around the lane widths. This program links libVandra's
// objects directly, to reach the paths that the library does not export.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "batch_checks.h"
#include "batch/batch.h"
#include "kernels/newton_euler.h"
#include "robots.h"
#include "vandra.h"

namespace {

using vandra::BatchPath;

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Sample counts around every lane width (1, 2, 4), and a large one that is none of their
// multiples.
const int32_t kSampleCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 1003};

// Joint data of a batch: column-major samples x n matrices.
struct Joints {
    int32_t samples = 0;
    std::vector<double> q, qd, qdd;
};

class Random {
  public:
    explicit Random(unsigned seed) : gen_(seed) {}
    double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(gen_); }
    bool chance(double p) { return uniform(0, 1) < p; }

  private:
    std::mt19937_64 gen_;
};

std::array<double, 9> random_inertia(Random& rnd) {
    const double xx = rnd.uniform(0.01, 0.5), yy = rnd.uniform(0.01, 0.5);
    const double zz = rnd.uniform(0.01, 0.5), xy = rnd.uniform(-0.01, 0.01);
    const double xz = rnd.uniform(-0.01, 0.01), yz = rnd.uniform(-0.01, 0.01);
    return {xx, xy, xz, xy, yy, yz, xz, yz, zz};
}

// Links of random geometry, mass and drives; joint types mixed unless `revolute_only`.
std::vector<LinkSpec> random_links(Random& rnd, int n, bool revolute_only) {
    std::vector<LinkSpec> links(n);
    for (LinkSpec& l : links) {
        l.joint = !revolute_only && rnd.chance(0.35) ? 1 : 0;
        l.a = rnd.uniform(-0.8, 0.8);
        l.alpha = rnd.chance(0.3) ? kPi / 2 : rnd.uniform(-kPi, kPi);
        l.d = rnd.uniform(-0.5, 0.5);
        l.theta = rnd.uniform(-kPi, kPi);
        l.q_offset = rnd.chance(0.5) ? rnd.uniform(-1, 1) : 0.0;
        l.m = rnd.uniform(0.1, 10);
        l.r = {rnd.uniform(-0.4, 0.4), rnd.uniform(-0.4, 0.4), rnd.uniform(-0.4, 0.4)};
        l.I = random_inertia(rnd);
        if (rnd.chance(0.7)) {
            l.Jm = rnd.uniform(0, 1e-3);
            l.G = rnd.uniform(-120, 120);
            l.Bm = rnd.uniform(0, 5e-3);
            l.Tc_pos = rnd.uniform(0, 0.5);
            l.Tc_neg = -rnd.uniform(0, 0.5);
        }
    }
    return links;
}

// Joint data for n joints; some velocities exactly +0 or -0, so that both Coulomb selections
// and neither are taken.
Joints random_joints(Random& rnd, int n, int32_t samples) {
    Joints j;
    j.samples = samples;
    const std::size_t count = static_cast<std::size_t>(samples) * n;
    for (std::size_t k = 0; k < count; ++k) {
        j.q.push_back(rnd.uniform(-kPi, kPi));
        const double qd = rnd.uniform(-2, 2);
        j.qd.push_back(rnd.chance(0.1) ? (rnd.chance(0.5) ? 0.0 : -0.0) : qd);
        j.qdd.push_back(rnd.uniform(-5, 5));
    }
    return j;
}

const double kLoad[6] = {3.0, -1.5, 2.25, 0.4, -0.7, 0.2};

// The scalar path, sample by sample: the frames as the dynamics command sets them, with the
// exported rot_mat, then newton_euler.
std::vector<double> per_sample(Robot* robot, const Joints& in, const double* fext) {
    const int32_t S = in.samples;
    const int32_t n = robot->n_links;
    std::vector<double> tau(static_cast<std::size_t>(S) * n);
    for (int32_t j = 0; j < S; ++j) {
        for (int32_t k = 0; k < n; ++k) {
            Link& L = robot->links[k];
            const double coordinate = in.q[static_cast<std::size_t>(k) * S + j];
            if (L.joint_type == 0) {
                rot_mat(&L, L.q_offset + coordinate, L.d, robot->dh_type);
            } else {
                rot_mat(&L, L.theta, coordinate + L.q_offset, robot->dh_type);
            }
        }
        newton_euler(robot, &tau[j], &in.qd[j], &in.qdd[j], fext, S);
    }
    return tau;
}

// Guards around the result catch writes outside it.
constexpr std::size_t kGuard = 8;
constexpr double kUntouched = -1234.5;

struct Result {
    std::vector<double> storage;
    double* tau() { return storage.data() + kGuard; }
    bool guards_intact() const {
        for (std::size_t k = 0; k < kGuard; ++k) {
            if (storage[k] != kUntouched || storage[storage.size() - 1 - k] != kUntouched) {
                return false;
            }
        }
        return true;
    }
};

Result batch_on(BatchPath path, Robot* robot, const Joints& in, const double* fext) {
    const std::size_t count = static_cast<std::size_t>(in.samples) * robot->n_links;
    Result r{std::vector<double>(count + 2 * kGuard, kUntouched)};
    const vandra::Batch batch{in.q.data(), in.qd.data(), in.qdd.data(), fext, in.samples, r.tau()};
    vandra::newton_euler_batch_on(path, robot, batch);
    return r;
}

// Bit for bit, except that a NaN matches any NaN (its payload is not part of the contract).
::testing::AssertionResult same_results(const std::vector<double>& expected, const double* got,
                                        int32_t samples) {
    const int64_t k = first_difference(expected.data(), got, static_cast<int64_t>(expected.size()));
    if (k < 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "sample " << k % samples << ", joint " << k / samples << ": expected "
           << bits(expected[k]) << ", got " << bits(got[k]);
}

// Compares one batch with the scalar path; the two robots are built alike, so that even state
// left from their construction (read for a dh_type that sets no frames) is the same.
void expect_batch_matches(BatchPath path, const std::vector<LinkSpec>& links, int32_t dh,
                          const Joints& in, const double* fext, const std::string& what) {
    const Vect gravity{0.4, -1.1, 9.81};
    TestRobot reference(links, gravity, dh);
    TestRobot batched(links, gravity, dh);
    const std::vector<double> expected = per_sample(reference.get(), in, fext);
    Result got = batch_on(path, batched.get(), in, fext);
    EXPECT_TRUE(same_results(expected, got.tau(), in.samples))
        << what << ", " << path_name(path) << ", dh " << dh << ", " << in.samples << " samples"
        << (fext ? ", tip load" : "");
    EXPECT_TRUE(got.guards_intact()) << what;
}

class BatchOnPath : public OnEveryPath {};

TEST_P(BatchOnPath, RandomRobotsEverySampleCountBothConventions) {
    Random rnd(20240613u);
    for (int robot = 0; robot < 6; ++robot) {
        const int n = 1 + robot + (robot == 5 ? 2 : 0);  // 1 to 6 links, and 8
        const std::vector<LinkSpec> links = random_links(rnd, n, robot == 2);
        for (int32_t samples : kSampleCounts) {
            const Joints in = random_joints(rnd, n, samples);
            for (int32_t dh : {0, 1}) {
                for (const double* fext : {static_cast<const double*>(nullptr), kLoad}) {
                    expect_batch_matches(GetParam(), links, dh, in, fext,
                                         "robot " + std::to_string(robot));
                }
            }
        }
    }
}

// The arm of the other tests, whose joints alternate prismatic and revolute with drives.
TEST_P(BatchOnPath, FourJointArmWithDrives) {
    Random rnd(7u);
    const Joints in = random_joints(rnd, 4, 1003);
    expect_batch_matches(GetParam(), arm_standard(true), 0, in, kLoad, "standard arm");
    expect_batch_matches(GetParam(), arm_modified(arm_standard(true)), 1, in, kLoad,
                         "modified arm");
}

// Signed zeros, infinities, NaN and huge angles in the joint data: the same values, the same
// NaN positions.
TEST_P(BatchOnPath, SpecialValuesInTheJointData) {
    Random rnd(99u);
    const int n = 5;
    const std::vector<LinkSpec> links = random_links(rnd, n, false);
    const double specials[] = {0.0, -0.0, kNaN, kInf, -kInf, 1e300, -1e-310, 5e15};
    Joints in = random_joints(rnd, n, 67);
    std::vector<double>* columns[] = {&in.q, &in.qd, &in.qdd};
    for (std::size_t k = 0; k < in.q.size(); k += 5) {
        (*columns[k % 3])[k] = specials[(k / 3) % (sizeof specials / sizeof *specials)];
    }
    for (int32_t dh : {0, 1}) {
        expect_batch_matches(GetParam(), links, dh, in, kLoad, "special values");
    }
}

// A robot as long as the lanes' block, and robots that the lanes leave to the scalar path:
// longer than the block, a locked joint (joint type 2, its frame set as for a prismatic one), a
// convention that sets no frames. The batch gives the scalar path's results for each.
TEST_P(BatchOnPath, LongRobotsLockedJointsAndOtherConventions) {
    Random rnd(5u);
    const Joints in_long = random_joints(rnd, vandra::kMaxLaneLinks + 3, 9);
    for (int n : {vandra::kMaxLaneLinks, vandra::kMaxLaneLinks + 3}) {
        const std::vector<LinkSpec> links = random_links(rnd, n, false);
        expect_batch_matches(GetParam(), links, 0, in_long, kLoad, std::to_string(n) + " links");
    }
    std::vector<LinkSpec> locked = random_links(rnd, 3, false);
    locked[1].joint = 2;
    const Joints in = random_joints(rnd, 3, 9);
    expect_batch_matches(GetParam(), locked, 1, in, nullptr, "locked joint");
    expect_batch_matches(GetParam(), random_links(rnd, 3, false), 2, in, kLoad, "dh_type 2");
}

TEST_P(BatchOnPath, AllocatesNothing) {
    Random rnd(11u);
    const std::vector<LinkSpec> links = random_links(rnd, 6, false);
    TestRobot robot(links, {0, 0, 9.81}, 0);
    const Joints in = random_joints(rnd, 6, 513);
    std::vector<double> tau(in.q.size());
    const vandra::Batch batch{in.q.data(), in.qd.data(), in.qdd.data(),
                              kLoad,       in.samples,   tau.data()};
    alloc_watch_start(-1);
    vandra::newton_euler_batch_on(GetParam(), robot.get(), batch);
    alloc_watch_stop();
    EXPECT_EQ(0, alloc_watch_count());
}

ZRL_ON_EVERY_PATH(BatchOnPath);

// The exported entry takes the widest path there is and gives the same bits.
TEST(NewtonEulerBatch, ExportedEntryTakesTheWidestPath) {
#if defined(__x86_64__)
    EXPECT_EQ(__builtin_cpu_supports("avx2") ? BatchPath::kAvx2 : BatchPath::kSse2,
              vandra::best_batch_path());
#else
    EXPECT_EQ(BatchPath::kScalar, vandra::best_batch_path());
#endif
    Random rnd(3u);
    const std::vector<LinkSpec> links = random_links(rnd, 6, false);
    const Joints in = random_joints(rnd, 6, 1003);
    TestRobot reference(links, {0, 0, 9.81}, 1);
    TestRobot batched(links, {0, 0, 9.81}, 1);
    const std::vector<double> expected = per_sample(reference.get(), in, kLoad);
    std::vector<double> tau(expected.size());
    newton_euler_batch(batched.get(), in.q.data(), in.qd.data(), in.qdd.data(), kLoad, in.samples,
                       tau.data());
    EXPECT_TRUE(same_results(expected, tau.data(), in.samples));
}

// No samples or no links: nothing is read (null data is fine) and nothing written.
TEST(NewtonEulerBatch, NoSamplesOrNoLinksTouchNothing) {
    double tau[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    TestRobot arm(arm_standard(true), {0, 0, 9.81}, 0);
    for (int32_t samples : {0, -3}) {
        newton_euler_batch(arm.get(), nullptr, nullptr, nullptr, nullptr, samples, tau);
    }
    TestRobot empty({}, {0, 0, 9.81}, 0);
    newton_euler_batch(empty.get(), nullptr, nullptr, nullptr, nullptr, 4, tau);
    for (double t : tau) {
        EXPECT_EQ(kUntouched, t);
    }
}

// The sweeps without the drive terms are the rigid-body part: adding the drive terms to them
// in newton_euler's order gives newton_euler's bits, and with no drives both are the same.
TEST(NewtonEulerSweeps, WithoutDriveTermsIsTheRigidBodyPart) {
    Random rnd(17u);
    const std::vector<LinkSpec> links = arm_standard(true);
    for (int sample = 0; sample < 40; ++sample) {
        const Joints in = random_joints(rnd, 4, 1);
        TestRobot robot(links, {0.3, 0.2, 9.81}, sample % 2);
        robot.place(in.q);
        std::vector<double> with(4), without(4);
        newton_euler(robot.get(), with.data(), in.qd.data(), in.qdd.data(), kLoad, 1);
        vandra::newton_euler_sweeps<false, double>(*robot.get(), robot.get()->links, without.data(),
                                                   in.qd.data(), in.qdd.data(), kLoad, 1);
        for (int i = 0; i < 4; ++i) {
            const Link& L = robot.link(i);
            const double qd = in.qd[i], qdd = in.qdd[i], G = L.G;
            double t = without[i];
            t = qdd * ((G * G) * L.Jm) + t;
            t = qd * ((G * G) * L.Bm) + t;
            const double coulomb = (qd < 0 ? L.Tc[1] : 0.0) + (qd > 0 ? L.Tc[0] : 0.0);
            t = coulomb * std::fabs(G) + t;
            EXPECT_EQ(0, std::memcmp(&t, &with[i], sizeof t))
                << "sample " << sample << ", joint " << i;
        }
        TestRobot rigid(arm_standard(false), {0.3, 0.2, 9.81}, 0);
        rigid.place(in.q);
        newton_euler(rigid.get(), with.data(), in.qd.data(), in.qdd.data(), nullptr, 1);
        vandra::newton_euler_sweeps<false, double>(*rigid.get(), rigid.get()->links, without.data(),
                                                   in.qd.data(), in.qdd.data(), nullptr, 1);
        EXPECT_EQ(0, std::memcmp(with.data(), without.data(), 4 * sizeof(double)));
    }
}

}  // namespace
