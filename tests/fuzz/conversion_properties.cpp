// libZerlane under arbitrary inputs: the constructors, the extraction rules in both layouts and
// the block computational functions on real block records. The rotation model and the table of
// conventions are those of the unit tests, written from the elementary turns.
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "block_record.h"
#include "conversion_test_support.h"
#include "fuzz_check.h"
#include "library_properties.h"
#include "zerlane_blocks.h"

namespace zrl_fuzz {
namespace {

using zrl_test::Angles;
using zrl_test::Convention;
using zrl_test::kConventions;
using zrl_test::kEps;
using zrl_test::kHalfPi;
using zrl_test::kPi;
using zrl_test::Rot;
using zrl_test::rt;
using zrl_test::tr;

// Rounding bounds for rotations built from finite angles: each element carries a few roundings
// of products of sines and cosines, each column product adds three of them.
constexpr double kElementTolerance = 4 * kEps;
constexpr double kOrthonormalTolerance = 8 * kEps;
// Rebuilding from extracted angles, for inputs a few steps of the double grid off a rotation.
constexpr double kRebuildTolerance = 16 * kEps;

bool is_zyz(const Convention& c) {
    return c.axes[0] == c.axes[2];
}

double orthonormality_error(const Rot& R) {
    double worst = 0.0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= 3; ++k) {
                sum += R[rt(k, i)] * R[rt(k, j)];
            }
            worst = std::fmax(worst, std::fabs(sum - (i == j ? 1.0 : 0.0)));
        }
    }
    return worst;
}

double determinant(const Rot& R) {
    auto e = [&R](int row, int col) { return R[rt(row, col)]; };
    return e(1, 1) * (e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2)) -
           e(1, 2) * (e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1)) +
           e(1, 3) * (e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1));
}

Rot rotation_block(const double* T) {
    Rot R;
    for (int col = 1; col <= 3; ++col) {
        for (int row = 1; row <= 3; ++row) {
            R[rt(row, col)] = T[tr(row, col)];
        }
    }
    return R;
}

// ---- Constructors ------------------------------------------------------------------------

void check_rotation_of_finite_angles(const Convention& c, const Angles& a, const Rot& R) {
    const double off_model = zrl_test::max_difference(R, zrl_test::model_rotation(c, a));
    ZRL_FUZZ_CHECK(off_model <= kElementTolerance, "%s(%.17g, %.17g, %.17g) is %.3g off Rx/Ry/Rz",
                   c.name, a[0], a[1], a[2], off_model);
    const double error = orthonormality_error(R);
    ZRL_FUZZ_CHECK(error <= kOrthonormalTolerance, "%s(%.17g, %.17g, %.17g): R'R - I = %.3g",
                   c.name, a[0], a[1], a[2], error);
    const double det = determinant(R);
    ZRL_FUZZ_CHECK(std::fabs(det - 1.0) <= kOrthonormalTolerance, "%s: det %.17g", c.name, det);
}

void check_translation(const double (&p)[3], const double* T) {
    static const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const Rot R = rotation_block(T);
    ZRL_FUZZ_CHECK(same_bits(R.data(), kIdentity, 9), "xyz2tr: rotation is not the identity");
    for (int k = 0; k < 3; ++k) {
        ZRL_FUZZ_CHECK(same_bits(T[tr(k + 1, 4)], p[k]), "xyz2tr: position %d not copied", k);
    }
}

// The three inputs may lie in the output Transform itself: all are read before it is written.
template <typename Build>
void check_inputs_in_output(FuzzInput& in, Build build, const double (&args)[3],
                            const double* expected) {
    std::unique_ptr<double[]> T(new double[16]);
    for (int i = 0; i < 16; ++i) {
        T[i] = marker(i);
    }
    int at[3];
    for (int k = 0; k < 3; ++k) {
        at[k] = in.in_range(0, 15);
        T[at[k]] = args[k];
    }
    if (at[0] == at[1] || at[1] == at[2] || at[0] == at[2]) {
        return;  // two inputs in one place hold one value
    }
    build(&T[at[0]], &T[at[1]], &T[at[2]], T.get());
    ZRL_FUZZ_CHECK(same_bits(T.get(), expected, 16), "inputs in the output change the result");
}

}  // namespace

void check_constructor(FuzzInput& in) {
    struct Entry {
        const char* name;
        int (*build)(const double*, const double*, const double*, double*);
        const Convention* convention;  // null for the translation
    };
    static const Entry kConstructors[] = {{"zyz2tr", zyz2tr, &kConventions[0]},
                                          {"rpy2tr", rpy2tr, &kConventions[1]},
                                          {"eul2tr", eul2tr, &kConventions[2]},
                                          {"xyz2tr", xyz2tr, nullptr}};
    const Entry& e = in.pick(kConstructors);
    const double args[3] = {in.value(), in.value(), in.value()};
    // Separate blocks of the exact sizes, so that any access outside them is reported.
    std::unique_ptr<double> a1(new double(args[0]));
    std::unique_ptr<double> a2(new double(args[1]));
    std::unique_ptr<double> a3(new double(args[2]));
    std::unique_ptr<double[]> T(new double[16]);
    for (int i = 0; i < 16; ++i) {
        T[i] = marker(i);
    }
    ZRL_FUZZ_CHECK(e.build(a1.get(), a2.get(), a3.get(), T.get()) == 0, "%s returned non-zero",
                   e.name);
    ZRL_FUZZ_CHECK(same_bits(*a1, args[0]) && same_bits(*a2, args[1]) && same_bits(*a3, args[2]),
                   "%s changed an input", e.name);

    // Row 4 is 0 0 0 1 whatever the input.
    for (int col = 1; col <= 3; ++col) {
        ZRL_FUZZ_CHECK(T[tr(4, col)] == 0.0, "%s: row 4 column %d is %.17g", e.name, col,
                       T[tr(4, col)]);
    }
    ZRL_FUZZ_CHECK(T[tr(4, 4)] == 1.0, "%s: element (4, 4) is %.17g", e.name, T[tr(4, 4)]);

    if (!e.convention) {
        check_translation(args, T.get());
    } else {
        for (int row = 1; row <= 3; ++row) {
            ZRL_FUZZ_CHECK(same_bits(T[tr(row, 4)], 0.0), "%s: position %d is not +0", e.name, row);
        }
        if (all_finite(args, 3)) {
            const Angles a{args[0], args[1], args[2]};
            const Rot R = rotation_block(T.get());
            ZRL_FUZZ_CHECK(all_finite(R.data(), 9), "%s: finite angles, non-finite rotation",
                           e.name);
            check_rotation_of_finite_angles(*e.convention, a, R);
        }
    }
    check_inputs_in_output(in, e.build, args, T.get());
}

// ---- Extraction --------------------------------------------------------------------------

namespace {

enum class Source { kArbitrary, kBuilt, kNearRotation, kNearSignedPermutation };

// How far the input is from an exact rotation.
enum class Closeness {
    kNone,      // any matrix
    kRelative,  // a constructor's result, each element within a few steps of its double grid
    kAbsolute,  // an exact rotation whose zeros hold rounding noise of up to 2^-51
};

struct Matrix {
    std::array<double, 16> T;  // as a Transform; the Rot is its rotation block
    Closeness closeness;
};

// A zero of a rotation as rounding leaves it: 0, -0, or up to two ulps of 1 either way.
double rounding_noise(FuzzInput& in) {
    static const double kNoise[] = {
        0.0, -0.0, 0x1p-1074, 0x1p-60, 0x1p-54, 0x1p-53, 0x1.fffffffffffffp-53, 0x1p-52, 0x1p-51};
    const double x = in.pick(kNoise);
    return in.flag() ? -x : x;
}

// One of the 24 rotations whose elements are 0 and +-1, which include the gimbal locks of
// every rule, each element then moved by rounding noise.
std::array<double, 16> near_signed_permutation(FuzzInput& in) {
    static const int kPermutations[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                            {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    const int p = in.in_range(0, 5);
    double sign[3] = {in.flag() ? 1.0 : -1.0, in.flag() ? 1.0 : -1.0, 1.0};
    const double parity = p < 3 ? 1.0 : -1.0;
    sign[2] = parity * sign[0] * sign[1];  // determinant +1
    std::array<double, 16> T{};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            const bool one = kPermutations[p][col] == row;
            T[tr(row + 1, col + 1)] = one ? in.nudge(sign[col]) : rounding_noise(in);
        }
    }
    T[tr(4, 4)] = 1.0;
    return T;
}

Matrix matrix_for(FuzzInput& in, const Convention& c) {
    static const Source kSources[] = {Source::kArbitrary, Source::kBuilt, Source::kNearRotation,
                                      Source::kNearSignedPermutation};
    Matrix m{{}, Closeness::kNone};
    switch (in.pick(kSources)) {
        case Source::kArbitrary:
            for (double& x : m.T) {
                x = in.value();
            }
            break;
        case Source::kBuilt: {
            const Angles a{in.value(), in.value(), in.value()};
            c.build(&a[0], &a[1], &a[2], m.T.data());
            m.closeness = all_finite(a.data(), 3) ? Closeness::kRelative : Closeness::kNone;
            break;
        }
        case Source::kNearRotation: {
            const Angles a{in.moderate(), in.moderate(), in.moderate()};
            c.build(&a[0], &a[1], &a[2], m.T.data());
            for (int col = 1; col <= 3; ++col) {
                for (int row = 1; row <= 3; ++row) {
                    m.T[tr(row, col)] = in.nudge(m.T[tr(row, col)]);
                }
            }
            m.closeness = Closeness::kRelative;
            break;
        }
        case Source::kNearSignedPermutation:
            m.T = near_signed_permutation(in);
            m.closeness = Closeness::kAbsolute;
            break;
    }
    return m;
}

// The elements of the rotation a rule reads, as (row, column).
std::vector<std::array<int, 2>> read_elements(const Convention& c) {
    if (c.build == rpy2tr) {
        return {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}};
    }
    return {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {3, 3}};
}

bool is_read(const Convention& c, int row, int col) {
    for (const auto& e : read_elements(c)) {
        if (e[0] == row && e[1] == col) {
            return true;
        }
    }
    return false;
}

// Runs one extraction function on its own copy of the input with three separate outputs.
Angles run(zrl_test::Extractor f, const double* input, std::size_t size) {
    std::unique_ptr<double[]> copy(new double[size]);
    std::memcpy(copy.get(), input, size * sizeof(double));
    std::unique_ptr<double> a1(new double(marker(1)));
    std::unique_ptr<double> a2(new double(marker(2)));
    std::unique_ptr<double> a3(new double(marker(3)));
    ZRL_FUZZ_CHECK(f(copy.get(), a1.get(), a2.get(), a3.get()) == 0, "returned non-zero");
    ZRL_FUZZ_CHECK(same_bits(copy.get(), input, size), "the input was written");
    return {*a1, *a2, *a3};
}

// To the bit; NaN angles need only be NaN.
bool same_angles(const Angles& a, const Angles& b) {
    return same_result(a[0], b[0]) && same_result(a[1], b[1]) && same_result(a[2], b[2]);
}

void check_ranges_and_nan_flow(const Convention& c, const std::array<double, 16>& T,
                               const Angles& a) {
    const double t1 = T[tr(c.tested[0][0], c.tested[0][1])];
    const double t2 = T[tr(c.tested[1][0], c.tested[1][1])];
    if (std::isnan(t1) || std::isnan(t2)) {
        // The regular branch: the first angle is NaN, and so are its sine and cosine, which the
        // second angle uses, and the third except in the X-Y-Z rule: atan2(-R12, R11).
        const bool xyz = c.build == eul2tr;
        const bool third_nan = xyz ? std::isnan(T[tr(1, 2)]) || std::isnan(T[tr(1, 1)]) : true;
        ZRL_FUZZ_CHECK(std::isnan(a[0]) && std::isnan(a[1]) && std::isnan(a[2]) == third_nan,
                       "%s: a NaN tested element gave (%.17g, %.17g, %.17g)", c.name, a[0], a[1],
                       a[2]);
        return;
    }
    const bool locked = std::fabs(t1) < kEps && std::fabs(t2) < kEps;
    if (locked) {
        ZRL_FUZZ_CHECK(same_bits(a[0], 0.0), "%s: first angle %.17g at gimbal lock", c.name, a[0]);
    }
    bool finite = true;
    for (const auto& e : read_elements(c)) {
        finite = finite && std::isfinite(T[tr(e[0], e[1])]);
    }
    if (!finite) {
        return;
    }
    ZRL_FUZZ_CHECK(all_finite(a.data(), 3), "%s: finite elements gave (%.17g, %.17g, %.17g)",
                   c.name, a[0], a[1], a[2]);
    const double low = is_zyz(c) ? 0.0 : -kHalfPi;
    const double high = is_zyz(c) ? kPi : kHalfPi;
    ZRL_FUZZ_CHECK(std::fabs(a[0]) <= kPi && std::fabs(a[2]) <= kPi && a[1] >= low && a[1] <= high,
                   "%s: (%.17g, %.17g, %.17g) out of range", c.name, a[0], a[1], a[2]);
}

void check_rebuild(const Convention& c, const std::array<double, 16>& T, const Angles& a) {
    const Rot again = zrl_test::rotation_of(zrl_test::build(c, a));
    const double off = zrl_test::max_difference(again, rotation_block(T.data()));
    ZRL_FUZZ_CHECK(off <= kRebuildTolerance,
                   "%s: (%.17g, %.17g, %.17g) rebuild a rotation %.3g off the input, columns\n"
                   "  %.17g %.17g %.17g\n  %.17g %.17g %.17g\n  %.17g %.17g %.17g",
                   c.name, a[0], a[1], a[2], off, T[0], T[1], T[2], T[4], T[5], T[6], T[8], T[9],
                   T[10]);
}

// Whatever the elements that are not read hold, the result is the same to the bit.
void check_unread_elements(FuzzInput& in, const Convention& c, std::array<double, 16> T,
                           const Angles& reference) {
    for (int col = 1; col <= 4; ++col) {
        for (int row = 1; row <= 4; ++row) {
            if (row == 4 || col == 4 || !is_read(c, row, col)) {
                T[tr(row, col)] = in.value();
            }
        }
    }
    ZRL_FUZZ_CHECK(same_angles(run(c.from_transform, T.data(), 16), reference),
                   "%s: an element that is not read changed the result", c.name);
}

}  // namespace

void check_extraction(FuzzInput& in) {
    const Convention& c = in.pick(kConventions);
    const Matrix m = matrix_for(in, c);
    const Rot R = rotation_block(m.T.data());
    const Angles from_transform = run(c.from_transform, m.T.data(), 16);
    const Angles from_rot = run(c.from_rot, R.data(), 9);
    ZRL_FUZZ_CHECK(same_angles(from_transform, from_rot), "%s: Transform and Rot forms differ",
                   c.name);
    check_ranges_and_nan_flow(c, m.T, from_transform);
    // The X-Y-Z rule takes its third angle from R11 and R12 alone, not through the first angle:
    // next to gimbal lock, where these and the tested elements are all about the lock distance,
    // noise that is not of the constructor's product form turns the first and third angles
    // independently, and their sum, the turn that matters there, may be off by up to pi.
    // The angles are still finite and in range (checked above); the rebuild holds for the rest.
    const bool rebuilds = m.closeness == Closeness::kRelative ||
                          (m.closeness == Closeness::kAbsolute && c.build != eul2tr);
    if (rebuilds) {
        check_rebuild(c, m.T, from_transform);
    }
    check_unread_elements(in, c, m.T, from_transform);
}

// ---- Blocks ------------------------------------------------------------------------------

namespace {

using BlockFunction = void (*)(scicos_block*, int);

struct BlockEntry {
    const char* name;
    BlockFunction block;
    int (*wrapped)(const double*, const double*, const double*, double*);  // constructors
    zrl_test::Extractor extract;                                           // extractions
};

const BlockEntry kBlocks[] = {
    {"block_zyz2tr", block_zyz2tr, zyz2tr, nullptr},
    {"block_xyz2tr", block_xyz2tr, xyz2tr, nullptr},
    {"block_rpy2tr", block_rpy2tr, rpy2tr, nullptr},
    {"block_eul2tr", block_eul2tr, eul2tr, nullptr},
    {"block_t2zyz", block_t2zyz, nullptr, t2zyz},
    {"block_t2rpy", block_t2rpy, nullptr, t2rpy},
    {"block_t2eul", block_t2eul, nullptr, t2eul},
};

PortSize scalar_port(FuzzInput& in) {
    return PortSize{in.in_range(1, 3), in.in_range(1, 3)};
}

bool same_ports(const std::vector<std::vector<double>>& a,
                const std::vector<std::vector<double>>& b) {
    for (std::size_t p = 0; p < a.size(); ++p) {
        if (!same_bits(a[p].data(), b[p].data(), a[p].size())) {
            return false;
        }
    }
    return true;
}

// What the block must leave in its output ports on OutputUpdate: the wrapped function's result
// in the first doubles, the rest of each port as it was.
std::vector<std::vector<double>> expected_outputs(const BlockEntry& e, BlockRecord& record) {
    std::vector<std::vector<double>> out = record.outputs();
    const auto& inputs = record.inputs();
    if (e.wrapped) {
        e.wrapped(&inputs[0][0], &inputs[1][0], &inputs[2][0], out[0].data());
    } else {
        e.extract(inputs[0].data(), &out[0][0], &out[1][0], &out[2][0]);
    }
    return out;
}

}  // namespace

void check_block(FuzzInput& in) {
    const BlockEntry& e = in.pick(kBlocks);
    const PortSize transform{4, 4};
    std::vector<PortSize> ins;
    std::vector<PortSize> outs;
    if (e.wrapped) {
        ins = {scalar_port(in), scalar_port(in), scalar_port(in)};
        outs = {transform};
    } else {
        ins = {transform};
        outs = {scalar_port(in), scalar_port(in), scalar_port(in)};
    }
    BlockRecord record(ins, outs);
    for (auto& port : record.inputs()) {
        for (double& x : port) {
            x = in.value();
        }
    }
    std::uint64_t tag = 0;
    for (auto& port : record.outputs()) {
        for (double& x : port) {
            x = marker(tag++);
        }
    }
    const int flag = in.flag() ? OutputUpdate : in.int32();
    const std::vector<std::vector<double>> inputs_before = record.inputs();
    const std::vector<std::vector<double>> outputs_before = record.outputs();
    const auto expected = flag == OutputUpdate ? expected_outputs(e, record) : outputs_before;
    scicos_block before;
    std::memcpy(static_cast<void*>(&before), record.get(), sizeof before);

    e.block(record.get(), flag);

    ZRL_FUZZ_CHECK(std::memcmp(static_cast<void*>(&before), record.get(), sizeof before) == 0,
                   "%s changed its block record on flag %d", e.name, flag);
    ZRL_FUZZ_CHECK(same_ports(record.inputs(), inputs_before), "%s wrote an input on flag %d",
                   e.name, flag);
    ZRL_FUZZ_CHECK(same_ports(record.outputs(), expected), "%s: outputs wrong on flag %d", e.name,
                   flag);
}

}  // namespace zrl_fuzz
