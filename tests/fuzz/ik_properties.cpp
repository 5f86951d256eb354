// libVandra's arm routines (vandra_ik.h) under arbitrary robots, transforms, limits, targets and
// options: no fault (every array a heap block of exactly the size the routine may use, the work
// area included), no allocation, joint limits kept by every solution, ok only within the
// tolerance, the closed form's valid solutions within the limits, poses without base and tool
// the library's own to the bit, and the batches equal to their per-sample routines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "failing_malloc.h"
#include "fuzz_check.h"
#include "library_properties.h"
#include "robot_fixtures.h"
#include "vandra.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace zrl_fuzz {

namespace {

constexpr std::int32_t kMaxArmLinks = 8;
constexpr std::int32_t kMaxTargets = 3;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

// A robot of lo to kMaxArmLinks links, mostly of revolute and prismatic joints.
std::unique_ptr<OwnedRobot> arm_robot(FuzzInput& in, bool moderate, std::int32_t lo) {
    const std::int32_t n = in.in_range<std::int32_t>(lo, kMaxArmLinks);
    std::unique_ptr<OwnedRobot> robot(new OwnedRobot(in, n, moderate, convention(in)));
    if (in.flag()) {
        for (std::int32_t i = 0; i < n; ++i) {
            robot->link(i).joint_type = in.in_range(0, 3) == 0 ? 1 : 0;
        }
    }
    return robot;
}

// A transform: none, the identity, a rotation about a random axis with a shift, or any values.
std::unique_ptr<double[]> transform(FuzzInput& in, bool moderate) {
    switch (in.in_range(0, 3)) {
        case 0:
            return nullptr;
        case 1: {
            std::unique_ptr<double[]> T(new double[16]());
            T[0] = T[5] = T[10] = T[15] = 1.0;
            return T;
        }
        case 2: {
            const double angle = in.moderate(), x = in.moderate(), y = in.moderate();
            const double z = in.moderate();
            const double norm = std::sqrt(x * x + y * y + z * z);
            const double u[3] = {norm > 0 ? x / norm : 1.0, norm > 0 ? y / norm : 0.0,
                                 norm > 0 ? z / norm : 0.0};
            const double c = std::cos(angle), s = std::sin(angle);
            std::unique_ptr<double[]> T(new double[16]());
            for (int col = 0; col < 3; ++col) {
                for (int r = 0; r < 3; ++r) {
                    const double cross =
                        r == col ? 0.0 : ((col - r + 3) % 3 == 1 ? -1 : 1) * u[3 - r - col];
                    T[4 * col + r] = (r == col ? c : 0.0) + (1 - c) * u[r] * u[col] + s * cross;
                }
                T[12 + col] = in.moderate();
            }
            T[15] = 1.0;
            return T;
        }
        default:
            return heap_values(in, 16, moderate);
    }
}

// Limits lo <= hi, either end possibly infinite, or none.
std::unique_ptr<double[]> limits(FuzzInput& in, std::int32_t n) {
    if (in.flag()) {
        return nullptr;
    }
    std::unique_ptr<double[]> qlim(new double[2 * static_cast<std::size_t>(n) + 1]);
    for (std::int32_t k = 0; k < n; ++k) {
        const double lo = in.in_range(0, 4) == 0 ? -kInf : in.moderate();
        const double width = std::fabs(in.moderate());
        qlim[k] = lo;
        qlim[n + k] = in.in_range(0, 4) == 0 ? kInf : (std::isfinite(lo) ? lo : 0.0) + width;
    }
    return qlim;
}

bool within(const double* qlim, std::int32_t n, std::int32_t k, double q) {
    return qlim == nullptr || (q >= qlim[k] && q <= qlim[n + k]);
}

// The poses of target samples: the arm's own tool poses at moderate joints, or any values.
std::unique_ptr<double[]> targets(FuzzInput& in, OwnedRobot& robot, const double* base,
                                  const double* tool, std::int32_t samples) {
    std::unique_ptr<double[]> T(new double[16 * static_cast<std::size_t>(samples)]);
    const std::int32_t n = robot.get()->n_links;
    for (std::int32_t j = 0; j < samples; ++j) {
        if (in.flag()) {
            std::vector<double> q(n > 0 ? n : 1);
            for (double& v : q) {
                v = in.moderate();
            }
            vandra_set_frames(robot.get(), q.data(), 1, nullptr);
            vandra_arm_tool_pose(robot.get(), base, tool, T.get() + 16 * j);
        } else {
            for (int k = 0; k < 16; ++k) {
                T[16 * j + k] = in.value();
            }
        }
    }
    return T;
}

std::unique_ptr<char[]> work_area(std::int32_t n) {
    return std::unique_ptr<char[]>(new char[vandra_ik_workspace_size(n) + 1]);
}

}  // namespace

void check_arm_poses(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = arm_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    place(in, *robot, n, moderate);
    const std::unique_ptr<double[]> base = transform(in, moderate), tool = transform(in, moderate);
    const std::size_t links = static_cast<std::size_t>(n);
    std::unique_ptr<double[]> T(new double[16]), own(new double[16]);
    std::unique_ptr<double[]> all(new double[16 * links + 1]), J(new double[6 * links + 1]);
    std::unique_ptr<double[]> own_J(new double[6 * links + 1]);
    const std::int32_t frame = in.flag() ? VANDRA_IN_TOOL_FRAME : in.int32();
    const std::vector<Link> before(robot->get()->links, robot->get()->links + n);
    watch_allocations(-1);
    vandra_arm_tool_pose(robot->get(), base.get(), tool.get(), T.get());
    vandra_arm_link_poses(robot->get(), base.get(), tool.get(), all.get());
    vandra_arm_jacobian(robot->get(), base.get(), tool.get(), J.get(), 6, frame);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "the arm's poses allocated memory");
    ZRL_FUZZ_CHECK(n == 0 || std::memcmp(before.data(), robot->get()->links, n * sizeof(Link)) == 0,
                   "the arm's poses changed the robot");
    // Without base and tool: the library's own results.
    vandra_arm_tool_pose(robot->get(), nullptr, nullptr, T.get());
    vandra_tool_pose(robot->get(), own.get());
    ZRL_FUZZ_CHECK(same_bits(T.get(), own.get(), 16), "the tool pose without base and tool");
    vandra_arm_jacobian(robot->get(), nullptr, nullptr, J.get(), 6, frame);
    vandra_jacobian(robot->get(), own_J.get(), 6, frame);
    ZRL_FUZZ_CHECK(same_bits(J.get(), own_J.get(), 6 * links), "the Jacobian without base, tool");
    // A batch of samples, each equal to its per-sample pose on the robot as it was (the batch
    // takes the links' frames as scratch, those of locked links included).
    const std::int32_t samples = in.in_range<std::int32_t>(0, kMaxTargets);
    const std::unique_ptr<double[]> q = heap_values(in, samples * links + 1, moderate);
    std::unique_ptr<double[]> poses(new double[16 * static_cast<std::size_t>(samples) + 1]);
    OwnedRobot reference(*robot->get());
    vandra_arm_tool_pose_batch(robot->get(), base.get(), tool.get(), q.get(), samples, poses.get());
    for (std::int32_t j = 0; j < samples && n > 0; ++j) {
        vandra_set_frames(reference.get(), q.get() + j, samples, nullptr);
        vandra_arm_tool_pose(reference.get(), base.get(), tool.get(), T.get());
        for (int k = 0; k < 16; ++k) {
            ZRL_FUZZ_CHECK(same_result(T[k], poses[16 * j + k]),
                           "element %d of the batch's pose of sample %d", k, j);
        }
    }
}

void check_numerical_ik(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = arm_robot(in, moderate, 1);
    const std::int32_t n = robot->get()->n_links;
    const std::unique_ptr<double[]> base = transform(in, true), tool = transform(in, true);
    const std::unique_ptr<double[]> qlim = limits(in, n);
    const std::int32_t samples = in.in_range<std::int32_t>(1, kMaxTargets);
    const std::unique_ptr<double[]> T = targets(in, *robot, base.get(), tool.get(), samples);
    VandraIkOptions o;
    vandra_ik_default_options(&o);
    for (double& m : o.mask) {
        m = in.flag() ? 1.0 : (in.flag() ? 0.0 : in.value());
    }
    o.tol = in.flag() ? o.tol : in.value();
    o.max_iterations = in.in_range<std::int32_t>(-1, 40);
    o.restarts = in.in_range<std::int32_t>(-1, 2);
    o.seed = in.in_range<std::uint64_t>(0, UINT64_MAX);
    o.null_gain = in.flag() ? o.null_gain : in.moderate();
    const std::int32_t rows = in.in_range(0, 2) == 0 ? 0 : (in.flag() ? 1 : samples);
    const std::size_t q0_size = static_cast<std::size_t>(rows) * n;
    const std::unique_ptr<double[]> q0 = rows ? heap_values(in, q0_size) : nullptr;
    const VandraArm arm{robot->get(), base.get(), tool.get(), qlim.get()};
    std::unique_ptr<char[]> work = work_area(n);
    std::unique_ptr<double[]> Q(new double[static_cast<std::size_t>(samples) * n]);
    std::unique_ptr<double[]> err(new double[samples]);
    std::unique_ptr<std::int32_t[]> ok(new std::int32_t[samples]);
    const std::vector<Link> before(robot->get()->links, robot->get()->links + n);
    watch_allocations(-1);
    const std::int32_t reached = vandra_ikine_batch(&arm, T.get(), samples, q0.get(), rows, &o,
                                                    Q.get(), ok.get(), err.get(), work.get());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "the numerical inverse kinematics allocated memory");
    ZRL_FUZZ_CHECK(std::memcmp(before.data(), robot->get()->links, n * sizeof(Link)) == 0,
                   "the inverse kinematics changed the robot");
    std::int32_t counted = 0;
    for (std::int32_t j = 0; j < samples; ++j) {
        ZRL_FUZZ_CHECK(ok[j] == 0 || ok[j] == 1, "ok is %d", ok[j]);
        ZRL_FUZZ_CHECK(!ok[j] || err[j] <= o.tol, "ok with an error %g above %g", err[j], o.tol);
        counted += ok[j];
        for (std::int32_t k = 0; k < n; ++k) {
            const double v = Q[j + static_cast<std::ptrdiff_t>(k) * samples];
            ZRL_FUZZ_CHECK(within(qlim.get(), n, k, v), "joint %d of sample %d is %g, outside", k,
                           j, v);
            ZRL_FUZZ_CHECK(!std::isnan(v), "joint %d of sample %d is NaN", k, j);
        }
    }
    ZRL_FUZZ_CHECK(counted == reached, "%d samples reached, %d counted", reached, counted);
    // Without q0, the first sample alone gives the batch's bits.
    if (rows == 0) {
        std::unique_ptr<double[]> q(new double[n]);
        double e = 0.0;
        const std::int32_t first =
            vandra_ikine(&arm, T.get(), nullptr, &o, q.get(), &e, work.get());
        ZRL_FUZZ_CHECK(first == ok[0] && same_value(e, err[0]), "the first sample alone");
        for (std::int32_t k = 0; k < n; ++k) {
            ZRL_FUZZ_CHECK(same_bits(q[k], Q[static_cast<std::ptrdiff_t>(k) * samples]),
                           "joint %d of the first sample alone", k);
        }
    }
}

void check_analytic_ik(FuzzInput& in) {
    const bool moderate = in.flag();
    const bool six = in.in_range(0, 3) != 0;
    std::unique_ptr<OwnedRobot> robot =
        six ? std::unique_ptr<OwnedRobot>(new OwnedRobot(in, 6, moderate, convention(in)))
            : arm_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    if (six && in.flag()) {  // a spherical wrist, and revolute joints, often
        const bool modified = robot->get()->dh_type == 1;
        for (std::int32_t i = 0; i < 6; ++i) {
            robot->link(i).joint_type = 0;
        }
        robot->link(modified ? 4 : 3).a = 0.0;
        robot->link(modified ? 5 : 4).a = 0.0;
        robot->link(4).d = 0.0;
        robot->link(modified ? 2 : 1).alpha = in.flag() ? 0.0 : kPi;
    }
    const std::size_t size = in.in_range<std::size_t>(0, 80);
    std::unique_ptr<char[]> text(new char[size + 1]);
    text[size] = '#';
    const std::int32_t code = vandra_ikine_analytic_check(robot->get(), text.get(), size);
    ZRL_FUZZ_CHECK(code >= 0 && code <= VANDRA_IK_ANALYTIC_WRIST_AXES_PARALLEL, "code %d", code);
    ZRL_FUZZ_CHECK(text[size] == '#', "the reason ran past its buffer");
    if (size > 0) {
        ZRL_FUZZ_CHECK(std::memchr(text.get(), '\0', size) != nullptr, "the reason has no end");
        ZRL_FUZZ_CHECK(size == 1 || (code == 0) == (text[0] == '\0'), "a reason for code %d", code);
    }
    const std::unique_ptr<double[]> base = transform(in, true), tool = transform(in, true);
    const std::unique_ptr<double[]> qlim = n == 6 ? limits(in, 6) : nullptr;
    const std::int32_t samples = in.in_range<std::int32_t>(0, kMaxTargets);
    const std::unique_ptr<double[]> T = targets(in, *robot, base.get(), tool.get(), samples);
    const VandraArm arm{robot->get(), base.get(), tool.get(), qlim.get()};
    const std::size_t rows = static_cast<std::size_t>(VANDRA_IK_ANALYTIC_SOLUTIONS) * samples;
    std::unique_ptr<double[]> Q(new double[rows * 6 + 1]);
    std::unique_ptr<std::int32_t[]> valid(new std::int32_t[rows + 1]);
    std::unique_ptr<double[]> nearest(new double[static_cast<std::size_t>(samples) * 6 + 1]);
    std::unique_ptr<std::int32_t[]> ok(new std::int32_t[samples + 1]);
    const std::int32_t refs = in.in_range(0, 2) == 0 ? 0 : (in.flag() ? 1 : samples);
    const std::unique_ptr<double[]> qref = refs ? heap_values(in, refs * 6) : nullptr;
    watch_allocations(-1);
    const std::int32_t count = vandra_ikine_analytic(&arm, T.get(), samples, Q.get(), valid.get());
    const std::int32_t solved = vandra_ikine_analytic_nearest(&arm, T.get(), samples, qref.get(),
                                                              refs, nearest.get(), ok.get());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "the closed form allocated memory");
    std::int32_t counted = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        ZRL_FUZZ_CHECK(valid[r] == 0 || valid[r] == 1, "valid is %d", valid[r]);
        counted += valid[r];
        for (std::int32_t k = 0; k < 6 && valid[r]; ++k) {
            const double v = Q[r + k * rows];
            ZRL_FUZZ_CHECK(qlim ? within(qlim.get(), 6, k, v) : v >= -kPi && v <= kPi,
                           "joint %d of valid solution %zu is %g", k, r, v);
        }
    }
    ZRL_FUZZ_CHECK(counted == count, "%d valid solutions, %d counted", count, counted);
    ZRL_FUZZ_CHECK(code == 0 || count == 0, "valid solutions of a refused robot");
    std::int32_t reached = 0;
    for (std::int32_t j = 0; j < samples; ++j) {
        reached += ok[j];
        for (std::int32_t k = 0; k < 6; ++k) {
            const double v = nearest[j + static_cast<std::ptrdiff_t>(k) * samples];
            ZRL_FUZZ_CHECK(ok[j] ? within(qlim.get(), 6, k, v) && !std::isnan(v) : std::isnan(v),
                           "joint %d of the nearest solution of sample %d is %g", k, j, v);
        }
    }
    ZRL_FUZZ_CHECK(reached == solved, "%d samples solved, %d counted", solved, reached);
}

void check_manipulability(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = arm_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    const std::unique_ptr<double[]> tool = transform(in, moderate);
    const std::int32_t part = in.flag() ? in.in_range(0, 2) : in.int32();
    const std::int32_t samples = in.in_range<std::int32_t>(0, kMaxTargets);
    const std::unique_ptr<double[]> q =
        heap_values(in, static_cast<std::size_t>(samples) * n + 1, moderate);
    std::unique_ptr<char[]> work = work_area(n);
    std::unique_ptr<double[]> w(new double[samples + 1]);
    const std::vector<Link> before(robot->get()->links, robot->get()->links + n);
    watch_allocations(-1);
    vandra_manipulability_batch(robot->get(), tool.get(), q.get(), samples, part, w.get(),
                                work.get());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "the manipulability allocated memory");
    ZRL_FUZZ_CHECK(n == 0 || std::memcmp(before.data(), robot->get()->links, n * sizeof(Link)) == 0,
                   "the manipulability batch changed the robot");
    for (std::int32_t j = 0; j < samples; ++j) {
        ZRL_FUZZ_CHECK(std::isnan(w[j]) || w[j] >= 0.0, "a measure of %g", w[j]);
        vandra_set_frames(robot->get(), q.get() + j, samples, nullptr);
        const double one = vandra_manipulability(robot->get(), tool.get(), part, work.get());
        ZRL_FUZZ_CHECK(same_result(one, w[j]), "the batch's measure of sample %d", j);
    }
}

}  // namespace zrl_fuzz
