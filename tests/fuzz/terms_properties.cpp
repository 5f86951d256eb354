// libVandra's link frames, joint-space terms, forward dynamics and kinematics
// (vandra_dynamics.h) and the derivatives of the dynamics, the regressor and the parameters
// (vandra_derivatives.h) under arbitrary inputs, and every batch against its per-sample routine.
// Every array the library is handed is a heap block of exactly the size the routine may use.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "conversion_test_support.h"
#include "failing_malloc.h"
#include "fuzz_check.h"
#include "library_properties.h"
#include "robot_fixtures.h"
#include "vandra.h"
#include "vandra_derivatives.h"
#include "vandra_dynamics.h"

namespace zrl_fuzz {

// ---- Link frames, joint-space terms, forward dynamics and kinematics ----------------------

namespace {

constexpr std::int32_t kMaxSamples = 9;             // lane groups of 2 and 4 with every remainder
const std::size_t kStateAt = offsetof(Link, disp);  // frame and state fields, to the end

// A robot of 0 to kMaxLinks links; often one the vector lanes take (joint types 0 and 1 only),
// with frames set as rot_mat sets them and locked links' frames of their own.
std::unique_ptr<OwnedRobot> fuzzed_robot(FuzzInput& in, bool moderate, std::int32_t min_links) {
    // The input is consumed in a fixed order: link count, DH convention, link data, joint types,
    // frames. With min_links 0 the robot may have no links, so callers that size blocks from n - 1
    // ask for at least 1.
    const std::int32_t n = in.in_range<std::int32_t>(min_links, kMaxLinks);
    const std::int32_t dh = convention(in);
    std::unique_ptr<OwnedRobot> robot(new OwnedRobot(in, n, moderate, dh));
    // About half the robots have every joint type overwritten with 0 or 1. This comes before
    // place, because the frame a link receives depends on its joint type.
    if (in.flag()) {
        for (std::int32_t i = 0; i < n; ++i) {
            robot->link(i).joint_type = in.flag() ? 1 : 0;
        }
    }
    place(in, *robot, n, moderate);
    return robot;
}

// Joint types other than 0 (revolute) and 1 (prismatic) count as locked, so a stray value such as
// 7 or -1 is a locked joint and not an error.
bool is_locked(const Link& L) {
    return L.joint_type != 0 && L.joint_type != 1;
}

// The link records as bytes, to tell what a call changed.
std::vector<Link> records_of(OwnedRobot& robot) {
    const std::int32_t n = robot.get()->n_links;
    return std::vector<Link>(robot.get()->links, robot.get()->links + n);
}

bool descriptions_kept(OwnedRobot& robot, const std::vector<Link>& before) {
    // Only the first kStateAt bytes of each record are compared, that is, the fields laid out
    // before disp. The check therefore depends on the field order of Link: a description field
    // placed after disp would drop out of it.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (std::memcmp(&robot.link(i), &before[i], kStateAt) != 0) {
            return false;
        }
    }
    return true;
}

bool records_kept(OwnedRobot& robot, const std::vector<Link>& before) {
    // An empty snapshot may have a null data pointer, which memcmp must not be given even for zero
    // bytes, so emptiness is tested first.
    return before.empty() ||
           std::memcmp(robot.get()->links, before.data(), before.size() * sizeof(Link)) == 0;
}

bool frames_finite(OwnedRobot& robot) {
    for (std::int32_t i = 0; i < robot.get()->n_links; ++i) {
        const Link& L = robot.link(i);
        if (!all_finite(L.rot, 9) || !all_finite(&L.disp.x, 3)) {
            return false;
        }
    }
    return true;
}

// A result block of exactly the doubles a call may write, each holding a marker of its own.
struct Marked {
    // At least one double is allocated and marked even for a count of 0. That spare entry lets
    // untouched(0) be asked of an empty result, which is how the checks for robots without links
    // see that nothing was written.
    Marked(std::size_t count, std::uint64_t tag)
        : count(count), tag(tag), values(new double[count > 0 ? count : 1]) {
        for (std::size_t k = 0; k < (count > 0 ? count : 1); ++k) {
            values[k] = marker(tag + k);
        }
    }
    double* data() { return values.get(); }
    // An entry counts as written once its bits differ from its marker. The comparison is by bits,
    // so it also works for markers or results that are NaN.
    bool untouched(std::size_t k) const { return same_bits(values[k], marker(tag + k)); }

    std::size_t count;
    std::uint64_t tag;
    std::unique_ptr<double[]> values;
};

// A work area of vandra_workspace_size or vandra_derivatives_workspace_size bytes, whichever is
// larger, holding garbage that no call may depend on.
struct WorkArea {
    WorkArea(FuzzInput& in, std::int32_t n)
        : size(std::max(vandra_workspace_size(n), vandra_derivatives_workspace_size(n))),
          bytes(new unsigned char[size > 0 ? size : 1]) {
        static const unsigned char kFills[] = {0x00, 0xff, 0x7f, 0xa5};
        std::memset(bytes.get(), in.pick(kFills), size > 0 ? size : 1);
    }
    void* get() { return bytes.get(); }

    std::size_t size;
    std::unique_ptr<unsigned char[]> bytes;
};

// Every entry of the block is filled, including the gaps between joints, so a routine that read a
// wrong entry would compute with some other input value. With stride 0 the block has one entry,
// which all joints share.
Strided strided_values(FuzzInput& in, std::int32_t n, std::int32_t stride, bool moderate) {
    Strided data(n, stride);
    for (std::size_t k = 0; k < data.size; ++k) {
        data.block[k] = OwnedRobot::value(in, moderate);
    }
    return data;
}

// Gathers the joints' values into adjacent entries, so the same call can be repeated with stride 1
// and the two results compared. For n = 3 and stride -2, joints 0, 1, 2 come from block entries 4,
// 2, 0.
Strided unit_stride_copy(Strided& data, std::int32_t n) {
    Strided unit(n, 1);
    for (std::int32_t i = 0; i < n; ++i) {
        unit.at(i) = data.at(i);
    }
    return unit;
}

// A per-sample routine that writes joint entries with a stride: the joints' values, after
// checking that it allocated nothing and wrote nothing but joint entries.
template <class Call>
std::vector<double> strided_call(Strided& out, std::int32_t n, std::uint64_t tag, const char* name,
                                 Call call) {
    // The whole block is marked, gaps included. With n = 3 and stride -2 it has 5 entries, the
    // joints own 4, 2 and 0, and entries 1 and 3 must still hold their markers after the call.
    for (std::size_t k = 0; k < out.size; ++k) {
        out.block[k] = marker(tag + k);
    }
    // The watch starts directly before the call and is read directly after it, so that allocations
    // made by the check itself, such as the vector of values below, stay out of the count.
    watch_allocations(-1);
    call(out.base());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "%s allocated memory", name);
    for (std::size_t k = 0; k < out.size; ++k) {
        if (!out.is_joint_entry(k, n)) {
            ZRL_FUZZ_CHECK(same_bits(out.block[k], marker(tag + k)), "%s wrote entry %zu", name, k);
        }
    }
    // The results are returned in joint order whatever the stride, so runs with different strides
    // can be compared element by element. With stride 0 the one shared entry appears n times.
    std::vector<double> values;
    for (std::int32_t i = 0; i < n; ++i) {
        values.push_back(out.at(i));
    }
    return values;
}

// The tag must be the one given to strided_call for the same block, since an entry counts as
// unwritten when it still holds marker(tag + k). The number of joints is taken from the length of
// values.
bool all_written(const std::vector<double>& values, std::uint64_t tag, const Strided& out) {
    for (std::size_t k = 0; k < out.size; ++k) {
        if (out.is_joint_entry(k, static_cast<std::int32_t>(values.size())) &&
            same_bits(out.block[k], marker(tag + k))) {
            return false;
        }
    }
    return true;
}

// ---- Link frames

// The frames as vandra_set_frames documents them, through rot_mat.
void set_frames_by_rot_mat(OwnedRobot& robot, Strided& q) {
    // A revolute joint adds its coordinate to the angle and keeps d; a prismatic one keeps theta
    // and adds the coordinate to the distance. Locked links are skipped, so their frames stay as
    // they were, which is also what the library is held to.
    const Robot& r = *robot.get();
    for (std::int32_t k = 0; k < r.n_links; ++k) {
        Link& L = robot.link(k);
        if (L.joint_type == 0) {
            rot_mat(&L, L.q_offset + q.at(k), L.d, r.dh_type);
        } else if (L.joint_type == 1) {
            rot_mat(&L, L.theta, q.at(k) + L.q_offset, r.dh_type);
        }
    }
}

// Only rot and disp are compared. NaN matches NaN here, because arbitrary parameters can make both
// sides NaN without any disagreement between them.
bool same_frames(OwnedRobot& a, OwnedRobot& b) {
    for (std::int32_t k = 0; k < a.get()->n_links; ++k) {
        const Link& x = a.link(k);
        const Link& y = b.link(k);
        bool same = same_vect_result(x.disp, y.disp);
        for (int e = 0; e < 9; ++e) {
            same = same && same_result(x.rot[e], y.rot[e]);
        }
        if (!same) {
            return false;
        }
    }
    return true;
}

// Each link owns four consecutive doubles: sin and cos of alpha, then sin and cos of theta. Link 2
// is thus read from entries 8 to 11. Locked links are checked like the others.
void check_frame_constants(OwnedRobot& robot, const Marked& constants) {
    for (std::int32_t k = 0; k < robot.get()->n_links; ++k) {
        const Link& L = robot.link(k);
        const double* c = constants.values.get() + 4 * k;
        ZRL_FUZZ_CHECK(
            same_result(c[0], std::sin(L.alpha)) && same_result(c[1], std::cos(L.alpha)) &&
                same_result(c[2], std::sin(L.theta)) && same_result(c[3], std::cos(L.theta)),
            "frame constants of link %d", k);
    }
    // The block of a robot without links still has its spare entry, so a stray write at the start
    // shows up as a lost marker.
    if (robot.get()->n_links == 0) {
        ZRL_FUZZ_CHECK(constants.untouched(0), "frame constants of a robot without links");
    }
}

}  // namespace

void check_link_frames(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    Marked constants(static_cast<std::size_t>(VANDRA_FRAME_CONSTANTS_PER_LINK) * n, 0);
    watch_allocations(-1);
    vandra_frame_constants(robot->get(), constants.data());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_frame_constants allocated memory");
    check_frame_constants(*robot, constants);

    // A negative stride needs a last joint to start from.
    Strided q = strided_values(in, n, n > 0 ? in.in_range<std::int32_t>(-4, 8) : 1, moderate);
    // Three copies start from identical records, so any difference afterwards comes from the way
    // the frames were set. Each copy has blocks of its own because each OwnedRobot releases its
    // blocks on destruction.
    OwnedRobot by_rot_mat(*robot->get());
    OwnedRobot with_constants(*robot->get());
    OwnedRobot without_constants(*robot->get());
    const std::vector<Link> before_with = records_of(with_constants);
    const std::vector<Link> before_without = records_of(without_constants);
    set_frames_by_rot_mat(by_rot_mat, q);
    // One watch covers both calls. The constants were computed from the original robot and apply
    // to its copy because alpha and theta were copied with the records. Passing null must give the
    // same frames without them.
    watch_allocations(-1);
    vandra_set_frames(with_constants.get(), q.base(), q.step, constants.data());
    vandra_set_frames(without_constants.get(), q.base(), q.step, nullptr);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_set_frames allocated memory");

    ZRL_FUZZ_CHECK(same_frames(with_constants, by_rot_mat),
                   "frames with constants are not rot_mat's");
    ZRL_FUZZ_CHECK(same_frames(without_constants, by_rot_mat),
                   "frames without constants are not rot_mat's");
    // The two conditions are checked on different copies. With constants, writes must stay within
    // rot and disp for every link. Without constants, the whole record must be unchanged for a
    // locked link, and for every link when dh_type is neither 0 nor 1, for example 7.
    for (std::int32_t k = 0; k < n; ++k) {
        ZRL_FUZZ_CHECK(same_outside(with_constants.link(k), before_with[k], offsetof(Link, disp),
                                    sizeof(Vect), offsetof(Link, rot), sizeof(Rot)),
                       "vandra_set_frames wrote link %d outside rot and disp", k);
        const std::int32_t dh = robot->get()->dh_type;
        if (is_locked(before_without[k]) || (dh != 0 && dh != 1)) {
            ZRL_FUZZ_CHECK(
                std::memcmp(&without_constants.link(k), &before_without[k], sizeof(Link)) == 0,
                "vandra_set_frames changed the frame of link %d", k);
        }
    }
}

// ---- Joint space, per sample

namespace {

void check_mass_matrix(OwnedRobot& robot, FuzzInput& in) {
    const std::int32_t n = robot.get()->n_links;
    // The leading dimension is up to 3 larger than n, which leaves rows between the columns that
    // must not be written. The block ends with the last element of the last column: n = 3 and ld =
    // 5 give 2 * 5 + 3 = 13 doubles, so touching padding after the last column is an access out of
    // bounds.
    const std::int32_t ld = n + in.in_range<std::int32_t>(0, 3);
    Marked M(static_cast<std::size_t>(n - 1) * ld + n, 0);
    const std::vector<Link> before = records_of(robot);
    watch_allocations(-1);
    vandra_mass_matrix(robot.get(), M.data(), ld);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_mass_matrix allocated memory");
    ZRL_FUZZ_CHECK(records_kept(robot, before), "vandra_mass_matrix changed the robot");
    // The exact values expected for locked joints are required only when all frames are finite. A
    // NaN or infinity in any frame can spread into products that would otherwise be zero.
    const bool finite_frames = frames_finite(robot);
    for (std::int32_t j = 0; j < n; ++j) {
        // The second condition stops the scan at the end of the block, since the last column has
        // no padding. With n = 3 and ld = 5, column 2 ends at entry 12.
        for (std::int32_t i = 0; i < ld && j * ld + i < static_cast<std::int32_t>(M.count); ++i) {
            const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * ld;
            if (i >= n) {
                ZRL_FUZZ_CHECK(M.untouched(at), "M: (%d, %d) between the columns written", i, j);
                continue;
            }
            ZRL_FUZZ_CHECK(!M.untouched(at), "M(%d, %d) not written", i, j);
            // The matrix is stored column by column, so (j, i) lies at j + i * ld. Both triangles
            // must be written with identical bits; agreement within rounding is not enough.
            const double mirrored = M.values[j + static_cast<std::size_t>(i) * ld];
            ZRL_FUZZ_CHECK(same_bits(M.values[at], mirrored), "M(%d, %d) is not M(%d, %d)", i, j, j,
                           i);
            const Link& L = robot.link(i);
            if (is_locked(L) && finite_frames) {
                // A locked joint is decoupled from the others: its row holds only the motor
                // inertia seen through the gear, G * G * Jm, on the diagonal. With G = 10 and Jm =
                // 0.02 that is 2. The symmetry check above extends this to its column.
                const double expected = i == j ? (L.G * L.G) * L.Jm : 0.0;
                ZRL_FUZZ_CHECK(same_value(M.values[at], expected),
                               "locked joint %d: M(%d, %d) = %.17g", i, i, j, M.values[at]);
            }
        }
    }
}

// The value 0x5a is none of the fills WorkArea picks from, so a repeated call starts from contents
// the first call was not given. A result that depended on old scratch data could then differ.
void scramble_work(WorkArea& work) {
    std::memset(work.get(), 0x5a, work.size);
}

void check_gravity_torque(OwnedRobot& robot, FuzzInput& in, WorkArea& work) {
    const std::int32_t n = robot.get()->n_links;
    // The routine runs twice on the same frames, first with the chosen stride, then with stride 1
    // after the link state and the work area have been overwritten. Equal bits show that the
    // torque depends on none of the three.
    Strided tau(n, in.in_range<std::int32_t>(-4, 8));
    auto call = [&](Strided& out, std::uint64_t tag) {
        return strided_call(out, n, tag, "vandra_gravity_torque", [&](double* base) {
            vandra_gravity_torque(robot.get(), base, out.step, work.get());
        });
    };
    const std::vector<double> first = call(tau, 0);
    ZRL_FUZZ_CHECK(all_written(first, 0, tau), "vandra_gravity_torque left a joint unwritten");
    scramble_state(in, robot, n);
    scramble_work(work);
    Strided unit(n, 1);
    const std::vector<double> again = call(unit, 100);
    // With stride 0 all joints write to one entry, so the first run keeps a single value for n
    // joints and cannot be compared with the second.
    if (tau.step != 0) {
        ZRL_FUZZ_CHECK(same_bits(first.data(), again.data(), n),
                       "vandra_gravity_torque depends on stride, state or work area");
    }
}

void check_velocity_product(OwnedRobot& robot, FuzzInput& in, WorkArea& work, bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    // The velocities and the torques share one stride, as the routine takes a single stride
    // argument for both.
    const std::int32_t stride = in.in_range<std::int32_t>(-4, 8);
    Strided qd = strided_values(in, n, stride, moderate);
    Strided tau(n, stride);
    const std::vector<Link> before = records_of(robot);
    const std::vector<double> first =
        strided_call(tau, n, 0, "vandra_velocity_product", [&](double* base) {
            vandra_velocity_product(robot.get(), base, qd.base(), stride, work.get());
        });
    ZRL_FUZZ_CHECK(records_kept(robot, before), "vandra_velocity_product changed the robot");
    ZRL_FUZZ_CHECK(all_written(first, 0, tau), "vandra_velocity_product left a joint unwritten");
    // With stride 0 the velocities are read from one entry and the torques all land in one entry,
    // so there is no separate result per joint to compare.
    if (stride == 0) {
        return;
    }
    Strided qd1 = unit_stride_copy(qd, n);
    Strided tau1(n, 1);
    scramble_work(work);
    const std::vector<double> unit =
        strided_call(tau1, n, 100, "vandra_velocity_product", [&](double* base) {
            vandra_velocity_product(robot.get(), base, qd1.base(), 1, work.get());
        });
    ZRL_FUZZ_CHECK(same_bits(first.data(), unit.data(), n),
                   "vandra_velocity_product depends on stride or work area");
}

// The viscous part scales with G squared and the Coulomb part with |G|. Tc[0] applies to positive
// and Tc[1] to negative velocity; at zero neither does. With G = -2, Bm = 0.5, Tc = {0.3, -0.4}
// and qd = 3 the result is 3 * 2 + 0.3 * 2 = 6.6. Regrouping the terms could change the last bits
// of this expected value.
double documented_friction(const Link& L, double qd) {
    const double G = L.G;
    const double c_pos = qd > 0.0 ? L.Tc[0] : 0.0;
    const double c_neg = qd < 0.0 ? L.Tc[1] : 0.0;
    return qd * ((G * G) * L.Bm) + (c_neg + c_pos) * std::fabs(G);
}

void check_friction_torque(OwnedRobot& robot, FuzzInput& in, bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    const std::int32_t stride = in.in_range<std::int32_t>(-4, 8);
    Strided qd = strided_values(in, n, stride, moderate);
    Strided tau(n, stride);
    const std::vector<Link> before = records_of(robot);
    // Friction needs neither frames nor a work area, so one run suffices: each joint is compared
    // with the formula directly instead of with a second run.
    const std::vector<double> got = strided_call(
        tau, n, 0, "vandra_friction_torque",
        [&](double* base) { vandra_friction_torque(robot.get(), base, qd.base(), stride); });
    ZRL_FUZZ_CHECK(records_kept(robot, before), "vandra_friction_torque changed the robot");
    if (stride == 0) {
        return;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const double expected = documented_friction(robot.link(i), qd.at(i));
        ZRL_FUZZ_CHECK(same_result(got[i], expected), "friction of joint %d: %.17g, not %.17g", i,
                       got[i], expected);
    }
}

}  // namespace

void check_joint_space(FuzzInput& in) {
    const bool moderate = in.flag();
    // At least one link is required, because the block sizes below use n - 1. The four checks
    // share the robot and the work area, so each later one also runs on whatever state and scratch
    // data the earlier ones left behind.
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 1);
    WorkArea work(in, robot->get()->n_links);
    ZRL_FUZZ_CHECK(vandra_workspace_size(-in.in_range<std::int32_t>(0, 3)) == 0,
                   "a work area for no links");
    check_mass_matrix(*robot, in);
    check_gravity_torque(*robot, in, work);
    check_velocity_product(*robot, in, work, moderate);
    check_friction_torque(*robot, in, moderate);
}

// ---- Forward dynamics, per sample

namespace {

// Links whose inertias are those of bodies (mass and inertia tensor positive semidefinite, motor
// inertia not negative): their mass matrix is positive semidefinite, so that an LDL^T
// factorisation that succeeds is backward stable.
void make_physical(OwnedRobot& robot) {
    // Absolute values make the mass and the motor inertia non-negative. The inertia tensor is
    // reduced to its diagonal, entries 0, 4 and 8, also made non-negative, which is enough for it
    // to be positive semidefinite. G needs no change because it enters the motor inertia squared.
    for (std::int32_t i = 0; i < robot.get()->n_links; ++i) {
        Link& L = robot.link(i);
        L.m = std::fabs(L.m);
        L.Jm = std::fabs(L.Jm);
        const double diagonal[3] = {std::fabs(L.I[0]), std::fabs(L.I[4]), std::fabs(L.I[8])};
        for (int e = 0; e < 9; ++e) {
            L.I[e] = e % 4 == 0 ? diagonal[e / 4] : 0.0;
        }
    }
}

// A NaN or infinity among the values makes the sum non-finite. Callers use this: a non-finite
// bound tells them that no meaningful tolerance exists.
double abs_sum(const double* values, int count) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        sum += std::fabs(values[k]);
    }
    return sum;
}

// A bound on the magnitude of every force and moment newton_euler forms for these joint data
// (unit stride), so that its rounding and that of the factorisation stay far below it.
double force_bound(OwnedRobot& robot, const double* qd, const double* qdd, const double* fext) {
    const Robot& r = *robot.get();
    // The sums run over the whole chain, so each one exceeds the contribution of any single link.
    // Length starts at 1 so that it never shrinks a force when multiplied with it, and the squared
    // sum of speeds covers centrifugal and Coriolis terms.
    double length = 1.0, mass = 0.0, inertia = 0.0, drives = 0.0, speed = 0.0, accel = 0.0;
    for (std::int32_t i = 0; i < r.n_links; ++i) {
        const Link& L = robot.link(i);
        length += abs_sum(&L.disp.x, 3) + abs_sum(&L.r->x, 3);
        mass += std::fabs(L.m);
        inertia += abs_sum(L.I, 9);
        speed += std::fabs(qd[i]);
        accel += std::fabs(qdd[i]);
        drives += (L.G * L.G) * (std::fabs(L.Jm * qdd[i]) + std::fabs(L.Bm * qd[i])) +
                  std::fabs(L.G) * (std::fabs(L.Tc[0]) + std::fabs(L.Tc[1]));
    }
    const double rates = accel + speed * speed;
    // The first three entries of fext count as force, the last three as moment. For one link at
    // rest with m = 2, |disp| = 1, r = 0, no inertia and gravity 9.81, length is 2, force 19.62
    // and moment 39.24, so the bound is 58.86.
    const double force =
        mass * (rates * length + abs_sum(&r.gravity->x, 3)) + (fext ? abs_sum(fext, 3) : 0.0);
    const double moment = length * force + inertia * rates + (fext ? abs_sum(fext + 3, 3) : 0.0);
    return moment + force + drives;
}

// The accelerations fed back into newton_euler give the torques again, within rounding.
void check_inverse_of_newton_euler(OwnedRobot& robot, Strided& q, Strided& qd1, Strided& tau1,
                                   const std::vector<double>& qdd, const double* fext) {
    // The frames are set from q again before the inverse dynamics run. All joint arrays must have
    // stride 1 here, because newton_euler is called with stride 1 and the sums in the bound read
    // the arrays as contiguous.
    const std::int32_t n = robot.get()->n_links;
    vandra_set_frames(robot.get(), q.base(), q.step, nullptr);
    std::vector<double> back(n);
    newton_euler(robot.get(), back.data(), qd1.base(), qdd.data(), fext, 1);
    const double bound = force_bound(robot, qd1.base(), qdd.data(), fext) + abs_sum(tau1.base(), n);
    // Overflow in the bound or in the torques leaves nothing to measure against, so such inputs
    // are passed over.
    if (!std::isfinite(bound) || !all_finite(back.data(), n)) {
        return;
    }
    // The tolerance grows with the size of the forces involved, not with the torque of the single
    // joint, since a small torque can be the difference of large terms. A bound of 1000 allows a
    // deviation of 1e-7.
    const double tolerance = 1e-10 * bound;  // rounding stays near n * 2^-52 of it
    for (std::int32_t i = 0; i < n; ++i) {
        ZRL_FUZZ_CHECK(std::fabs(back[i] - tau1.at(i)) <= tolerance,
                       "joint %d: newton_euler of the accelerations gives %.17g, not %.17g "
                       "(tolerance %.3g)",
                       i, back[i], tau1.at(i), tolerance);
    }
}

}  // namespace

void check_forward_dynamics(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 1);
    // Only moderate values are made physical, because the inverse check at the end needs both a
    // mass matrix that is positive semidefinite and numbers that do not overflow.
    const bool physical = moderate && in.flag();
    if (physical) {
        make_physical(*robot);
    }
    const std::int32_t n = robot->get()->n_links;
    Strided q = strided_values(in, n, 1, moderate);
    // The forward dynamics take no joint positions; they read the frames stored in the links. The
    // frames must therefore be set from q before the call.
    vandra_set_frames(robot->get(), q.base(), 1, nullptr);
    const std::int32_t stride = in.in_range<std::int32_t>(-4, 8);
    Strided qd = strided_values(in, n, stride, moderate);
    Strided tau = strided_values(in, n, stride, moderate);
    std::unique_ptr<double[]> fext;
    if (in.flag()) {
        fext = heap_values(in, 6, moderate);
    }
    WorkArea work(in, n);

    // The status starts at -1, which lies outside the accepted range 0 to n, so a status that was
    // never assigned would fail the check.
    std::int32_t status = -1;
    Strided qdd(n, stride);
    const std::vector<double> first =
        strided_call(qdd, n, 0, "vandra_forward_dynamics", [&](double* base) {
            status = vandra_forward_dynamics(robot->get(), base, qd.base(), tau.base(), fext.get(),
                                             stride, work.get());
        });
    ZRL_FUZZ_CHECK(status >= 0 && status <= n, "vandra_forward_dynamics returned %d", status);
    // A positive status names the joint, counted from 1, at which the factorisation failed. In
    // that case no acceleration may be written, so every entry must still hold its marker, not
    // just the gaps that strided_call looks at. The markers start at 0 because that is the tag
    // passed above.
    if (status != 0) {
        for (std::size_t k = 0; k < qdd.size; ++k) {
            ZRL_FUZZ_CHECK(same_bits(qdd.block[k], marker(k)), "singular joint %d: qdd written",
                           status);
        }
        return;
    }
    ZRL_FUZZ_CHECK(all_written(first, 0, qdd), "vandra_forward_dynamics left a joint unwritten");
    if (stride == 0) {
        return;
    }
    // The same from unit strides, other state and another work area.
    Strided qd1 = unit_stride_copy(qd, n);
    Strided tau1 = unit_stride_copy(tau, n);
    Strided qdd1(n, 1);
    scramble_state(in, *robot, n);
    scramble_work(work);
    const std::vector<double> unit =
        strided_call(qdd1, n, 100, "vandra_forward_dynamics", [&](double* base) {
            status = vandra_forward_dynamics(robot->get(), base, qd1.base(), tau1.base(),
                                             fext.get(), 1, work.get());
        });
    ZRL_FUZZ_CHECK(status == 0 && same_bits(first.data(), unit.data(), n),
                   "vandra_forward_dynamics depends on stride, state or work area");
    // Only for physical robots is a successful factorisation known to be accurate. For other
    // inertias the accelerations may be far off in spite of status 0, so comparing torques would
    // prove nothing.
    if (physical) {
        check_inverse_of_newton_euler(*robot, q, qd1, tau1, unit, fext.get());
    }
}

// ---- Kinematics, per sample

namespace {

// The poses are 4 x 4 matrices stored by columns, so the last row sits at entries 3, 7, 11 and 15.
// The comparison is exact: these elements must be constants, not results of rounding arithmetic.
bool is_bottom_row(const double* T) {
    return T[3] == 0.0 && T[7] == 0.0 && T[11] == 0.0 && T[15] == 1.0;
}

// The axis of joint k and a point on it: z and the origin of link frame k - 1 (standard; the
// base frame for k = 0) or of link frame k (modified), from the link poses.
void joint_axis(const double* poses, std::int32_t k, bool modified, Vect& z, Vect& origin) {
    // In the column-major pose, entries 8 to 10 are the z axis and 12 to 14 the origin. For k = 2
    // the standard convention reads pose 1, starting at entry 16, and the modified one pose 2,
    // starting at entry 32.
    const std::int32_t frame = modified ? k : k - 1;
    if (frame < 0) {
        z = Vect{0.0, 0.0, 1.0};
        origin = Vect{0.0, 0.0, 0.0};
        return;
    }
    const double* T = poses + 16 * frame;
    z = Vect{T[8], T[9], T[10]};
    origin = Vect{T[12], T[13], T[14]};
}

// A NaN in either vector makes the comparison false, so a NaN result is reported as a mismatch and
// does not slip through.
bool near(const Vect& a, const Vect& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// Columns in the base frame: the axes as the link poses give them, to the bit; the linear part
// of a revolute joint z x (p - o) within rounding for moderate values.
void check_base_jacobian(OwnedRobot& robot, const double* J, std::int32_t ld, const double* poses,
                         bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    // Any dh_type other than 1 is treated as the standard convention. The tip is the origin of the
    // last link's pose, so the robot must have at least one link; the caller returns before this
    // for n = 0.
    const bool modified = robot.get()->dh_type == 1;
    const double* tip = poses + 16 * (n - 1) + 12;
    // The tolerance follows the total magnitude of the poses, since the lever arm is a difference
    // of two positions and loses digits when both are large.
    const double tolerance = 1e-9 * (1.0 + abs_sum(poses, 16 * n));
    for (std::int32_t k = 0; k < n; ++k) {
        const double* c = J + static_cast<std::ptrdiff_t>(k) * ld;
        const Vect linear{c[0], c[1], c[2]};
        const Vect angular{c[3], c[4], c[5]};
        Vect z, o;
        joint_axis(poses, k, modified, z, o);
        const Link& L = robot.link(k);
        if (is_locked(L)) {
            ZRL_FUZZ_CHECK(is_zero_vect(linear) && is_zero_vect(angular),
                           "locked joint %d has a Jacobian column", k);
        } else if (L.joint_type == 1) {
            ZRL_FUZZ_CHECK(same_vect_result(linear, z) && is_zero_vect(angular),
                           "prismatic joint %d: column is not (z, 0)", k);
        } else {
            ZRL_FUZZ_CHECK(same_vect_result(angular, z), "revolute joint %d: angular part", k);
            // The arm runs from the joint's origin to the tip. With z = (0, 0, 1) and arm (2, 1,
            // 0) the expected linear part is (-1, 2, 0). Unlike the axis this is only compared
            // within the tolerance, as the library may reach it by another order of operations.
            const Vect arm{tip[0] - o.x, tip[1] - o.y, tip[2] - o.z};
            Vect expected;
            vect_cross(&expected, &z, &arm);
            ZRL_FUZZ_CHECK(!moderate || near(linear, expected, tolerance),
                           "revolute joint %d: linear part is not z x (p - o)", k);
        }
    }
}

// In the tool frame each half of a column is R' times the base frame's.
void check_tool_jacobian(std::int32_t n, const double* tool, const double* base,
                         const double* pose) {
    // Infinities or NaN in the pose or in the base-frame columns would make the rotated values
    // meaningless, so the comparison is skipped for them.
    if (!all_finite(pose, 16) || !all_finite(base, 6 * static_cast<std::size_t>(n))) {
        return;
    }
    // The rotation is taken from the upper left 3 x 3 part of the pose, still by columns, which is
    // why entries 3 and 7 are left out.
    const double R[9] = {pose[0], pose[1], pose[2], pose[4], pose[5],
                         pose[6], pose[8], pose[9], pose[10]};
    const double tolerance = 1e-9 * (1.0 + abs_sum(base, 6 * n));
    // Each column of 6 is handled as two vectors of 3, the linear half at even k and the angular
    // half at odd k. Half-column 5 is the angular part of joint 2, entries 15 to 17. This needs
    // columns packed 6 apart.
    for (std::int32_t k = 0; k < 2 * n; ++k) {
        const Vect in_base{base[3 * k], base[3 * k + 1], base[3 * k + 2]};
        Vect rotated;
        rot_trans_vect_mult(&rotated, R, &in_base);
        const Vect got{tool[3 * k], tool[3 * k + 1], tool[3 * k + 2]};
        ZRL_FUZZ_CHECK(near(got, rotated, tolerance), "tool-frame Jacobian, half-column %d", k);
    }
}

void check_poses(OwnedRobot& robot, Marked& tool, Marked& poses) {
    const std::int32_t n = robot.get()->n_links;
    for (std::size_t k = 0; k < 16; ++k) {
        ZRL_FUZZ_CHECK(!tool.untouched(k), "tool pose element %zu not written", k);
    }
    ZRL_FUZZ_CHECK(is_bottom_row(tool.data()), "tool pose: last row not 0 0 0 1");
    // Without links the tool frame coincides with the base frame, so the pose must be exactly the
    // identity, and the routine for the link poses must write nothing at all.
    if (n == 0) {
        static const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (int k = 0; k < 16; ++k) {
            ZRL_FUZZ_CHECK(tool.values[k] == kIdentity[k], "no links: tool pose not the identity");
        }
        ZRL_FUZZ_CHECK(poses.untouched(0), "no links: a link pose written");
        return;
    }
    for (std::size_t k = 0; k < poses.count; ++k) {
        ZRL_FUZZ_CHECK(!poses.untouched(k), "link pose element %zu not written", k);
    }
    for (std::int32_t k = 0; k < n; ++k) {
        ZRL_FUZZ_CHECK(is_bottom_row(poses.data() + 16 * k), "link pose %d: last row", k);
    }
    const double* last = poses.data() + 16 * (n - 1);
    for (int k = 0; k < 16; ++k) {
        ZRL_FUZZ_CHECK(same_result(tool.values[k], last[k]), "tool pose is not the last link's");
    }
}

Marked jacobian_in(OwnedRobot& robot, std::int32_t ld, std::int32_t frame, std::uint64_t tag) {
    const std::int32_t n = robot.get()->n_links;
    // The block ends with the sixth row of the last column, without padding behind it. For n = 3
    // and ld = 8 that is 2 * 8 + 6 = 22 doubles.
    Marked J(n > 0 ? static_cast<std::size_t>(n - 1) * ld + 6 : 0, tag);
    watch_allocations(-1);
    vandra_jacobian(robot.get(), J.data(), ld, frame);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_jacobian allocated memory");
    // An entry must be written exactly when its row k % ld is below 6. With ld = 8, entry 13 is
    // row 5 of column 1 and must be written, while entry 14 is row 6 and must keep its marker.
    for (std::size_t k = 0; k < J.count; ++k) {
        ZRL_FUZZ_CHECK(J.untouched(k) == (static_cast<std::int32_t>(k % ld) >= 6),
                       "Jacobian entry %zu (ld %d) written wrongly", k, ld);
    }
    return J;
}

// The columns of ld-spaced storage packed 6 apart.
std::vector<double> packed_columns(const Marked& J, std::int32_t n, std::int32_t ld) {
    // Removing the padding lets a Jacobian taken with any ld be compared with one stored 6 apart.
    // With ld = 8, column 1 moves from entries 8 to 13 to entries 6 to 11.
    std::vector<double> packed;
    for (std::int32_t k = 0; k < n; ++k) {
        packed.insert(packed.end(), J.values.get() + k * ld, J.values.get() + k * ld + 6);
    }
    return packed;
}

}  // namespace

void check_kinematics(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    const std::vector<Link> before = records_of(*robot);
    Marked tool(16, 0);
    Marked poses(16 * static_cast<std::size_t>(n), 100);
    watch_allocations(-1);
    vandra_tool_pose(robot->get(), tool.data());
    vandra_link_poses(robot->get(), poses.data());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "the poses allocated memory");
    check_poses(*robot, tool, poses);
    if (n == 0) {
        return;
    }
    const std::int32_t ld = 6 + in.in_range<std::int32_t>(0, 3);
    // Half the time the frame argument is an arbitrary integer. Each value other than
    // VANDRA_IN_TOOL_FRAME has to behave like the base frame, and the comparison at the end holds
    // the library to that bit by bit.
    const std::int32_t other = in.flag() ? in.int32() : VANDRA_IN_TOOL_FRAME;
    const Marked base = jacobian_in(*robot, ld, VANDRA_IN_BASE_FRAME, 1000);
    const Marked in_other = jacobian_in(*robot, 6, other, 2000);
    // The snapshot was taken before the poses were computed, so this one comparison covers both
    // pose routines and both Jacobians.
    ZRL_FUZZ_CHECK(records_kept(*robot, before), "the kinematics changed the robot");
    const std::vector<double> packed = packed_columns(base, n, ld);
    check_base_jacobian(*robot, base.values.get(), ld, poses.data(), moderate);
    if (other != VANDRA_IN_TOOL_FRAME) {
        ZRL_FUZZ_CHECK(same_bits(packed.data(), in_other.values.get(), 6 * n),
                       "frame %d is not the base frame", other);
    } else if (moderate) {
        check_tool_jacobian(n, in_other.values.get(), packed.data(), tool.data());
    }
}

// ---- Many samples

namespace {

// The joint data of a batch: column-major samples x n matrices.
struct Samples {
    // Sample j of joint k is at j + k * count, so a per-sample routine reaches sample j by
    // starting at entry j with stride count. The external wrench fext has 6 doubles, or is null,
    // and is shared by all samples.
    std::int32_t count;
    std::unique_ptr<double[]> q, qd, third;  // third: qdd (newton_euler) or tau (forward dynamics)
    std::unique_ptr<double[]> fext;
    std::int32_t frame;
};

// How a per-sample reference sets the frames of a sample.
enum class Frames { kSetFrames, kRotMat, kNone };

// A batch routine beside the per-sample routine it must equal, sample by sample, to the bit.
struct BatchedTerm {
    const char* name;
    std::size_t (*doubles_per_sample)(std::int32_t n);
    bool rows;  // samples x n, joint k of sample j at [j + k * samples]; else a block per sample
    Frames frames;
    // The batch returns 0, or the number of the first failed sample counted from 1, and then
    // stores the failing joint through the last argument. The per-sample routine returns that
    // joint number itself, or 0 on success.
    std::int32_t (*batch)(Robot*, const Samples&, double* out, void* work, std::int32_t* joint);
    std::int32_t (*sample)(Robot*, const Samples&, std::int32_t j, double* out, void* work);
};

std::size_t one_row(std::int32_t n) {
    return static_cast<std::size_t>(n);
}

std::ptrdiff_t block_at(const Robot* r, std::int32_t j, std::size_t per_link) {
    // Start of sample j's block when each link owns per_link doubles. With 3 links and 16 doubles
    // per link, sample 2 starts at entry 96. For the mass matrix per_link is n, giving j * n * n.
    return static_cast<std::ptrdiff_t>(j) * r->n_links * per_link;
}

const BatchedTerm kBatchedTerms[] = {
    {"mass matrix", [](std::int32_t n) { return static_cast<std::size_t>(n) * n; }, false,
     Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_mass_matrix_batch(r, s.q.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples&, std::int32_t j, double* out, void*) {
         vandra_mass_matrix(r, out + block_at(r, j, r->n_links), r->n_links);
         return 0;
     }},
    {"gravity torque", one_row, true, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_gravity_torque_batch(r, s.q.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         vandra_gravity_torque(r, out + j, s.count, work);
         return 0;
     }},
    {"velocity product", one_row, true, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_velocity_product_batch(r, s.q.get(), s.qd.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         vandra_velocity_product(r, out + j, s.qd.get() + j, s.count, work);
         return 0;
     }},
    {"friction torque", one_row, true, Frames::kNone,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_friction_torque_batch(r, s.qd.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void*) {
         vandra_friction_torque(r, out + j, s.qd.get() + j, s.count);
         return 0;
     }},
    {"forward dynamics", one_row, true, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void* work, std::int32_t* joint) {
         return vandra_forward_dynamics_batch(r, s.q.get(), s.qd.get(), s.third.get(), s.fext.get(),
                                              s.count, out, work, joint);
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         return vandra_forward_dynamics(r, out + j, s.qd.get() + j, s.third.get() + j, s.fext.get(),
                                        s.count, work);
     }},
    {"tool pose", [](std::int32_t) { return std::size_t{16}; }, false, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_tool_pose_batch(r, s.q.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples&, std::int32_t j, double* out, void*) {
         vandra_tool_pose(r, out + 16 * static_cast<std::ptrdiff_t>(j));
         return 0;
     }},
    {"link poses", [](std::int32_t n) { return std::size_t{16} * n; }, false, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_link_poses_batch(r, s.q.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples&, std::int32_t j, double* out, void*) {
         vandra_link_poses(r, out + block_at(r, j, 16));
         return 0;
     }},
    {"Jacobian", [](std::int32_t n) { return std::size_t{6} * n; }, false, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         vandra_jacobian_batch(r, s.q.get(), s.count, s.frame, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void*) {
         vandra_jacobian(r, out + block_at(r, j, 6), 6, s.frame);
         return 0;
     }},
    {"newton_euler", one_row, true, Frames::kRotMat,
     [](Robot* r, const Samples& s, double* out, void*, std::int32_t*) {
         newton_euler_batch(r, s.q.get(), s.qd.get(), s.third.get(), s.fext.get(), s.count, out);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void*) {
         newton_euler(r, out + j, s.qd.get() + j, s.third.get() + j, s.fext.get(), s.count);
         return 0;
     }},
    // Both derivatives of the inverse dynamics, d tau / d qd after all samples' d tau / d q.
    {"inverse dynamics derivatives", [](std::int32_t n) { return std::size_t{2} * n * n; }, false,
     Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void* work, std::int32_t*) {
         const std::ptrdiff_t second = s.count > 0 ? block_at(r, s.count, r->n_links) : 0;
         vandra_id_derivatives_batch(r, s.q.get(), s.qd.get(), s.third.get(), s.count, out,
                                     out + second, work);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         const std::ptrdiff_t second = block_at(r, s.count, r->n_links);
         double* dq = out + block_at(r, j, r->n_links);
         vandra_id_derivatives(r, s.qd.get() + j, s.third.get() + j, s.count, dq, dq + second,
                               r->n_links, work);
         return 0;
     }},
    // The forward dynamics' position derivative alone, and M^-1 alone: the other outputs absent.
    {"forward dynamics derivative", [](std::int32_t n) { return static_cast<std::size_t>(n) * n; },
     false, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void* work, std::int32_t* joint) {
         return vandra_fd_derivatives_batch(r, s.q.get(), s.qd.get(), s.third.get(), s.count, out,
                                            nullptr, nullptr, work, joint);
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         return vandra_fd_derivatives(r, s.qd.get() + j, s.third.get() + j, s.count,
                                      out + block_at(r, j, r->n_links), nullptr, nullptr,
                                      r->n_links, work);
     }},
    {"inverse mass matrix", [](std::int32_t n) { return static_cast<std::size_t>(n) * n; }, false,
     Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void* work, std::int32_t* joint) {
         return vandra_fd_derivatives_batch(r, s.q.get(), s.qd.get(), s.third.get(), s.count,
                                            nullptr, nullptr, out, work, joint);
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         return vandra_fd_derivatives(r, s.qd.get() + j, s.third.get() + j, s.count, nullptr,
                                      nullptr, out + block_at(r, j, r->n_links), r->n_links, work);
     }},
    // (S n) x 14 n: sample j's rows at j n, columns S n apart.
    {"regressor",
     [](std::int32_t n) { return static_cast<std::size_t>(VANDRA_PARAMETERS_PER_LINK) * n * n; },
     false, Frames::kSetFrames,
     [](Robot* r, const Samples& s, double* out, void* work, std::int32_t*) {
         vandra_regressor_batch(r, s.q.get(), s.qd.get(), s.third.get(), s.count, out, work);
         return 0;
     },
     [](Robot* r, const Samples& s, std::int32_t j, double* out, void* work) {
         vandra_regressor(r, s.qd.get() + j, s.third.get() + j, s.count, out + block_at(r, j, 1),
                          s.count * r->n_links, work);
         return 0;
     }},
};

// The frames newton_euler_batch documents: a revolute link's from its angle, any other link's
// as a prismatic one's.
void set_frames_for_newton_euler(Robot* robot, const double* q, std::int32_t stride) {
    // Unlike set_frames_by_rot_mat this leaves no link out: a locked link's coordinate is added to
    // its distance too. The pointer q already points at the wanted sample, and stride is the
    // number of samples.
    for (std::int32_t k = 0; k < robot->n_links; ++k) {
        Link& L = robot->links[k];
        const double coordinate = q[static_cast<std::ptrdiff_t>(k) * stride];
        if (L.joint_type == 0) {
            rot_mat(&L, L.q_offset + coordinate, L.d, robot->dh_type);
        } else {
            rot_mat(&L, L.theta, coordinate + L.q_offset, robot->dh_type);
        }
    }
}

void set_sample_frames(const BatchedTerm& term, Robot* robot, const Samples& s, std::int32_t j,
                       const double* constants) {
    // The constants matter only for vandra_set_frames and may be null. Both ways must give the
    // same frames, so the reference results may not depend on which was chosen.
    switch (term.frames) {
        case Frames::kSetFrames:
            vandra_set_frames(robot, s.q.get() + j, s.count, constants);
            break;
        case Frames::kRotMat:
            set_frames_for_newton_euler(robot, s.q.get() + j, s.count);
            break;
        case Frames::kNone:
            break;
    }
}

// The per-sample routine over the samples up to the first that fails: that sample, or -1, and
// the status it gave.
struct Reference {
    std::int32_t failed_sample = -1;
    std::int32_t status = 0;
};

Reference per_sample(const BatchedTerm& term, OwnedRobot& robot, const Samples& s, Marked& out,
                     void* work, const double* constants) {
    Reference ref;
    // The frames are set anew for each sample, because the robot still holds those of the sample
    // before. The loop stops at the first failure, so results of later samples keep their markers
    // and must not be compared.
    for (std::int32_t j = 0; j < s.count; ++j) {
        set_sample_frames(term, robot.get(), s, j, constants);
        const std::int32_t status = term.sample(robot.get(), s, j, out.data(), work);
        if (status != 0) {
            ref.failed_sample = j;
            ref.status = status;
            break;
        }
    }
    return ref;
}

// The indices of the results of samples 0 .. samples-1.
std::vector<std::size_t> indices_of_samples(const BatchedTerm& term, std::int32_t n,
                                            std::int32_t count, std::int32_t samples) {
    std::vector<std::size_t> indices;
    // In row layout the samples wanted are the first entries of each column. With n = 2, count = 4
    // and samples = 3 the indices are 0, 1, 2, 4, 5, 6. In block layout they simply form the start
    // of the array.
    if (term.rows) {
        for (std::int32_t k = 0; k < n; ++k) {
            for (std::int32_t j = 0; j < samples; ++j) {
                indices.push_back(static_cast<std::size_t>(k) * count + j);
            }
        }
    } else {
        for (std::size_t k = 0; k < term.doubles_per_sample(n) * samples; ++k) {
            indices.push_back(k);
        }
    }
    return indices;
}

// With no samples or no links nothing is read (null data) nor written.
void check_empty_batch(const BatchedTerm& term, OwnedRobot& robot, std::int32_t samples) {
    // Every data pointer is null, so reading any of them would fault. The count may be zero or
    // negative, or positive when the robot has no links.
    Samples none{samples, nullptr, nullptr, nullptr, nullptr, VANDRA_IN_BASE_FRAME};
    const std::vector<Link> before = records_of(robot);
    // The value -7 is no joint number, so finding it intact shows that a batch with nothing to do
    // does not report a joint.
    std::int32_t joint = -7;
    watch_allocations(-1);
    const std::int32_t status = term.batch(robot.get(), none, nullptr, nullptr, &joint);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "%s batch allocated memory", term.name);
    ZRL_FUZZ_CHECK(status == 0 && joint == -7, "%s batch of nothing reported %d", term.name,
                   status);
    ZRL_FUZZ_CHECK(records_kept(robot, before), "%s batch of nothing changed the robot", term.name);
}

Samples fuzzed_samples(FuzzInput& in, std::int32_t count, std::int32_t n, bool moderate) {
    const std::size_t size = static_cast<std::size_t>(count) * n;
    // A braced initialiser is evaluated from left to right, so q, qd and third are read from the
    // input in that order. Plain constructor arguments would leave the order to the compiler and
    // could change what a stored input means.
    Samples s{count,
              heap_values(in, size, moderate),
              heap_values(in, size, moderate),
              heap_values(in, size, moderate),
              nullptr,
              0};
    if (in.flag()) {
        s.fext = heap_values(in, 6, moderate);
    }
    s.frame = in.flag() ? in.in_range(0, 1) : in.int32();
    return s;
}

void compare_batch(const BatchedTerm& term, const Reference& ref, std::int32_t status,
                   std::int32_t joint, Marked& expected, Marked& got, std::int32_t n,
                   std::int32_t count) {
    ZRL_FUZZ_CHECK(status == ref.failed_sample + 1, "%s batch: status %d, per sample %d", term.name,
                   status, ref.failed_sample + 1);
    if (status != 0) {
        ZRL_FUZZ_CHECK(joint == ref.status, "%s batch: joint %d, per sample %d", term.name, joint,
                       ref.status);
        for (std::int32_t k = 0; term.rows && k < n; ++k) {
            ZRL_FUZZ_CHECK(
                expected.untouched(static_cast<std::size_t>(k) * count + ref.failed_sample),
                "the failed sample's accelerations were written");
        }
    }
    const std::int32_t evaluated = status != 0 ? ref.failed_sample : count;
    for (std::size_t k : indices_of_samples(term, n, count, evaluated)) {
        ZRL_FUZZ_CHECK(!got.untouched(k), "%s batch: result %zu not written", term.name, k);
        ZRL_FUZZ_CHECK(same_result(got.values[k], expected.values[k]),
                       "%s batch: result %zu is %a, per sample %a", term.name, k, got.values[k],
                       expected.values[k]);
    }
}

}  // namespace

void check_batches(FuzzInput& in) {
    const BatchedTerm& term = in.pick(kBatchedTerms);
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 0);
    const std::int32_t n = robot->get()->n_links;
    const std::int32_t count = in.in_range<std::int32_t>(-2, kMaxSamples);
    if (count <= 0 || n == 0) {
        check_empty_batch(term, *robot, count);
        return;
    }
    const Samples s = fuzzed_samples(in, count, n, moderate);
    // Precomputed constants are handed only to the reference run, and only for some inputs, so the
    // batch is compared with both ways of setting the frames.
    std::unique_ptr<double[]> constants;
    if (in.flag()) {
        constants.reset(new double[static_cast<std::size_t>(VANDRA_FRAME_CONSTANTS_PER_LINK) * n]);
        vandra_frame_constants(robot->get(), constants.get());
    }
    // The two runs get separate work areas, each with its own fill, so the batch cannot profit
    // from scratch data the reference left behind.
    WorkArea reference_work(in, n);
    WorkArea batch_work(in, n);
    const std::size_t size = term.doubles_per_sample(n) * count;
    Marked expected(size, 0);
    // The markers of the two blocks start 2^20 apart. The largest result is 40 * 40 * 9 = 14400
    // doubles, so the ranges never overlap and an entry left unwritten in one block does not hold
    // the marker of the same entry in the other.
    Marked got(size, 1u << 20);

    // The reference works on its own copy, because setting frames and running the per-sample
    // routines may change link records, and the batch must start from the robot as it was
    // generated.
    OwnedRobot reference(*robot->get());
    const Reference ref =
        per_sample(term, reference, s, expected, reference_work.get(), constants.get());
    const std::vector<Link> before = records_of(*robot);
    std::int32_t joint = -7;
    watch_allocations(-1);
    const std::int32_t status = term.batch(robot->get(), s, got.data(), batch_work.get(), &joint);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "%s batch allocated memory", term.name);
    // A routine that needs no frames must leave the records entirely unchanged. The others may
    // overwrite the frame and state fields while they go through the samples, but not the fields
    // before them.
    if (term.frames == Frames::kNone) {
        ZRL_FUZZ_CHECK(records_kept(*robot, before), "%s batch changed the robot", term.name);
    } else {
        ZRL_FUZZ_CHECK(descriptions_kept(*robot, before), "%s batch changed a link's description",
                       term.name);
    }
    compare_batch(term, ref, status, joint, expected, got, n, count);
}

// ---- Derivatives, regressor and parameters, per sample

namespace {

// A routine that writes an n x m matrix at leading dimension ld: its columns packed, after
// checking that it allocated nothing, wrote every element and nothing between the columns.
template <class Call>
std::vector<double> matrix_call(std::int32_t n, std::int32_t m, std::int32_t ld, std::uint64_t tag,
                                const char* name, Call call) {
    Marked out(m > 0 ? static_cast<std::size_t>(m - 1) * ld + n : 0, tag);
    watch_allocations(-1);
    call(out.data());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "%s allocated memory", name);
    std::vector<double> packed;
    for (std::size_t k = 0; k < out.count; ++k) {
        const bool element = static_cast<std::int32_t>(k % ld) < n;
        ZRL_FUZZ_CHECK(element != out.untouched(k), "%s: entry %zu %s", name, k,
                       element ? "not written" : "written between the columns");
        if (element) {
            packed.push_back(out.values[k]);
        }
    }
    return packed;
}

// The derivatives of the inverse dynamics read the frames only and depend neither on the stride,
// the leading dimension nor the work area; the viscous friction alone at rest, in a locked row.
void check_id_derivatives(OwnedRobot& robot, FuzzInput& in, WorkArea& work, bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    const std::int32_t stride = in.in_range<std::int32_t>(1, 4);
    const std::int32_t ld = n + in.in_range<std::int32_t>(0, 2);
    Strided qd = strided_values(in, n, stride, moderate);
    Strided qdd = strided_values(in, n, stride, moderate);
    const std::vector<Link> before = records_of(robot);
    std::vector<double> first[2];
    for (int m = 0; m < 2; ++m) {
        first[m] = matrix_call(n, n, ld, 100 * m, "vandra_id_derivatives", [&](double* out) {
            vandra_id_derivatives(robot.get(), qd.base(), qdd.base(), stride,
                                  m == 0 ? out : nullptr, m == 1 ? out : nullptr, ld, work.get());
        });
    }
    ZRL_FUZZ_CHECK(records_kept(robot, before), "vandra_id_derivatives changed the robot");
    Strided qd1 = unit_stride_copy(qd, n);
    Strided qdd1 = unit_stride_copy(qdd, n);
    std::memset(work.get(), 0x5a, work.size);
    std::vector<double> both(2 * static_cast<std::size_t>(n) * n);
    vandra_id_derivatives(robot.get(), qd1.base(), qdd1.base(), 1, both.data(),
                          both.data() + static_cast<std::size_t>(n) * n, n, work.get());
    ZRL_FUZZ_CHECK(same_bits(first[0].data(), both.data(), first[0].size()) &&
                       same_bits(first[1].data(), both.data() + first[0].size(), first[1].size()),
                   "vandra_id_derivatives depends on stride, leading dimension or work area");
    for (std::int32_t i = 0; i < n && frames_finite(robot); ++i) {
        const Link& L = robot.link(i);
        if (is_locked(L) && std::isfinite(L.G) && std::isfinite(L.Bm)) {
            for (std::int32_t j = 0; j < n; ++j) {
                const double expected = i == j ? (L.G * L.G) * L.Bm : 0.0;
                ZRL_FUZZ_CHECK(
                    same_value(first[1][i + static_cast<std::size_t>(j) * n], expected) &&
                        same_value(first[0][i + static_cast<std::size_t>(j) * n], 0.0),
                    "locked joint %d: row %d not the viscous friction alone", i, i);
            }
        }
    }
}

// The forward derivatives fail where the forward dynamics do, and write nothing then.
void check_fd_derivatives(OwnedRobot& robot, FuzzInput& in, WorkArea& work, bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    Strided qd = strided_values(in, n, 1, moderate);
    Strided tau = strided_values(in, n, 1, moderate);
    std::vector<double> qdd(n);
    OwnedRobot copy(*robot.get());
    const std::int32_t expected = vandra_forward_dynamics(copy.get(), qdd.data(), qd.base(),
                                                          tau.base(), nullptr, 1, work.get());
    Marked out(3 * static_cast<std::size_t>(n) * n, 0);
    const std::ptrdiff_t block = static_cast<std::ptrdiff_t>(n) * n;
    watch_allocations(-1);
    const std::int32_t status =
        vandra_fd_derivatives(robot.get(), qd.base(), tau.base(), 1, out.data(), out.data() + block,
                              out.data() + 2 * block, n, work.get());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_fd_derivatives allocated memory");
    ZRL_FUZZ_CHECK(status == expected, "vandra_fd_derivatives: status %d, forward dynamics %d",
                   status, expected);
    for (std::size_t k = 0; k < out.count; ++k) {
        ZRL_FUZZ_CHECK(out.untouched(k) == (status != 0), "vandra_fd_derivatives: entry %zu %s", k,
                       status != 0 ? "written after a failure" : "not written");
    }
}

// Every element of the regressor written; for links of bodies and moderate values, Y p is
// newton_euler's torques within the rounding of the products it sums.
void check_regressor(OwnedRobot& robot, FuzzInput& in, WorkArea& work, bool moderate) {
    const std::int32_t n = robot.get()->n_links;
    const std::int32_t P = VANDRA_PARAMETERS_PER_LINK * n;
    const std::int32_t ld = n + in.in_range<std::int32_t>(0, 2);
    Strided qd = strided_values(in, n, 1, moderate);
    Strided qdd = strided_values(in, n, 1, moderate);
    const std::vector<double> Y = matrix_call(n, P, ld, 0, "vandra_regressor", [&](double* out) {
        vandra_regressor(robot.get(), qd.base(), qdd.base(), 1, out, ld, work.get());
    });
    std::vector<double> p(P);
    vandra_parameters(robot.get(), p.data());
    std::vector<double> tau(n);
    newton_euler(robot.get(), tau.data(), qd.base(), qdd.base(), nullptr, 1);
    bool symmetric = true;  // the regressor takes the part of an inertia that has energy
    for (std::int32_t i = 0; i < n; ++i) {
        const double* I = robot.link(i).I;
        symmetric = symmetric && I[1] == I[3] && I[2] == I[6] && I[5] == I[7];
    }
    if (!moderate || !symmetric || !all_finite(Y.data(), Y.size()) ||
        !all_finite(p.data(), p.size()) || !all_finite(tau.data(), tau.size())) {
        return;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        double sum = 0.0;
        double size = std::fabs(tau[i]);
        for (std::int32_t c = 0; c < P; ++c) {
            const double term = Y[i + static_cast<std::size_t>(c) * n] * p[c];
            sum += term;
            size += std::fabs(term);
        }
        ZRL_FUZZ_CHECK(std::fabs(sum - tau[i]) <= 1e-8 * size + 1e-300,
                       "joint %d: Y p = %.17g, newton_euler %.17g", i, sum, tau[i]);
    }
}

// The parameter vector written back leaves a robot of finite values as it is, and gives itself
// back.
void check_parameters(OwnedRobot& robot) {
    const std::int32_t n = robot.get()->n_links;
    std::vector<double> p(static_cast<std::size_t>(VANDRA_PARAMETERS_PER_LINK) * n);
    vandra_parameters(robot.get(), p.data());
    const std::vector<Link> before = records_of(robot);
    bool finite = all_finite(p.data(), p.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const Link& L = robot.link(i);
        finite = finite && all_finite(&L.r->x, 3) && all_finite(L.I, 9);
    }
    const std::int32_t status = vandra_set_parameters(robot.get(), p.data());
    if (!finite) {
        return;
    }
    ZRL_FUZZ_CHECK(status == 0, "the robot's own parameters refused at link %d", status);
    ZRL_FUZZ_CHECK(records_kept(robot, before), "the robot's own parameters changed it");
    std::vector<double> again(p.size());
    vandra_parameters(robot.get(), again.data());
    ZRL_FUZZ_CHECK(same_bits(p.data(), again.data(), p.size()), "the parameters changed");
}

// The base parameters of a small robot: a rank within bounds, ascending columns that B selects,
// the same on every call.
void check_base_parameters(OwnedRobot& robot) {
    const std::int32_t n = std::min<std::int32_t>(robot.get()->n_links, 4);
    Robot small{n, robot.get()->gravity, robot.get()->dh_type, robot.get()->links};
    const std::size_t P = static_cast<std::size_t>(VANDRA_PARAMETERS_PER_LINK) * n;
    std::vector<std::int32_t> columns(P), again_columns(P);
    std::vector<double> B(P * P), again_B(P * P);
    std::unique_ptr<unsigned char[]> work(
        new unsigned char[vandra_base_parameters_workspace_size(n) + 1]);
    watch_allocations(-1);
    const std::int32_t rank = vandra_base_parameters(&small, columns.data(), B.data(), work.get());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_base_parameters allocated memory");
    const std::int32_t again =
        vandra_base_parameters(&small, again_columns.data(), again_B.data(), work.get());
    ZRL_FUZZ_CHECK(rank >= 0 && static_cast<std::size_t>(rank) <= P, "rank %d of %zu", rank, P);
    ZRL_FUZZ_CHECK(again == rank &&
                       std::equal(columns.begin(), columns.begin() + rank, again_columns.begin()) &&
                       same_bits(B.data(), again_B.data(), P * rank),
                   "vandra_base_parameters differs from call to call");
    for (std::int32_t t = 0; t < rank; ++t) {
        ZRL_FUZZ_CHECK(columns[t] >= 0 && static_cast<std::size_t>(columns[t]) < P &&
                           (t == 0 || columns[t - 1] < columns[t]),
                       "column %d of the base: %d", t, columns[t]);
        for (std::int32_t u = 0; u < rank; ++u) {
            ZRL_FUZZ_CHECK(B[columns[u] + static_cast<std::size_t>(t) * P] == (t == u ? 1.0 : 0.0),
                           "B does not select base column %d", u);
        }
    }
}

}  // namespace

void check_derivatives(FuzzInput& in) {
    const bool moderate = in.flag();
    std::unique_ptr<OwnedRobot> robot = fuzzed_robot(in, moderate, 1);
    if (in.flag()) {
        make_physical(*robot);
    }
    WorkArea work(in, robot->get()->n_links);
    ZRL_FUZZ_CHECK(vandra_derivatives_workspace_size(-in.in_range<std::int32_t>(0, 3)) == 0,
                   "a work area for no links");
    check_id_derivatives(*robot, in, work, moderate);
    check_fd_derivatives(*robot, in, work, moderate);
    check_regressor(*robot, in, work, moderate);
    check_base_parameters(*robot);
    check_parameters(*robot);
}

}  // namespace zrl_fuzz
