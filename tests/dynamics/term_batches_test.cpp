// The batches of vandra_dynamics.h against the per-sample functions to the last bit: for every
// quantity, on every instruction-set path this processor has (each forced in turn), every sample
// of a batch must give exactly what vandra_set_frames and the per-sample function give for it,
// for the test arms and random arms in both conventions with revolute and prismatic joints,
// offsets and drives, for every sample count around the lane widths, with special values in the
// joint data, and for robots the lanes leave to the scalar path. Singular mass matrices are
// reported at the first sample and the joint that the per-sample function reports. This program
// links libVandra's objects directly, to reach the paths that the library does not export.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "arms.h"
#include "batch_checks.h"
#include "batch/batch.h"
#include "robots.h"
#include "vandra_dynamics.h"

namespace {

using vandra::BatchPath;

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const Vect kGravity{0.4, -1.1, 9.81};
const double kLoad[6] = {3.0, -1.5, 2.25, 0.4, -0.7, 0.2};

const int32_t kSampleCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 1003};

// Joint data of a batch: column-major samples x n matrices; some velocities exactly +0 or -0.
struct Samples {
    int32_t count = 0;
    std::vector<double> q, qd, tau;
};

Samples random_samples(int n, int32_t count, unsigned seed) {
    std::mt19937_64 rng(seed);
    auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    Samples s;
    s.count = count;
    for (int64_t k = 0; k < static_cast<int64_t>(count) * n; ++k) {
        s.q.push_back(uniform(-kPi, kPi));
        const double qd = uniform(-2, 2);
        s.qd.push_back(uniform(0, 1) < 0.1 ? (uniform(0, 1) < 0.5 ? 0.0 : -0.0) : qd);
        s.tau.push_back(uniform(-20, 20));
    }
    return s;
}

// One quantity: the doubles of its result per sample, how the batch computes it on a path and how
// the per-sample function computes sample j. Both return the status of the forward dynamics (0
// for the others); the batch's also gives the joint through `joint`.
struct Quantity {
    std::string name;
    int64_t (*per_sample)(int n);  // doubles of one sample's result
    bool strided;                  // S x n rows (true) or one block per sample
    std::function<int32_t(BatchPath, Robot*, const Samples&, double*, void*, int32_t*)> batch;
    std::function<int32_t(Robot*, const Samples&, int32_t j, double*, void*)> sample;
};

int64_t one_row(int n) {
    return n;
}

vandra::TermBatch term_batch(vandra::Term term, const Samples& s, double* out, void* work,
                             int32_t frame = 0, const double* fext = nullptr) {
    return {term, s.q.data(), s.qd.data(), s.tau.data(), fext, frame, s.count, out, work};
}

// The batch of one term on a path: its status as the exported function returns it.
int32_t on_path(BatchPath path, Robot* robot, const vandra::TermBatch& batch, int32_t* joint) {
    const vandra::Singular found = vandra::term_batch_on(path, robot, batch);
    *joint = found.joint + 1;
    return found.sample + 1;
}

std::vector<Quantity> quantities() {
    using vandra::Term;
    auto block_of = [](double* out, int32_t j, int64_t size) { return out + j * size; };
    std::vector<Quantity> out;
    out.push_back({"mass matrix", [](int n) { return int64_t{n} * n; }, false,
                   [](BatchPath p, Robot* r, const Samples& s, double* o, void* w, int32_t* k) {
                       return on_path(p, r, term_batch(Term::kMassMatrix, s, o, w), k);
                   },
                   [block_of](Robot* r, const Samples&, int32_t j, double* o, void*) {
                       const int n = r->n_links;
                       vandra_mass_matrix(r, block_of(o, j, int64_t{n} * n), n);
                       return 0;
                   }});
    out.push_back({"gravity", one_row, true,
                   [](BatchPath p, Robot* r, const Samples& s, double* o, void*, int32_t*) {
                       vandra::gravity_torque_batch_on(p, r, s.q.data(), s.count, o);
                       return 0;
                   },
                   [](Robot* r, const Samples& s, int32_t j, double* o, void* w) {
                       vandra_gravity_torque(r, o + j, s.count, w);
                       return 0;
                   }});
    out.push_back({"velocity product", one_row, true,
                   [](BatchPath p, Robot* r, const Samples& s, double* o, void*, int32_t*) {
                       vandra::velocity_product_batch_on(p, r, s.q.data(), s.qd.data(), s.count, o);
                       return 0;
                   },
                   [](Robot* r, const Samples& s, int32_t j, double* o, void* w) {
                       vandra_velocity_product(r, o + j, s.qd.data() + j, s.count, w);
                       return 0;
                   }});
    for (const double* fext : {static_cast<const double*>(nullptr), kLoad}) {
        out.push_back(
            {fext ? "forward dynamics, tip load" : "forward dynamics", one_row, true,
             [fext](BatchPath p, Robot* r, const Samples& s, double* o, void* w, int32_t* k) {
                 return on_path(p, r, term_batch(Term::kForwardDynamics, s, o, w, 0, fext), k);
             },
             [fext](Robot* r, const Samples& s, int32_t j, double* o, void* w) {
                 return vandra_forward_dynamics(r, o + j, s.qd.data() + j, s.tau.data() + j, fext,
                                                s.count, w);
             }});
    }
    out.push_back({"tool pose", [](int) { return int64_t{16}; }, false,
                   [](BatchPath p, Robot* r, const Samples& s, double* o, void* w, int32_t* k) {
                       return on_path(p, r, term_batch(Term::kToolPose, s, o, w), k);
                   },
                   [block_of](Robot* r, const Samples&, int32_t j, double* o, void*) {
                       vandra_tool_pose(r, block_of(o, j, 16));
                       return 0;
                   }});
    out.push_back({"link poses", [](int n) { return int64_t{16} * n; }, false,
                   [](BatchPath p, Robot* r, const Samples& s, double* o, void* w, int32_t* k) {
                       return on_path(p, r, term_batch(Term::kLinkPoses, s, o, w), k);
                   },
                   [block_of](Robot* r, const Samples&, int32_t j, double* o, void*) {
                       vandra_link_poses(r, block_of(o, j, int64_t{16} * r->n_links));
                       return 0;
                   }});
    for (int32_t frame : {VANDRA_IN_BASE_FRAME, VANDRA_IN_TOOL_FRAME}) {
        out.push_back(
            {frame == VANDRA_IN_BASE_FRAME ? "Jacobian, base frame" : "Jacobian, tool frame",
             [](int n) { return int64_t{6} * n; }, false,
             [frame](BatchPath p, Robot* r, const Samples& s, double* o, void* w, int32_t* k) {
                 return on_path(p, r, term_batch(Term::kJacobian, s, o, w, frame), k);
             },
             [block_of, frame](Robot* r, const Samples&, int32_t j, double* o, void*) {
                 vandra_jacobian(r, block_of(o, j, int64_t{6} * r->n_links), 6, frame);
                 return 0;
             }});
    }
    return out;
}

// Guards around a result catch writes outside it.
constexpr std::size_t kGuard = 8;
constexpr double kUntouched = -1234.5;

struct Result {
    explicit Result(int64_t size)
        : storage(static_cast<std::size_t>(size) + 2 * kGuard, kUntouched) {}
    std::vector<double> storage;
    double* data() { return storage.data() + kGuard; }
    bool guards_intact() const {
        for (std::size_t k = 0; k < kGuard; ++k) {
            if (storage[k] != kUntouched || storage[storage.size() - 1 - k] != kUntouched) {
                return false;
            }
        }
        return true;
    }
};

// Bit for bit in the first `count` doubles, except that a NaN matches any NaN.
::testing::AssertionResult same_bits(const double* expected, const double* got, int64_t count) {
    const int64_t k = first_difference(expected, got, count);
    if (k < 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "element " << k << ": expected " << bits(expected[k]) << ", got " << bits(got[k]);
}

// The per-sample functions over the samples, up to the first whose forward dynamics fail: its
// status (0 when none does) and the number of samples evaluated.
struct Reference {
    int32_t status = 0;
    int32_t first_failed = -1;
};

Reference per_sample(const Quantity& quantity, Robot* robot, const Samples& s, double* out,
                     void* work) {
    Reference ref;
    for (int32_t j = 0; j < s.count; ++j) {
        vandra_set_frames(robot, s.q.data() + j, s.count, nullptr);
        const int32_t status = quantity.sample(robot, s, j, out, work);
        if (status != 0) {
            ref.status = status;
            ref.first_failed = j;
            return ref;
        }
    }
    return ref;
}

// One batch against the per-sample functions. The two robots are built alike, so that state left
// from their construction is the same.
void expect_batch_matches(BatchPath path, const Quantity& quantity,
                          const std::vector<LinkSpec>& links, int32_t dh, const Samples& s,
                          const std::string& what) {
    SCOPED_TRACE(what + ", " + quantity.name + ", " + path_name(path) + ", dh " +
                 std::to_string(dh) + ", " + std::to_string(s.count) + " samples");
    TestRobot reference(links, kGravity, dh);
    TestRobot batched(links, kGravity, dh);
    const int n = reference.size();
    const int64_t size = quantity.per_sample(n) * s.count;
    std::vector<char> work(vandra_workspace_size(n));
    Result expected(size);
    Result got(size);
    const Reference ref = per_sample(quantity, reference.get(), s, expected.data(), work.data());
    int32_t joint = 0;
    const int32_t status = quantity.batch(path, batched.get(), s, got.data(), work.data(), &joint);
    ASSERT_EQ(ref.first_failed + 1, status);
    if (status != 0) {
        EXPECT_EQ(ref.status, joint);
    }
    // Up to the first failed sample, every row or block is the per-sample one.
    const int32_t evaluated = status != 0 ? ref.first_failed : s.count;
    if (quantity.strided) {
        for (int k = 0; k < n; ++k) {
            EXPECT_TRUE(same_bits(expected.data() + int64_t{k} * s.count,
                                  got.data() + int64_t{k} * s.count, evaluated))
                << "joint " << k;
        }
    } else {
        EXPECT_TRUE(same_bits(expected.data(), got.data(), quantity.per_sample(n) * evaluated));
    }
    EXPECT_TRUE(got.guards_intact());
}

struct Arm {
    std::string name;
    std::vector<LinkSpec> links;
    int32_t dh;
};

std::vector<Arm> arms_both_conventions() {
    std::vector<Arm> out;
    std::vector<NamedArm> named = test_arms(true);
    named.push_back({"one link", random_arm(1, 7, true)});
    named.push_back({"eight links", random_arm(8, 9, true)});
    for (const NamedArm& arm : named) {
        out.push_back({arm.name, arm.standard, 0});
        out.push_back({arm.name, arm_modified(arm.standard), 1});
    }
    return out;
}

class TermsOnPath : public OnEveryPath {};

TEST_P(TermsOnPath, EveryQuantityEverySampleCountBothConventions) {
    unsigned seed = 1;
    for (const Arm& arm : arms_both_conventions()) {
        for (int32_t count : kSampleCounts) {
            const Samples s = random_samples(static_cast<int>(arm.links.size()), count, ++seed);
            for (const Quantity& quantity : quantities()) {
                expect_batch_matches(GetParam(), quantity, arm.links, arm.dh, s, arm.name);
            }
        }
    }
}

// Signed zeros, infinities, NaN and huge angles in the joint data: the same values, the same NaN
// positions; the forward dynamics stop at the first sample whose mass matrix holds a NaN.
TEST_P(TermsOnPath, SpecialValuesInTheJointData) {
    const std::vector<LinkSpec> links = random_arm(5, 21, true);
    Samples s = random_samples(5, 67, 3);
    put_special_values({&s.q, &s.qd, &s.tau});
    for (int32_t dh : {0, 1}) {
        for (const Quantity& quantity : quantities()) {
            expect_batch_matches(GetParam(), quantity, dh ? arm_modified(links) : links, dh, s,
                                 "special values");
        }
    }
}

// A NaN angle in one sample makes its mass matrix fail; the batch reports the first such sample,
// wherever it falls in a group of lanes, and the joint the per-sample function reports.
TEST_P(TermsOnPath, FirstSingularSampleInSampleOrder) {
    const std::vector<LinkSpec> links = six_axis_arm(false);
    const Quantity forward = quantities()[3];
    for (const std::vector<int32_t>& bad :
         std::vector<std::vector<int32_t>>{{5}, {6, 2}, {3, 1}, {0}, {9}, {8, 10}, {4, 7, 6}}) {
        Samples s = random_samples(6, 11, 5);
        std::string what = "NaN in sample";
        for (int32_t j : bad) {
            s.q[static_cast<std::size_t>(j) + 2 * s.count] = kNaN;  // joint 3
            what += " " + std::to_string(j);
        }
        expect_batch_matches(GetParam(), forward, links, 0, s, what);
    }
}

// Robots whose mass matrix has no inverse at any sample: the first sample, and the joint.
TEST_P(TermsOnPath, SingularRobotsReportTheirJoint) {
    LinkSpec massless;  // no mass, no inertia, no rotor
    massless.a = 0.3;
    std::vector<LinkSpec> tip = six_axis_arm(false);
    tip.push_back(massless);
    std::vector<LinkSpec> slider = random_arm(3, 4, true);
    slider.push_back(massless);
    slider.back().joint = 1;
    // Joints 3 and 4 turn about one line with nothing between them: joint 4 of 7 has no pivot.
    std::vector<LinkSpec> coaxial = six_axis_arm(false);
    LinkSpec spacer;  // no mass, no length, no twist
    spacer.d = 0.1;
    coaxial.insert(coaxial.begin() + 2, spacer);
    for (const Arm& arm : {Arm{"massless tip", tip, 0}, Arm{"massless slider", slider, 1},
                           Arm{"coaxial joints mid-arm", coaxial, 0},
                           Arm{"coaxial joints mid-arm", arm_modified(coaxial), 1}}) {
        for (int32_t count : {1, 4, 9}) {
            const Samples s = random_samples(static_cast<int>(arm.links.size()), count, 8);
            for (int q = 3; q <= 4; ++q) {
                expect_batch_matches(GetParam(), quantities()[q], arm.links, arm.dh, s, arm.name);
            }
        }
    }
}

// As long as the lanes' block, and robots that the lanes leave to the scalar path: longer than
// the block, a locked joint (joint type 2), a convention that sets no frames.
TEST_P(TermsOnPath, LongRobotsLockedJointsAndOtherConventions) {
    const Samples s_long = random_samples(vandra::kMaxLaneLinks + 3, 9, 13);
    for (int n : {vandra::kMaxLaneLinks, vandra::kMaxLaneLinks + 3}) {
        const std::vector<LinkSpec> links = random_arm(n, 40 + n, true);
        for (const Quantity& quantity : quantities()) {
            expect_batch_matches(GetParam(), quantity, links, 0, s_long,
                                 std::to_string(n) + " links");
        }
    }
    std::vector<LinkSpec> locked = random_arm(3, 12, true);
    locked[1].joint = 2;
    const Samples s = random_samples(3, 9, 14);
    for (const Quantity& quantity : quantities()) {
        expect_batch_matches(GetParam(), quantity, locked, 1, s, "locked joint");
        expect_batch_matches(GetParam(), quantity, random_arm(3, 15, true), 2, s, "dh_type 2");
    }
}

TEST_P(TermsOnPath, AllocateNothing) {
    const std::vector<LinkSpec> links = random_arm(6, 16, true);
    const Samples s = random_samples(6, 513, 17);
    std::vector<char> work(vandra_workspace_size(6));
    for (const Quantity& quantity : quantities()) {
        TestRobot robot(links, kGravity, 0);
        std::vector<double> out(static_cast<std::size_t>(quantity.per_sample(6) * s.count));
        int32_t joint = 0;
        alloc_watch_start(-1);
        quantity.batch(GetParam(), robot.get(), s, out.data(), work.data(), &joint);
        alloc_watch_stop();
        EXPECT_EQ(0, alloc_watch_count()) << quantity.name;
    }
}

ZRL_ON_EVERY_PATH(TermsOnPath);

// The exported entries take the widest path and give the per-sample bits; friction, which needs
// no frames, has no lanes.
TEST(TermBatches, ExportedEntriesGiveThePerSampleResults) {
    const std::vector<LinkSpec> links = random_arm(6, 18, true);
    const Samples s = random_samples(6, 1003, 19);
    const int64_t S = s.count;
    std::vector<char> work(vandra_workspace_size(6));
    struct Exported {
        std::size_t quantity;
        std::function<int32_t(Robot*, double*, int32_t*)> call;
    };
    const std::vector<Exported> entries = {
        {0,
         [&](Robot* r, double* o, int32_t*) {
             vandra_mass_matrix_batch(r, s.q.data(), s.count, o);
             return 0;
         }},
        {1,
         [&](Robot* r, double* o, int32_t*) {
             vandra_gravity_torque_batch(r, s.q.data(), s.count, o);
             return 0;
         }},
        {2,
         [&](Robot* r, double* o, int32_t*) {
             vandra_velocity_product_batch(r, s.q.data(), s.qd.data(), s.count, o);
             return 0;
         }},
        {4,
         [&](Robot* r, double* o, int32_t* k) {
             return vandra_forward_dynamics_batch(r, s.q.data(), s.qd.data(), s.tau.data(), kLoad,
                                                  s.count, o, work.data(), k);
         }},
        {5,
         [&](Robot* r, double* o, int32_t*) {
             vandra_tool_pose_batch(r, s.q.data(), s.count, o);
             return 0;
         }},
        {6,
         [&](Robot* r, double* o, int32_t*) {
             vandra_link_poses_batch(r, s.q.data(), s.count, o);
             return 0;
         }},
        {8,
         [&](Robot* r, double* o, int32_t*) {
             vandra_jacobian_batch(r, s.q.data(), s.count, VANDRA_IN_TOOL_FRAME, o);
             return 0;
         }},
    };
    const std::vector<Quantity> all = quantities();
    for (const Exported& entry : entries) {
        const Quantity& quantity = all[entry.quantity];
        SCOPED_TRACE(quantity.name);
        TestRobot reference(links, kGravity, 1);
        TestRobot batched(links, kGravity, 1);
        std::vector<double> expected(static_cast<std::size_t>(quantity.per_sample(6) * S));
        std::vector<double> got(expected.size());
        per_sample(quantity, reference.get(), s, expected.data(), work.data());
        int32_t joint = 0;
        EXPECT_EQ(0, entry.call(batched.get(), got.data(), &joint));
        EXPECT_TRUE(same_bits(expected.data(), got.data(), static_cast<int64_t>(expected.size())));
    }

    TestRobot robot(links, kGravity, 0);
    std::vector<double> expected(static_cast<std::size_t>(6 * S)), got(expected.size());
    for (int32_t j = 0; j < s.count; ++j) {
        vandra_friction_torque(robot.get(), expected.data() + j, s.qd.data() + j, s.count);
    }
    vandra_friction_torque_batch(robot.get(), s.qd.data(), s.count, got.data());
    EXPECT_TRUE(same_bits(expected.data(), got.data(), 6 * S));
}

// No samples or no links: nothing is read (null data is fine) and nothing written.
TEST(TermBatches, NoSamplesOrNoLinksTouchNothing) {
    double out[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    int32_t joint = 99;
    TestRobot arm(arm_standard(true), kGravity, 0);
    TestRobot empty({}, kGravity, 0);
    for (Robot* robot : {arm.get(), empty.get()}) {
        for (int32_t samples : {0, -3, 4}) {
            if (robot == arm.get() && samples > 0) {
                continue;
            }
            vandra_mass_matrix_batch(robot, nullptr, samples, out);
            vandra_gravity_torque_batch(robot, nullptr, samples, out);
            vandra_velocity_product_batch(robot, nullptr, nullptr, samples, out);
            vandra_friction_torque_batch(robot, nullptr, samples, out);
            EXPECT_EQ(0, vandra_forward_dynamics_batch(robot, nullptr, nullptr, nullptr, nullptr,
                                                       samples, out, nullptr, &joint));
            vandra_tool_pose_batch(robot, nullptr, samples, out);
            vandra_link_poses_batch(robot, nullptr, samples, out);
            vandra_jacobian_batch(robot, nullptr, samples, 0, out);
        }
    }
    for (double v : out) {
        EXPECT_EQ(kUntouched, v);
    }
    EXPECT_EQ(99, joint);
}

}  // namespace
