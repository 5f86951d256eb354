// The Xcos computational functions driven through a real block record: on OutputUpdate they give
// exactly what the wrapped conversion gives, on every other flag they touch nothing, and they use
// only the first double of a scalar port.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "block_record.h"
#include "zerlane_blocks.h"

namespace {

using BlockFunction = void (*)(scicos_block*, int);
using Constructor = int (*)(const double*, const double*, const double*, double*);
using Extraction = int (*)(const double*, double*, double*, double*);

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kTransformSize = 16;
const PortSize kScalar{1, 1};
const PortSize kTransformPort{4, 4};

struct ConstructorBlock {
    const char* name;
    BlockFunction block;
    Constructor wrapped;
};

struct ExtractionBlock {
    const char* name;
    BlockFunction block;
    Extraction wrapped;
};

const ConstructorBlock kConstructors[] = {
    {"block_zyz2tr", block_zyz2tr, zyz2tr},
    {"block_xyz2tr", block_xyz2tr, xyz2tr},
    {"block_rpy2tr", block_rpy2tr, rpy2tr},
    {"block_eul2tr", block_eul2tr, eul2tr},
};

const ExtractionBlock kExtractions[] = {
    {"block_t2zyz", block_t2zyz, t2zyz},
    {"block_t2rpy", block_t2rpy, t2rpy},
    {"block_t2eul", block_t2eul, t2eul},
};

struct Triple {
    double a, b, c;
};

// Regular and gimbal-lock angles, range folding, signed zeros and non-finite values.
const Triple kTriples[] = {
    {0.3, 0.0, 0.5},  {0.3, kPi / 2, 0.5}, {0.3, -kPi / 2, 0.5}, {0.3, kPi, 0.5},
    {0.1, -0.2, 0.3}, {0.1, 2.0, 0.3},     {-2.5, 1.0, 3.0},     {-0.0, 0.0, -0.0},
    {1.0, 2.0, 3.0},  {kNaN, 1.0, 2.0},    {kInf, 0.0, 0.0},     {1e300, -1e-300, 7.0},
};

// Every request of the simulator other than OutputUpdate, and values it never sends.
const int kOtherFlags[] = {CosError,
                           DerivativeState,
                           StateUpdate,
                           OutputEventTiming,
                           Initialization,
                           Ending,
                           ReInitialization,
                           ContinuousPropertiesUpdate,
                           ZeroCrossing,
                           Jacobian,
                           8,
                           -1,
                           42};

void fill(std::vector<std::vector<double>>& ports, double value) {
    for (std::vector<double>& port : ports) {
        port.assign(port.size(), value);
    }
}

bool same_bits(const double* a, const double* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(double)) == 0;
}

std::string describe(const double* values, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        char item[40];
        std::snprintf(item, sizeof item, "%s%.17g", i ? " " : "", values[i]);
        text += item;
    }
    return text;
}

// Transforms the extraction blocks are fed: built ones, the exact special rotations, a matrix
// that is no rotation, non-finite elements and the tested-element threshold.
std::vector<std::vector<double>> extraction_inputs() {
    std::vector<std::vector<double>> inputs;
    for (const ConstructorBlock& c : kConstructors) {
        for (const Triple& t : kTriples) {
            std::vector<double> T(kTransformSize);
            c.wrapped(&t.a, &t.b, &t.c, T.data());
            inputs.push_back(T);
        }
    }
    const std::vector<double> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<double> quarter_x = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
    std::vector<double> half_y = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    std::vector<double> zeros(kTransformSize, 0.0);
    std::vector<double> not_rotation(kTransformSize);
    for (int i = 0; i < kTransformSize; ++i) {
        not_rotation[i] = 0.37 * i - 2.1;
    }
    std::vector<double> with_nan = identity;
    with_nan[8] = kNaN;
    std::vector<double> at_threshold = identity;
    at_threshold[8] = std::ldexp(1.0, -52);
    std::vector<double> below_threshold = identity;
    below_threshold[8] = std::ldexp(1.0, -53);
    for (const std::vector<double>& T : {identity, quarter_x, half_y, zeros, not_rotation, with_nan,
                                         at_threshold, below_threshold}) {
        inputs.push_back(T);
    }
    return inputs;
}

BlockRecord& load(BlockRecord& record, const Triple& t) {
    record.input(0)[0] = t.a;
    record.input(1)[0] = t.b;
    record.input(2)[0] = t.c;
    return record;
}

TEST(ConstructorBlocks, OutputUpdateGivesTheWrappedTransformBitForBit) {
    for (const ConstructorBlock& c : kConstructors) {
        for (const Triple& t : kTriples) {
            BlockRecord record({kScalar, kScalar, kScalar}, {kTransformPort});
            fill(record.outputs(), marker());
            c.block(load(record, t).get(), OutputUpdate);

            double expected[kTransformSize];
            c.wrapped(&t.a, &t.b, &t.c, expected);
            EXPECT_TRUE(same_bits(record.output(0).data(), expected, kTransformSize))
                << c.name << " on " << describe(&t.a, 1) << ", " << describe(&t.b, 1) << ", "
                << describe(&t.c, 1) << ": got " << describe(record.output(0).data(), 16)
                << ", expected " << describe(expected, 16);
        }
    }
}

TEST(ExtractionBlocks, OutputUpdateGivesTheWrappedAnglesBitForBit) {
    for (const ExtractionBlock& e : kExtractions) {
        for (const std::vector<double>& T : extraction_inputs()) {
            BlockRecord record({kTransformPort}, {kScalar, kScalar, kScalar});
            record.input(0) = T;
            record.get()->inptr[0] = record.input(0).data();
            fill(record.outputs(), marker());
            e.block(record.get(), OutputUpdate);

            double expected[3];
            e.wrapped(T.data(), &expected[0], &expected[1], &expected[2]);
            const double got[3] = {record.output(0)[0], record.output(1)[0], record.output(2)[0]};
            EXPECT_TRUE(same_bits(got, expected, 3))
                << e.name << " on " << describe(T.data(), 16) << ": got " << describe(got, 3)
                << ", expected " << describe(expected, 3);
        }
    }
}

// The record is the simulator's: a computational function of these blocks writes port data only.
template <typename Block>
void expect_untouched_on_other_flags(const Block& b, const std::vector<PortSize>& in,
                                     const std::vector<PortSize>& out) {
    for (int flag : kOtherFlags) {
        BlockRecord record(in, out);
        fill(record.inputs(), 0.25);
        fill(record.outputs(), marker());
        scicos_block before;
        std::memcpy(static_cast<void*>(&before), record.get(), sizeof before);

        b.block(record.get(), flag);

        EXPECT_EQ(std::memcmp(static_cast<void*>(&before), record.get(), sizeof before), 0)
            << b.name << " changed its record on flag " << flag;
        for (const std::vector<double>& port : record.inputs()) {
            const std::vector<double> quarter(port.size(), 0.25);
            EXPECT_TRUE(same_bits(port.data(), quarter.data(), port.size()))
                << b.name << " changed an input on flag " << flag;
        }
        for (const std::vector<double>& port : record.outputs()) {
            const std::vector<double> markers(port.size(), marker());
            EXPECT_TRUE(same_bits(port.data(), markers.data(), port.size()))
                << b.name << " wrote an output on flag " << flag;
        }
    }
}

TEST(ConstructorBlocks, EveryOtherFlagLeavesRecordAndPortsUntouched) {
    for (const ConstructorBlock& c : kConstructors) {
        expect_untouched_on_other_flags(c, {kScalar, kScalar, kScalar}, {kTransformPort});
    }
}

TEST(ExtractionBlocks, EveryOtherFlagLeavesRecordAndPortsUntouched) {
    for (const ExtractionBlock& e : kExtractions) {
        expect_untouched_on_other_flags(e, {kTransformPort}, {kScalar, kScalar, kScalar});
    }
}

TEST(ConstructorBlocks, OutputUpdateChangesNoRecordField) {
    for (const ConstructorBlock& c : kConstructors) {
        BlockRecord record({kScalar, kScalar, kScalar}, {kTransformPort});
        load(record, {0.1, 0.2, 0.3});
        scicos_block before;
        std::memcpy(static_cast<void*>(&before), record.get(), sizeof before);
        c.block(record.get(), OutputUpdate);
        EXPECT_EQ(std::memcmp(static_cast<void*>(&before), record.get(), sizeof before), 0)
            << c.name;
    }
}

// A wider port contributes its first element only; the others hold values that would show.
TEST(ConstructorBlocks, WiderInputPortsContributeTheirFirstElementOnly) {
    const PortSize wide{3, 2};
    for (const ConstructorBlock& c : kConstructors) {
        BlockRecord record({wide, wide, wide}, {kTransformPort});
        fill(record.inputs(), kNaN);
        const Triple t{0.3, -1.1, 2.4};
        c.block(load(record, t).get(), OutputUpdate);

        double expected[kTransformSize];
        c.wrapped(&t.a, &t.b, &t.c, expected);
        EXPECT_TRUE(same_bits(record.output(0).data(), expected, kTransformSize))
            << c.name << ": got " << describe(record.output(0).data(), 16);
    }
}

TEST(ExtractionBlocks, WiderOutputPortsGetTheirFirstElementOnly) {
    const PortSize wide{2, 3};
    const Triple t{0.4, 0.5, 0.6};
    for (const ExtractionBlock& e : kExtractions) {
        BlockRecord record({kTransformPort}, {wide, wide, wide});
        rpy2tr(&t.a, &t.b, &t.c, record.input(0).data());
        fill(record.outputs(), marker());
        e.block(record.get(), OutputUpdate);

        double expected[3];
        e.wrapped(record.input(0).data(), &expected[0], &expected[1], &expected[2]);
        for (int port = 0; port < 3; ++port) {
            const std::vector<double>& data = record.output(port);
            EXPECT_TRUE(same_bits(data.data(), &expected[port], 1)) << e.name << " port " << port;
            const std::vector<double> markers(data.size() - 1, marker());
            EXPECT_TRUE(same_bits(data.data() + 1, markers.data(), markers.size()))
                << e.name << " wrote past the first element of output port " << port;
        }
    }
}

// Values fixed independently of the conversions' code.
TEST(ConstructorBlocks, TranslationBlockGivesIdentityRotationWithThePosition) {
    BlockRecord record({kScalar, kScalar, kScalar}, {kTransformPort});
    fill(record.outputs(), 7.0);
    block_xyz2tr(load(record, {1.0, 2.0, 3.0}).get(), OutputUpdate);
    const std::vector<double> expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    EXPECT_EQ(record.output(0), expected);
}

TEST(ConstructorBlocks, ZyzWithoutMiddleTurnIsOneTurnAboutZ) {
    BlockRecord record({kScalar, kScalar, kScalar}, {kTransformPort});
    fill(record.outputs(), 7.0);
    block_zyz2tr(load(record, {0.3, 0.0, 0.5}).get(), OutputUpdate);
    const std::vector<double>& T = record.output(0);
    EXPECT_NEAR(T[0], std::cos(0.8), 1e-15);
    EXPECT_NEAR(T[1], std::sin(0.8), 1e-15);
    EXPECT_NEAR(T[4], -std::sin(0.8), 1e-15);
    EXPECT_NEAR(T[5], std::cos(0.8), 1e-15);
    for (int exact_zero : {2, 3, 6, 7, 8, 9, 11, 12, 13, 14}) {
        EXPECT_EQ(T[exact_zero], 0.0) << "index " << exact_zero;
    }
    EXPECT_EQ(T[10], 1.0);
    EXPECT_EQ(T[15], 1.0);
}

// Two blocks sharing one buffer as a link does: the roll-pitch-yaw gimbal lock.
TEST(BlockChain, RpyThroughTransformAndBackAtGimbalLock) {
    BlockRecord build({kScalar, kScalar, kScalar}, {kTransformPort});
    BlockRecord extract({kTransformPort}, {kScalar, kScalar, kScalar});
    extract.get()->inptr[0] = build.output(0).data();
    block_rpy2tr(load(build, {0.3, kPi / 2, 0.5}).get(), OutputUpdate);
    block_t2rpy(extract.get(), OutputUpdate);

    EXPECT_EQ(extract.output(0)[0], 0.0);
    EXPECT_FALSE(std::signbit(extract.output(0)[0]));
    EXPECT_NEAR(extract.output(1)[0], kPi / 2, 1e-15);
    EXPECT_NEAR(extract.output(2)[0], 0.2, 1e-15);
}

}  // namespace
