// The batches of the derivatives and the regressor against the per-sample functions to the last
// bit: on every instruction-set path this processor has (each forced in turn), every sample of a
// batch must give exactly what vandra_set_frames and the per-sample function give for it, for the
// test arms in both conventions, for every sample count around the lane widths, with special
// values in the joint data, for robots the lanes leave to the scalar path and for the outputs
// left out. A singular mass matrix is reported at the first sample and the joint that the
// per-sample function reports. This program links libVandra's objects directly, to reach the
// paths that the library does not export.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "batch_checks.h"
#include "batch/derivative_batch.h"
#include "derivative_support.h"
#include "vandra_derivatives.h"

namespace {

using vandra::BatchPath;
using vandra::Derivative;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUntouched = -1234.5;
const int32_t kSampleCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 203};

// Joint data of a batch, column-major samples x n; some velocities exactly +0 or -0.
struct Samples {
    int32_t count = 0;
    std::vector<double> q, qd, third;  // third: accelerations, or torques
};

Samples random_samples(int n, int32_t count, unsigned seed) {
    std::mt19937_64 rng(seed);
    auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    Samples s;
    s.count = count;
    for (int64_t k = 0; k < int64_t{count} * n; ++k) {
        s.q.push_back(uniform(-3.2, 3.2));
        const double qd = uniform(-2, 2);
        s.qd.push_back(uniform(0, 1) < 0.1 ? (uniform(0, 1) < 0.5 ? 0.0 : -0.0) : qd);
        s.third.push_back(uniform(-20, 20));
    }
    return s;
}

// One kind: its outputs' doubles per sample, and how sample j's outputs are placed.
struct Kind {
    const char* name;
    Derivative derivative;
    int outputs;
};
const Kind kKinds[] = {{"inverse dynamics derivatives", Derivative::kInverse, 2},
                       {"forward dynamics derivatives", Derivative::kForward, 3},
                       {"regressor", Derivative::kRegressor, 1}};

int64_t output_size(const Kind& kind, int n, int32_t samples) {
    const int64_t per_sample = kind.derivative == Derivative::kRegressor
                                   ? int64_t{n} * VANDRA_PARAMETERS_PER_LINK * n
                                   : int64_t{n} * n;
    return per_sample * samples;
}

// The per-sample functions over the samples, up to the first whose forward dynamics fail: that
// sample, or -1, and the status.
struct Reference {
    int32_t first_failed = -1;
    int32_t status = 0;
};

Reference per_sample(const Kind& kind, Robot* robot, const Samples& s, std::vector<double>* out,
                     void* work) {
    const int n = robot->n_links;
    const int64_t block = int64_t{n} * n;
    for (int32_t j = 0; j < s.count; ++j) {
        vandra_set_frames(robot, s.q.data() + j, s.count, nullptr);
        const double* qd = s.qd.data() + j;
        const double* third = s.third.data() + j;
        switch (kind.derivative) {
            case Derivative::kInverse:
                vandra_id_derivatives(robot, qd, third, s.count, out[0].data() + j * block,
                                      out[1].data() + j * block, n, work);
                break;
            case Derivative::kForward: {
                const int32_t status = vandra_fd_derivatives(
                    robot, qd, third, s.count, out[0].data() + j * block, out[1].data() + j * block,
                    out[2].data() + j * block, n, work);
                if (status != 0) {
                    return {j, status};
                }
                break;
            }
            case Derivative::kRegressor:
                vandra_regressor(robot, qd, third, s.count, out[0].data() + int64_t{j} * n,
                                 int32_t{n} * s.count, work);
                break;
        }
    }
    return {};
}

::testing::AssertionResult same_bits(const std::vector<double>& expected,
                                     const std::vector<double>& got, int64_t count) {
    const int64_t k = first_difference(expected.data(), got.data(), count);
    if (k < 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "element " << k << ": expected " << bits(expected[k]) << ", got " << bits(got[k]);
}

// One batch against the per-sample functions; `present` says which outputs the batch is given.
// The two robots are built alike, so that state left from their construction is the same.
void expect_batch_matches(BatchPath path, const Kind& kind, const std::vector<LinkSpec>& links,
                          int32_t dh, const Samples& s, const std::string& what,
                          const bool present[3] = nullptr) {
    SCOPED_TRACE(what + ", " + kind.name + ", " + path_name(path) + ", dh " + std::to_string(dh) +
                 ", " + std::to_string(s.count) + " samples");
    TestRobot reference(links, kTestGravity, dh);
    TestRobot batched(links, kTestGravity, dh);
    const int n = reference.size();
    const int64_t size = output_size(kind, n, s.count);
    std::vector<char> work(vandra_derivatives_workspace_size(n));
    std::vector<double> expected[3], got[3];
    double* outputs[3] = {nullptr, nullptr, nullptr};
    for (int m = 0; m < kind.outputs; ++m) {
        expected[m].assign(static_cast<std::size_t>(size), kUntouched);
        got[m].assign(static_cast<std::size_t>(size), kUntouched);
        if (present == nullptr || present[m]) {
            outputs[m] = got[m].data();
        }
    }
    const Reference ref = per_sample(kind, reference.get(), s, expected, work.data());
    const vandra::DerivativeBatch batch{kind.derivative, s.q.data(),
                                        s.qd.data(),     s.third.data(),
                                        s.count,         {outputs[0], outputs[1], outputs[2]},
                                        work.data()};
    const vandra::Singular found = vandra::derivative_batch_on(path, batched.get(), batch);
    ASSERT_EQ(ref.first_failed, found.sample);
    if (found.sample >= 0) {
        EXPECT_EQ(ref.status, found.joint + 1);
    }
    // Up to the first failed sample, every block is the per-sample one.
    const int64_t evaluated =
        found.sample >= 0 ? output_size(kind, n, found.sample) : output_size(kind, n, s.count);
    for (int m = 0; m < kind.outputs; ++m) {
        if (outputs[m] != nullptr) {
            EXPECT_TRUE(same_bits(expected[m], got[m], evaluated)) << "output " << m + 1;
        } else {
            EXPECT_EQ(std::vector<double>(got[m].size(), kUntouched), got[m]) << "output " << m + 1;
        }
    }
}

std::vector<ArmCase> batch_arms() {
    std::vector<ArmCase> out = derivative_arms();
    out.push_back({"sixteen links", random_arm(16, 17, true), 0});
    return out;
}

class DerivativesOnPath : public OnEveryPath {};

TEST_P(DerivativesOnPath, EveryKindEverySampleCountBothConventions) {
    unsigned seed = 1;
    for (const ArmCase& arm : batch_arms()) {
        for (int32_t count : kSampleCounts) {
            Samples s = random_samples(static_cast<int>(arm.links.size()), count, ++seed);
            for (const Kind& kind : kKinds) {
                if (kind.derivative == Derivative::kForward) {
                    // Torques that the arm's own dynamics could meet.
                    TestRobot robot(arm.links, kTestGravity, arm.dh);
                    std::vector<double> qdd = s.third;
                    newton_euler_batch(robot.get(), s.q.data(), s.qd.data(), qdd.data(), nullptr,
                                       s.count, s.third.data());
                }
                expect_batch_matches(GetParam(), kind, arm.links, arm.dh, s, arm.name);
            }
        }
    }
}

// Signed zeros, infinities, NaN and huge angles in the joint data: the same values, the same NaN
// positions, the forward derivatives stopping at the first sample whose mass matrix holds a NaN.
TEST_P(DerivativesOnPath, SpecialValuesInTheJointData) {
    const std::vector<LinkSpec> links = random_arm(5, 21, true);
    Samples s = random_samples(5, 67, 3);
    put_special_values({&s.q, &s.qd, &s.third});
    for (int32_t dh : {0, 1}) {
        for (const Kind& kind : kKinds) {
            expect_batch_matches(GetParam(), kind, dh ? arm_modified(links) : links, dh, s,
                                 "special values");
        }
    }
}

// Longer than the lanes' block, a locked joint (joint type 2), a convention that sets no frames,
// a massless tip whose mass matrix is singular at every sample.
TEST_P(DerivativesOnPath, RobotsTheLanesLeaveAndSingularMassMatrices) {
    std::vector<ArmCase> arms = {
        {"seventeen links", random_arm(vandra::kMaxDerivativeLaneLinks + 1, 40, true), 1},
        {"dh_type 2", random_arm(3, 15, true), 2}};
    std::vector<LinkSpec> locked = random_arm(4, 12, true);
    locked[1].joint = 2;
    arms.push_back({"locked joint", locked, 1});
    LinkSpec massless;
    massless.a = 0.3;
    std::vector<LinkSpec> tip = six_axis_arm(false);
    tip.push_back(massless);
    arms.push_back({"massless tip", tip, 0});
    for (const ArmCase& arm : arms) {
        for (int32_t count : {1, 6, 9}) {
            const Samples s = random_samples(static_cast<int>(arm.links.size()), count, 13);
            for (const Kind& kind : kKinds) {
                expect_batch_matches(GetParam(), kind, arm.links, arm.dh, s, arm.name);
            }
        }
    }
}

// A NaN angle in some samples makes their mass matrices fail; the batch reports the first such
// sample wherever it falls in a group of lanes, and the joint the per-sample function reports.
TEST_P(DerivativesOnPath, FirstSingularSampleInSampleOrder) {
    const std::vector<LinkSpec> links = six_axis_arm(true);
    for (const std::vector<int32_t>& bad :
         std::vector<std::vector<int32_t>>{{5}, {6, 2}, {0}, {9}}) {
        Samples s = random_samples(6, 11, 5);
        std::string what = "NaN in sample";
        for (int32_t j : bad) {
            s.q[static_cast<std::size_t>(j) + 2 * s.count] = kNaN;
            what += " " + std::to_string(j);
        }
        expect_batch_matches(GetParam(), kKinds[1], links, 0, s, what);
    }
}

TEST_P(DerivativesOnPath, OutputsLeftOut) {
    const std::vector<LinkSpec> links = random_arm(6, 16, true);
    const Samples s = random_samples(6, 11, 17);
    const bool patterns[][3] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const Kind& kind : kKinds) {
        for (const auto& present : patterns) {
            expect_batch_matches(GetParam(), kind, links, 1, s, "outputs left out", present);
        }
    }
}

TEST_P(DerivativesOnPath, AllocateNothing) {
    const std::vector<LinkSpec> links = random_arm(6, 16, true);
    const Samples s = random_samples(6, 513, 17);
    std::vector<char> work(vandra_derivatives_workspace_size(6));
    for (const Kind& kind : kKinds) {
        TestRobot robot(links, kTestGravity, 0);
        std::vector<double> out[3];
        for (auto& o : out) {
            o.resize(static_cast<std::size_t>(output_size(kind, 6, s.count)));
        }
        const vandra::DerivativeBatch batch{
            kind.derivative, s.q.data(), s.qd.data(),
            s.third.data(),  s.count,    {out[0].data(), out[1].data(), out[2].data()},
            work.data()};
        alloc_watch_start(-1);
        vandra::derivative_batch_on(GetParam(), robot.get(), batch);
        alloc_watch_stop();
        EXPECT_EQ(0, alloc_watch_count()) << kind.name;
    }
}

ZRL_ON_EVERY_PATH(DerivativesOnPath);

// The exported entries take the widest path and give the per-sample bits; no samples or no links
// touch nothing.
TEST(DerivativeBatches, ExportedEntries) {
    const std::vector<LinkSpec> links = random_arm(6, 18, true);
    const Samples s = random_samples(6, 103, 19);
    std::vector<char> work(vandra_derivatives_workspace_size(6));
    for (const Kind& kind : kKinds) {
        TestRobot reference(links, kTestGravity, 1);
        TestRobot batched(links, kTestGravity, 1);
        const int64_t size = output_size(kind, 6, s.count);
        std::vector<double> expected[3], got[3];
        for (int m = 0; m < 3; ++m) {
            expected[m].assign(static_cast<std::size_t>(size), 0.0);
            got[m].assign(static_cast<std::size_t>(size), 0.0);
        }
        per_sample(kind, reference.get(), s, expected, work.data());
        int32_t joint = 0;
        switch (kind.derivative) {
            case Derivative::kInverse:
                vandra_id_derivatives_batch(batched.get(), s.q.data(), s.qd.data(), s.third.data(),
                                            s.count, got[0].data(), got[1].data(), work.data());
                break;
            case Derivative::kForward:
                EXPECT_EQ(0, vandra_fd_derivatives_batch(
                                 batched.get(), s.q.data(), s.qd.data(), s.third.data(), s.count,
                                 got[0].data(), got[1].data(), got[2].data(), work.data(), &joint));
                break;
            case Derivative::kRegressor:
                vandra_regressor_batch(batched.get(), s.q.data(), s.qd.data(), s.third.data(),
                                       s.count, got[0].data(), work.data());
                break;
        }
        for (int m = 0; m < kind.outputs; ++m) {
            EXPECT_TRUE(same_bits(expected[m], got[m], size)) << kind.name << ", output " << m + 1;
        }
    }
    double out[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    TestRobot empty({}, kTestGravity, 0);
    TestRobot arm(links, kTestGravity, 0);
    for (Robot* robot : {empty.get(), arm.get()}) {
        for (int32_t samples : {0, -2}) {
            vandra_id_derivatives_batch(robot, nullptr, nullptr, nullptr, samples, out, out,
                                        nullptr);
            EXPECT_EQ(0, vandra_fd_derivatives_batch(robot, nullptr, nullptr, nullptr, samples, out,
                                                     out, out, nullptr, nullptr));
            vandra_regressor_batch(robot, nullptr, nullptr, nullptr, samples, out, nullptr);
        }
    }
    for (double v : out) {
        EXPECT_EQ(kUntouched, v);
    }
}

}  // namespace
