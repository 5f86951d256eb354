// A block record laid out as the simulator builds it for a type 4 computational function: port
// counts, the rows/columns/types table of each side and one heap buffer per port, sized exactly as
// declared, so that AddressSanitizer reports any access past a port. Every other field is zero.
#ifndef ZRL_TESTS_BLOCK_RECORD_H
#define ZRL_TESTS_BLOCK_RECORD_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "zerlane_blocks.h"

// What the tests put in a port to see whether a block writes it: a NaN with a recognisable
// payload, which no block computes from the inputs the tests use.
inline double marker() {
    const std::uint64_t bits = 0x7ff4dead0000beefULL;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct PortSize {
    int rows;
    int cols;
    std::size_t count() const { return static_cast<std::size_t>(rows) * cols; }
};

class BlockRecord {
  public:
    BlockRecord(const std::vector<PortSize>& in, const std::vector<PortSize>& out)
        : insz_(size_table(in)), outsz_(size_table(out)) {
        for (const PortSize& p : in) {
            inputs_.emplace_back(p.count());
        }
        for (const PortSize& p : out) {
            outputs_.emplace_back(p.count());
        }
        for (std::vector<double>& buffer : inputs_) {
            in_ptrs_.push_back(buffer.data());
        }
        for (std::vector<double>& buffer : outputs_) {
            out_ptrs_.push_back(buffer.data());
        }
        std::memset(static_cast<void*>(&block_), 0, sizeof block_);
        block_.type = 4;
        block_.nin = static_cast<int>(in.size());
        block_.insz = insz_.data();
        block_.inptr = in_ptrs_.data();
        block_.nout = static_cast<int>(out.size());
        block_.outsz = outsz_.data();
        block_.outptr = out_ptrs_.data();
    }
    BlockRecord(const BlockRecord&) = delete;
    BlockRecord& operator=(const BlockRecord&) = delete;

    scicos_block* get() { return &block_; }
    std::vector<double>& input(int port) { return inputs_.at(port); }
    std::vector<double>& output(int port) { return outputs_.at(port); }
    std::vector<std::vector<double>>& inputs() { return inputs_; }
    std::vector<std::vector<double>>& outputs() { return outputs_; }

  private:
    // Rows of every port, then columns, then data types (all real doubles).
    static std::vector<int> size_table(const std::vector<PortSize>& ports) {
        std::vector<int> table;
        for (const PortSize& p : ports) {
            table.push_back(p.rows);
        }
        for (const PortSize& p : ports) {
            table.push_back(p.cols);
        }
        for (std::size_t i = 0; i < ports.size(); ++i) {
            table.push_back(SCSREAL_N);
        }
        return table;
    }

    std::vector<int> insz_;
    std::vector<int> outsz_;
    std::vector<std::vector<double>> inputs_;
    std::vector<std::vector<double>> outputs_;
    std::vector<void*> in_ptrs_;
    std::vector<void*> out_ptrs_;
    scicos_block block_;
};

#endif  // ZRL_TESTS_BLOCK_RECORD_H
