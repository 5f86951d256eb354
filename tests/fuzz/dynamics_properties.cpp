// libVandra under arbitrary inputs: the vector operations, the link frame, the record
// constructors and destructors, newton_euler on robots of any size, convention and joint types,
// and the printers (the routines of vandra_dynamics.h: terms_properties.cpp). Every array the
// library is handed is a heap block of exactly the size the routine may use, so that
// AddressSanitizer reports any access past it.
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
#include "kernels/link_frame.h"
#include "vandra.h"
#include "vandra_dynamics.h"

namespace zrl_fuzz {
namespace {

// Entry order, as check_described_link reads it: 0 to 3 a, alpha, d, theta; 4 joint type; 5 aux; 6
// q_offset; 7 m; 8 to 10 r; 11 to 19 I; 20 to 22 Jm, G, Bm; 23 and 24 Tc. Blocks are allocated at
// exactly this length, so a larger value would hide a read of entry 25.
constexpr int kParameterCount = 25;  // entries 0 to 24 of a link parameter vector are read
// Spacing of doubles just above 1, the unit of the tolerance in check_frame_geometry.
constexpr double kEps = 0x1p-52;

// Braces evaluate their entries left to right, so x, y and z take the fuzzer's bytes in a fixed
// order and a saved input replays the same vector.
std::unique_ptr<Vect> heap_vect(FuzzInput& in) {
    return std::unique_ptr<Vect>(new Vect{in.value(), in.value(), in.value()});
}

// For values that must have been copied: +0 and -0 differ, and so do two NaNs with different
// payloads. Computed results go through same_vect_result instead.
bool same_vect(const Vect& a, const Vect& b) {
    return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.z, b.z);
}

}  // namespace

// ---- Shared with the checks of the joint-space terms and kinematics ------------------

std::unique_ptr<double[]> heap_values(FuzzInput& in, std::size_t count, bool moderate) {
    // The block starts uninitialized and has no spare entry; the loop must fill all count values
    // before a routine reads them.
    std::unique_ptr<double[]> values(new double[count]);
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = moderate ? in.moderate() : in.value();
    }
    return values;
}

// For results recomputed by a formula here: two NaNs match whatever their payloads, but a zero of
// the wrong sign still fails.
bool same_vect_result(const Vect& a, const Vect& b) {
    return same_result(a.x, b.x) && same_result(a.y, b.y) && same_result(a.z, b.z);
}

// Accepts +0 only; a component of -0.0 makes this false.
bool is_zero_vect(const Vect& v) {
    return same_vect(v, Vect{0.0, 0.0, 0.0});
}

// About half the draws are a valid 0 or 1; the rest can be any int32, so callers must expect
// conventions that rot_mat ignores.
std::int32_t convention(FuzzInput& in) {
    return in.flag() ? in.in_range(0, 1) : in.int32();
}

OwnedRobot::OwnedRobot(FuzzInput& in, std::int32_t n, bool moderate, std::int32_t dh) {
    std::vector<Link> records;
    for (std::int32_t i = 0; i < n; ++i) {
        records.push_back(create_link_2(link_parameters(in, moderate).get()));
    }
    const Vect gravity{value(in, moderate), value(in, moderate), value(in, moderate)};
    robot_ = create_robot(n ? records.data() : nullptr, n, &gravity, dh);
}

// Overwrites what an earlier newton_euler call may have left in the links. The y components become
// NaN, so a result that still uses old state turns NaN or changes. rot and disp are left alone
// because they are inputs, set by place.
void scramble_state(FuzzInput& in, OwnedRobot& robot, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
        Link& L = robot.link(i);
        for (Vect* v : {&L.ang_vel, &L.ang_acc, &L.lin_acc, &L.com_acc, &L.force, &L.moment}) {
            *v = Vect{in.value(), marker(i), in.value()};
        }
    }
}

// ---- Vector operations -------------------------------------------------------------------

void check_vector_operations(FuzzInput& in) {
    const std::unique_ptr<Vect> a = heap_vect(in);
    const std::unique_ptr<Vect> b = heap_vect(in);
    const std::unique_ptr<double[]> R = heap_values(in, 9);
    const double s = in.value();
    // The markers are NaN, so a component that vect_cross failed to write does not match a numeric
    // expected value.
    std::unique_ptr<Vect> r(new Vect{marker(1), marker(2), marker(3)});

    vect_cross(r.get(), a.get(), b.get());
    const Vect cross{a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                     a->x * b->y - a->y * b->x};
    ZRL_FUZZ_CHECK(same_vect_result(*r, cross), "vect_cross is not a x b");
    Vect swapped;
    vect_cross(&swapped, b.get(), a.get());
    // Compared with same_value because negation flips the sign of a zero: for a = b = (1, 1, 1)
    // both products are +0, while -r is -0.
    ZRL_FUZZ_CHECK(same_value(swapped.x, -r->x) && same_value(swapped.y, -r->y) &&
                       same_value(swapped.z, -r->z),
                   "b x a is not -(a x b)");

    const double dot = vect_dot(a.get(), b.get());
    // The grouping is part of the check, since floating-point addition is not associative. With
    // terms 1, 1e16 and -1e16, (1 + 1e16) - 1e16 gives 0, but 1 + (1e16 - 1e16) gives 1.
    ZRL_FUZZ_CHECK(same_result(dot, (a->x * b->x + a->y * b->y) + a->z * b->z), "vect_dot order");
    ZRL_FUZZ_CHECK(same_result(dot, vect_dot(b.get(), a.get())), "vect_dot is not symmetric");

    vect_add(r.get(), a.get(), b.get());
    ZRL_FUZZ_CHECK(same_vect_result(*r, Vect{a->x + b->x, a->y + b->y, a->z + b->z}), "vect_add");
    Vect sum = *a;
    vect_add(&sum, &sum, b.get());  // accumulation in place
    ZRL_FUZZ_CHECK(same_vect(sum, *r), "vect_add in place differs");

    scal_mult(r.get(), a.get(), s);
    ZRL_FUZZ_CHECK(same_vect_result(*r, Vect{a->x * s, a->y * s, a->z * s}), "scal_mult");
    Vect scaled = *a;
    // Output and input are the same vector here, so each component must be read before it is
    // overwritten.
    scal_mult(&scaled, &scaled, s);
    ZRL_FUZZ_CHECK(same_vect(scaled, *r), "scal_mult in place differs");

    const double* M = R.get();
    rot_vect_mult(r.get(), M, a.get());
    // Column-major storage puts the entry of row i and column j at M[i + 3 * j], so row 0 uses
    // entries 0, 3 and 6. A row-major reading would compute R' v instead.
    const Vect product{M[0] * a->x + M[3] * a->y + M[6] * a->z,
                       M[1] * a->x + M[4] * a->y + M[7] * a->z,
                       M[2] * a->x + M[5] * a->y + M[8] * a->z};
    ZRL_FUZZ_CHECK(same_vect_result(*r, product), "rot_vect_mult is not R v, column-major");
    Vect same;
    mat_vect_mult(&same, M, a.get());
    ZRL_FUZZ_CHECK(same_vect_result(same, product), "mat_vect_mult differs from rot_vect_mult");
    // Entry i + 3 * j of the transpose is M[j + 3 * i]; for example, M[3] lands at index 1.
    // Multiplying it with rot_vect_mult, already checked above, gives the reference for
    // rot_trans_vect_mult.
    const double transposed[9] = {M[0], M[3], M[6], M[1], M[4], M[7], M[2], M[5], M[8]};
    Vect back;
    rot_trans_vect_mult(&back, M, a.get());
    rot_vect_mult(r.get(), transposed, a.get());
    ZRL_FUZZ_CHECK(same_vect_result(back, *r), "rot_trans_vect_mult is not R' v");
}

// ---- Link frame --------------------------------------------------------------------------

namespace {}  // namespace

// The record's bytes outside [begin, begin + size) of each given range are equal.
bool same_outside(const Link& a, const Link& b, std::size_t begin1, std::size_t size1,
                  std::size_t begin2, std::size_t size2) {
    // Any object may be read through unsigned char pointers, so the comparison covers the pointers
    // and integers of the record as well as its doubles.
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = 0; i < sizeof(Link); ++i) {
        // Both ranges are half-open: with begin 8 and size 24, bytes 8 to 31 are skipped and byte
        // 32 is compared again.
        const bool skipped =
            (i >= begin1 && i < begin1 + size1) || (i >= begin2 && i < begin2 + size2);
        if (!skipped && x[i] != y[i]) {
            return false;
        }
    }
    return true;
}

namespace {

// Compares rot with a product of two elementary rotations built by the test support, independently
// of the library. Expects dh to be 0 or 1; the caller has already returned for other values.
void check_frame_geometry(const Link& link, double theta, std::int32_t dh) {
    // The sine and cosine of an infinity or NaN are NaN, which leaves no rotation to measure a
    // distance from.
    if (!std::isfinite(theta) || !std::isfinite(link.alpha)) {
        return;
    }
    zrl_test::Rot R;
    std::memcpy(R.data(), link.rot, sizeof link.rot);
    const zrl_test::Rot z = zrl_test::elementary('z', theta);
    const zrl_test::Rot x = zrl_test::elementary('x', link.alpha);
    // Convention 0 turns about z first and then x, convention 1 the other way round. The factors
    // do not commute, so a swapped order shows up as a large difference.
    const zrl_test::Rot model = dh == 0 ? zrl_test::multiply(z, x) : zrl_test::multiply(x, z);
    // Rounding in the two computations may differ, so this allows 4 * 2^-52, about 8.9e-16, rather
    // than asking for equal bits.
    const double off = zrl_test::max_difference(R, model);
    ZRL_FUZZ_CHECK(off <= 4 * kEps, "rot_mat(theta %.17g, alpha %.17g, dh %d) %.3g off the model",
                   theta, link.alpha, dh, off);
}

}  // namespace

// Theta and d are drawn separately from the record's own fields, because rot_mat takes them as
// arguments; only a and alpha come from the link.
void check_link_frame(FuzzInput& in) {
    const std::unique_ptr<double[]> params = heap_values(in, kParameterCount);
    Link* link = create_link(params.get());
    ZRL_FUZZ_CHECK(link != nullptr, "create_link failed");
    const double theta = in.value();
    const double d = in.value();
    const std::int32_t dh = convention(in);
    // Taken before rot_mat runs. It is the reference for the bytes that must stay unchanged, and
    // later the starting record for the inline form.
    const Link before = *link;

    // Resets the counter, so the allocations made by create_link above are not charged to rot_mat.
    watch_allocations(-1);
    rot_mat(link, theta, d, dh);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "rot_mat allocated memory");

    const std::size_t disp_at = offsetof(Link, disp);
    const std::size_t rot_at = offsetof(Link, rot);
    // An unknown convention must leave the whole record as it was, so the remaining checks do not
    // apply. The link still has to be freed before returning.
    if (dh != 0 && dh != 1) {
        ZRL_FUZZ_CHECK(std::memcmp(&before, link, sizeof(Link)) == 0,
                       "rot_mat with convention %d wrote the record", dh);
        free_link(link);
        return;
    }
    ZRL_FUZZ_CHECK(same_outside(before, *link, disp_at, sizeof(Vect), rot_at, sizeof(Rot)),
                   "rot_mat wrote outside rot and disp");
    const double sa = std::sin(link->alpha);
    const double ca = std::cos(link->alpha);
    // The conventions differ only in the sign of the y component. With d = 2 and alpha = pi / 2,
    // convention 0 gives about (a, 2, 0) and convention 1 about (a, -2, 0).
    const Vect disp = dh == 0 ? Vect{link->a, d * sa, d * ca} : Vect{link->a, -d * sa, d * ca};
    ZRL_FUZZ_CHECK(same_vect_result(link->disp, disp), "rot_mat: disp of convention %d", dh);
    // Index 2 is row 2, column 0, which is zero in z times x; index 6 is row 0, column 2, which is
    // zero in x times z. It must be exactly +0 even when theta or alpha is NaN.
    ZRL_FUZZ_CHECK(same_bits(link->rot[dh == 0 ? 2 : 6], 0.0), "rot_mat: the fixed zero");
    check_frame_geometry(*link, theta, dh);

    // The inline form with the sines and cosines given gives the same frame, to the bit.
    Link inline_form = before;
    vandra::set_link_frame(&inline_form, std::sin(theta), std::cos(theta), sa, ca, d, dh);
    bool same_frame = same_vect_result(inline_form.disp, link->disp);
    for (int k = 0; k < 9; ++k) {
        same_frame = same_frame && same_result(inline_form.rot[k], link->rot[k]);
    }
    ZRL_FUZZ_CHECK(same_frame, "set_link_frame differs from rot_mat");
    free_link(link);
}

// ---- Records -----------------------------------------------------------------------------

namespace {

// Truncation toward zero, saturated to the int32 range, NaN as 0.
std::int32_t truncated(double v) {
    // Converting a NaN or an out-of-range double to an integer is undefined in C++, so these cases
    // are settled before the cast.
    if (std::isnan(v)) {
        return 0;
    }
    // Truncating first keeps values just past the limits in range: 2147483647.9 becomes 2147483647
    // and -2147483648.5 becomes -2147483648. Both then pass the comparisons and can be cast.
    const double t = std::trunc(v);
    if (t > 2147483647.0) {
        return INT32_MAX;
    }
    if (t < -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(t);
}

// Joint types as a caller may write them: the two valid ones, fractions, others, non-finite.
double joint_type_value(FuzzInput& in) {
    // After truncation 0.9 and -0.5 count as type 0 and 1.5 as type 1, while 2 and -1 give locked
    // joints and 3e9 and -3e9 saturate.
    static const double kTypes[] = {0.0, 1.0, -0.0, 0.9, -0.5, 1.5, 2.0, -1.0, 3e9, -3e9};
    return in.flag() ? in.pick(kTypes) : in.value();
}

}  // namespace

std::unique_ptr<double[]> link_parameters(FuzzInput& in, bool moderate) {
    std::unique_ptr<double[]> p = heap_values(in, kParameterCount, moderate);
    // Replaces the value heap_values drew for this entry, which would seldom be a valid joint
    // type.
    p[4] = moderate ? std::trunc(joint_type_value(in)) : joint_type_value(in);
    // The type may come from value() even in moderate mode, and trunc passes infinities and NaN
    // through. Setting 0 keeps every entry of a moderate vector finite.
    if (moderate && !std::isfinite(p[4])) {
        p[4] = 0.0;
    }
    return p;
}

namespace {

void check_state_is_defined(const Link& L) {
    static const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Compared by bits, so the six zeros must be +0. The identity is symmetric, so this check says
    // nothing about the storage order.
    ZRL_FUZZ_CHECK(same_bits(L.rot, kIdentity, 9), "a new link's rot is not the identity");
    for (const Vect* v :
         {&L.disp, &L.ang_vel, &L.ang_acc, &L.lin_acc, &L.com_acc, &L.force, &L.moment}) {
        ZRL_FUZZ_CHECK(is_zero_vect(*v), "a new link's state is not zero");
    }
}

void check_described_link(const Link& L, const double* p) {
    // These fields are plain copies, so even the payload of a NaN parameter must survive.
    ZRL_FUZZ_CHECK(same_bits(L.a, p[0]) && same_bits(L.alpha, p[1]) && same_bits(L.d, p[2]) &&
                       same_bits(L.theta, p[3]) && same_bits(L.q_offset, p[6]) &&
                       same_bits(L.m, p[7]),
                   "geometry or mass not taken from the parameters");
    ZRL_FUZZ_CHECK(L.joint_type == truncated(p[4]), "joint type %d from %.17g", L.joint_type, p[4]);
    ZRL_FUZZ_CHECK(L.aux == truncated(p[5]), "aux %d from %.17g", L.aux, p[5]);
    // A failed check aborts, so the comparisons below can dereference the three blocks.
    ZRL_FUZZ_CHECK(L.r && L.I && L.Tc, "a block is missing");
    ZRL_FUZZ_CHECK(same_vect(*L.r, Vect{p[8], p[9], p[10]}), "centre of mass");
    ZRL_FUZZ_CHECK(same_bits(L.I, p + 11, 9), "inertia");
    ZRL_FUZZ_CHECK(same_bits(L.Jm, p[20]) && same_bits(L.G, p[21]) && same_bits(L.Bm, p[22]),
                   "drive parameters");
    ZRL_FUZZ_CHECK(same_bits(L.Tc, p + 23, 2), "Coulomb friction");
    check_state_is_defined(L);
}

void check_default_link() {
    Link* L = cre_def_p_link();
    ZRL_FUZZ_CHECK(L != nullptr, "cre_def_p_link failed");
    for (double v : {L->alpha, L->a, L->d, L->theta, L->q_offset, L->m, L->Jm, L->G, L->Bm}) {
        ZRL_FUZZ_CHECK(same_bits(v, 0.0), "a default parameter is not +0");
    }
    ZRL_FUZZ_CHECK(L->joint_type == 0 && L->aux == 0, "default joint type or aux");
    ZRL_FUZZ_CHECK(!L->r && !L->I, "a default link has an r or I block");
    ZRL_FUZZ_CHECK(L->Tc && L->Tc[0] == 0.0 && L->Tc[1] == 0.0, "default Coulomb friction");
    check_state_is_defined(*L);
    free_link(L);
}

void check_robot_record(FuzzInput& in) {
    // Counts of zero and below are drawn too; for them the robot must report n_links as 0 rather
    // than the number passed.
    const std::int32_t n = in.in_range<std::int32_t>(-3, kMaxLinks);
    const std::int32_t count = n > 0 ? n : 0;
    std::vector<Link> records;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::unique_ptr<double[]> p = link_parameters(in, false);
        records.push_back(create_link_2(p.get()));
        check_described_link(records.back(), p.get());
    }
    std::unique_ptr<Vect> gravity = heap_vect(in);
    const Vect given = *gravity;
    const std::int32_t dh = in.int32();
    // An empty array of records is passed as a null pointer when there are none.
    Robot robot = create_robot(count ? records.data() : nullptr, n, gravity.get(), dh);
    *gravity = Vect{marker(1), marker(2), marker(3)};

    ZRL_FUZZ_CHECK(robot.n_links == count && robot.dh_type == dh, "robot header");
    // The caller's vector has just been overwritten with markers, so a robot that kept the pointer
    // instead of a copy would no longer hold the given values.
    ZRL_FUZZ_CHECK(
        robot.gravity && robot.gravity != gravity.get() && same_vect(*robot.gravity, given),
        "the robot's gravity is not its own copy");
    if (count == 0) {
        ZRL_FUZZ_CHECK(robot.links == nullptr, "a robot without links has a link array");
    } else {
        ZRL_FUZZ_CHECK(std::memcmp(robot.links, records.data(), count * sizeof(Link)) == 0,
                       "the records were not copied whole");
    }
    free_robot(robot);
}

// The blocks of a record made by create_link_2, which its owner releases.
void release_blocks(Link& L) {
    std::free(L.r);
    std::free(L.I);
    std::free(L.Tc);
}

// The allocation of index fail_at fails: nothing is left half-built, nothing leaks.
void check_allocation_failure(FuzzInput& in) {
    // An index beyond the number of allocations a call makes lets it succeed, so the cases below
    // with fewer than four also cover the success path.
    const int fail_at = in.in_range(0, 3);
    const std::unique_ptr<double[]> p = link_parameters(in, false);
    switch (in.in_range(0, 3)) {
        case 0: {  // the record, r, I, Tc
            watch_allocations(fail_at);
            Link* L = create_link(p.get());
            // Disarmed at once, so that later library calls can neither fail nor be blamed for
            // this failure.
            watch_allocations(-1);
            ZRL_FUZZ_CHECK(L == nullptr, "create_link: allocation %d failed, a link came back",
                           fail_at);
            break;
        }
        case 1: {  // the record, Tc
            watch_allocations(fail_at);
            Link* L = cre_def_p_link();
            watch_allocations(-1);
            // Only two allocations are made: indices 0 and 1 must give null, while 2 and 3 must
            // give a link.
            ZRL_FUZZ_CHECK((L == nullptr) == (fail_at < 2), "cre_def_p_link, allocation %d failed",
                           fail_at);
            // Also reached with a null pointer after a failure, which free_link must accept.
            free_link(L);
            break;
        }
        case 2: {  // r, I, Tc
            watch_allocations(fail_at);
            Link L = create_link_2(p.get());
            watch_allocations(-1);
            // The record is returned by value, so there is no null link to signal failure. Three
            // null block pointers do so instead, including those allocated before the failing one.
            if (fail_at < 3) {
                ZRL_FUZZ_CHECK(!L.r && !L.I && !L.Tc, "create_link_2 kept a block");
                print_full_Link(&L);  // every block printed as missing
            } else {
                check_described_link(L, p.get());
                release_blocks(L);
            }
            break;
        }
        default: {  // gravity, the link array
            const std::int32_t n = in.in_range<std::int32_t>(0, 5);
            std::vector<Link> records;
            for (std::int32_t i = 0; i < n; ++i) {
                // The records are built before failures are armed. They share the parameters p,
                // but each gets blocks of its own.
                records.push_back(create_link_2(p.get()));
            }
            const Vect gravity{in.value(), in.value(), in.value()};
            const std::int32_t dh = in.int32();
            watch_allocations(fail_at);
            Robot robot = create_robot(n ? records.data() : nullptr, n, &gravity, dh);
            watch_allocations(-1);
            // Without links no array is allocated: for n = 0 and fail_at = 1 the call succeeds,
            // for n = 2 it fails.
            const int needed = n > 0 ? 2 : 1;
            if (fail_at < needed) {
                ZRL_FUZZ_CHECK(
                    robot.n_links == 0 && !robot.gravity && robot.dh_type == dh && !robot.links,
                    "create_robot: allocation %d failed, robot not empty", fail_at);
                for (Link& L : records) {  // still the caller's
                    release_blocks(L);
                }
            } else {
                // Success hands the blocks to the robot; releasing them through the vector as well
                // would free them twice.
                free_robot(robot);
            }
            break;
        }
    }
}

}  // namespace

void check_records(FuzzInput& in) {
    // Draws 3 and 4 both reach the default branch, so the robot record is checked twice as often
    // as each other case.
    switch (in.in_range(0, 4)) {
        case 0: {
            const std::unique_ptr<double[]> p = link_parameters(in, false);
            Link* L = create_link(p.get());
            ZRL_FUZZ_CHECK(L != nullptr, "create_link failed");
            check_described_link(*L, p.get());
            free_link(L);
            break;
        }
        case 1:
            check_default_link();
            free_link(nullptr);
            break;
        case 2:
            check_allocation_failure(in);
            break;
        default:
            check_robot_record(in);
            break;
    }
}

// ---- Newton-Euler ------------------------------------------------------------------------

namespace {}  // namespace

// The frames of one sample: rot_mat with the joint coordinate for revolute and prismatic links;
// a locked link keeps the frame of its constructor or gets a fixed one.
void place(FuzzInput& in, OwnedRobot& robot, std::int32_t n, bool moderate) {
    const std::int32_t dh = robot.get()->dh_type;
    for (std::int32_t i = 0; i < n; ++i) {
        Link& L = robot.link(i);
        // Drawn for locked links as well, where it goes unused, so each link consumes a coordinate
        // whatever its type.
        const double q = OwnedRobot::value(in, moderate);
        if (L.joint_type == 0) {
            // The coordinate of a type 0 joint replaces theta and d stays fixed; for type 1 below
            // it is the other way round. With an invalid convention rot_mat does nothing and the
            // link keeps its constructor's frame.
            rot_mat(&L, L.q_offset + q, L.d, dh);
        } else if (L.joint_type == 1) {
            rot_mat(&L, L.theta, q + L.q_offset, dh);
        } else if (in.flag()) {
            rot_mat(&L, L.theta, L.d, dh);
        }
    }
}

namespace {

std::vector<double> run_strided(Robot* robot, Strided& tau, Strided& qd, Strided& qdd,
                                const double* fext, std::uint64_t tag) {
    // Every entry gets its own marker, and callers pass tags 1000 apart. A joint entry the routine
    // skipped would hold different bits in two runs and fail their comparison.
    for (std::size_t k = 0; k < tau.size; ++k) {
        tau.block[k] = marker(tag + k);
    }
    newton_euler(robot, tau.base(), qd.base(), qdd.base(), fext, tau.step);
    std::vector<double> out;
    const std::int32_t n = robot->n_links;
    for (std::int32_t i = 0; i < n; ++i) {
        out.push_back(tau.at(i));
    }
    // Only the joints' entries are written.
    for (std::size_t k = 0; k < tau.size; ++k) {
        // Compared by bits, since a looser test would take a NaN written by the routine for the
        // untouched marker.
        if (!tau.is_joint_entry(k, n)) {
            ZRL_FUZZ_CHECK(same_bits(tau.block[k], marker(tag + k)), "entry %zu written", k);
        }
    }
    return out;
}

// A locked joint's force holds the drive terms only.
double drive_terms(const Link& L, double qd, double qdd) {
    // Follows a fixed order of operations, as the result is compared to the bit. For G = -2, Jm =
    // 3, Bm = 0.5, Tc = {1, -1}, qd = -1 and qdd = 2: 2 * 12 = 24, then -1 * 2 + 24 = 22, and
    // friction -1 * 2 brings it to 20.
    const double G = L.G;
    double t = 0.0;
    t = qdd * ((G * G) * L.Jm) + t;
    t = qd * ((G * G) * L.Bm) + t;
    // Tc[0] applies to positive and Tc[1] to negative velocity. At zero or NaN velocity both
    // comparisons are false and neither is used.
    const double c_pos = qd > 0.0 ? L.Tc[0] : 0.0;
    const double c_neg = qd < 0.0 ? L.Tc[1] : 0.0;
    return (c_neg + c_pos) * std::fabs(G) + t;
}

// Nothing is read or written, not even the joint data: a robot built without links, or a
// record claiming a negative count.
void check_without_links(FuzzInput& in) {
    Vect gravity{1.0, 2.0, 3.0};
    const std::int32_t n = in.flag() ? 0 : in.in_range<std::int32_t>(INT32_MIN, -1);
    if (in.flag()) {
        Robot robot = create_robot(nullptr, n, &gravity, in.int32());
        // The joint arrays are null, so any access to them would crash; the stride may be any
        // int32 for the same reason.
        newton_euler(&robot, nullptr, nullptr, nullptr, nullptr, in.int32());
        free_robot(robot);
    } else {
        // Filled by hand to keep the negative count, which create_robot would turn into 0. Its
        // gravity points to a local variable, so it must not go to free_robot.
        Robot robot{n, &gravity, in.int32(), nullptr};
        newton_euler(&robot, nullptr, nullptr, nullptr, nullptr, in.int32());
    }
}

}  // namespace

void check_newton_euler(FuzzInput& in) {
    if (in.in_range(0, 15) == 0) {
        check_without_links(in);
        return;
    }
    const std::int32_t n = in.in_range<std::int32_t>(1, kMaxLinks);
    const bool moderate = in.flag();
    const std::int32_t dh = convention(in);
    OwnedRobot robot(in, n, moderate, dh);
    place(in, robot, n, moderate);

    // Includes negative strides and 0, where every joint shares a single entry.
    std::int32_t stride = in.in_range<std::int32_t>(-4, 8);
    Strided tau(n, stride), qd(n, stride), qdd(n, stride);
    // Fills the gaps between joint entries too, so a read at the wrong offset picks up a valid but
    // unrelated value and changes the forces.
    for (std::size_t k = 0; k < qd.size; ++k) {
        qd.block[k] = OwnedRobot::value(in, moderate);
        qdd.block[k] = OwnedRobot::value(in, moderate);
    }
    // Stays null when no load is drawn; otherwise the block holds exactly the six values
    // newton_euler may read.
    std::unique_ptr<double[]> fext;
    if (in.flag()) {
        fext = heap_values(in, 6, moderate);
    }

    watch_allocations(-1);
    const std::vector<double> first = run_strided(robot.get(), tau, qd, qdd, fext.get(), 0);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "newton_euler allocated memory");
    // Every joint's entry is written, and from this call's inputs alone.
    scramble_state(in, robot, n);
    const std::vector<double> second = run_strided(robot.get(), tau, qd, qdd, fext.get(), 1000);
    // Both runs have identical inputs, so the bits must agree, NaN payloads included.
    ZRL_FUZZ_CHECK(same_bits(first.data(), second.data(), n), "results depend on earlier state");

    // The same joint data with stride 1 give the same forces.
    Strided tau1(n, 1), qd1(n, 1), qdd1(n, 1);
    for (std::int32_t i = 0; i < n; ++i) {
        qd1.at(i) = qd.at(i);
        qdd1.at(i) = qdd.at(i);
    }
    const std::vector<double> unit = run_strided(robot.get(), tau1, qd1, qdd1, fext.get(), 2000);
    if (stride != 0) {
        ZRL_FUZZ_CHECK(same_bits(unit.data(), first.data(), n), "stride %d changes the result",
                       stride);
    } else {
        // With stride 0 all forces go to one entry, which must end up holding that of joint n - 1.
        // The other joints' forces are overwritten and cannot be compared.
        ZRL_FUZZ_CHECK(same_bits(unit[n - 1], first[0]), "stride 0: the last joint's force");
    }

    if (!fext) {  // no load and a zero load are the same
        const double zeros[6] = {0, 0, 0, 0, 0, 0};
        const std::vector<double> loaded = run_strided(robot.get(), tau1, qd1, qdd1, zeros, 3000);
        ZRL_FUZZ_CHECK(same_bits(loaded.data(), unit.data(), n), "null and zero loads differ");
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const Link& L = robot.link(i);
        // The type is already truncated here, so a parameter of 1.5 counts as 1 and is not a
        // locked joint.
        if (L.joint_type != 0 && L.joint_type != 1) {
            ZRL_FUZZ_CHECK(same_result(unit[i], drive_terms(L, qd1.at(i), qdd1.at(i))),
                           "locked joint %d: %.17g is not its drive terms", i, unit[i]);
        }
    }
    if (moderate) {
        // Moderate parameters and joint data contain no infinity or NaN, so a non-finite force
        // would have arisen within the computation itself.
        ZRL_FUZZ_CHECK(all_finite(unit.data(), n), "moderate inputs gave a non-finite force");
    }
}

// ---- Printers ----------------------------------------------------------------------------

void check_printers(FuzzInput& in) {
    // The printed text is not compared; these calls test that the printers stay within their
    // blocks and cope with absent ones.
    const std::unique_ptr<double[]> p = link_parameters(in, false);
    Link* described = create_link(p.get());
    Link* blank = cre_def_p_link();
    print_Link(described);
    print_full_Link(described);
    print_full_Link(blank);

    const std::int32_t n = in.in_range<std::int32_t>(0, 4);
    std::vector<Link> records;
    for (std::int32_t i = 0; i < n; ++i) {
        records.push_back(create_link_2(link_parameters(in, false).get()));
    }
    const std::unique_ptr<Vect> gravity = heap_vect(in);
    Robot robot = create_robot(n ? records.data() : nullptr, n, gravity.get(), in.int32());
    // Kept so that the pointer can be put back after printing; freeing the robot with a null
    // gravity would leak its copy.
    Vect* own_gravity = robot.gravity;
    if (in.flag()) {
        robot.gravity = nullptr;  // printed as missing
    }
    print_robot(&robot);
    robot.gravity = own_gravity;
    free_robot(robot);

    // Up to 32 arbitrary bytes. They may include percent signs, which must print as plain text,
    // and a zero byte, at which the printed name ends.
    const std::string name = in.text(32);
    vect_print(name.c_str(), gravity.get());
    const std::unique_ptr<double[]> R = heap_values(in, 9);
    rot_print(name.c_str(), R.get());
    free_link(described);
    free_link(blank);
}

}  // namespace zrl_fuzz
