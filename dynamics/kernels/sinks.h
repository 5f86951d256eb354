/*
 * Where the kernels put their results: element `offset` of a sample's output block goes where
 * that sample's block lies, in memory (one block per lane) or in a block of lane values that a
 * kernel keeps working on.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_SINKS_H
#define VANDRA_KERNELS_SINKS_H

#include <cstddef>
#include <cstdint>

#include "kernels/lanes.h"

namespace vandra {
namespace {

/* Output blocks in memory, one per sample: lane l's block begins `lane_step` doubles after lane
 * l-1's. On the scalar path the step is never used. */
template <class T>
struct BlockSink {
    double* base;
    std::ptrdiff_t lane_step;
    void put(std::ptrdiff_t offset, T value) const {
        Lanes<T>::scatter(base + offset, lane_step, value);
    }
    // Elements offset .. offset + count - 1 from values[0 .. count - 1]; a whole run of the
    // lanes' width goes with one store per lane.
    void put_run(std::ptrdiff_t offset, const T* values, int count) const {
        if (count == Lanes<T>::kWidth) {
            Lanes<T>::scatter_run(base + offset, lane_step, values);
            return;
        }
        for (int k = 0; k < count; ++k) {
            put(offset + k, values[k]);
        }
    }
};

/* The n x n elements value(i, j) into a sink, element (i, j) at offset i + j * ld, column by
 * column as put would take them one at a time, but gathered into runs of consecutive offsets of
 * the lanes' width: the lanes' stores, one element each of four samples' blocks, are what costs
 * most in writing large results, and a run takes a quarter of them. */
template <class T, class Sink, class Value>
inline void put_matrix(const Sink& sink, int32_t n, std::ptrdiff_t ld, const Value& value) {
    constexpr int kWidth = Lanes<T>::kWidth;
    T run[kWidth];
    int count = 0;
    std::ptrdiff_t start = 0;
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t i = 0; i < n; ++i) {
            const std::ptrdiff_t offset = i + j * ld;
            if (count > 0 && offset != start + count) {
                sink.put_run(start, run, count);
                count = 0;
            }
            if (count == 0) {
                start = offset;
            }
            run[count++] = value(i, j);
            if (count == kWidth) {
                sink.put_run(start, run, count);
                count = 0;
            }
        }
    }
    if (count > 0) {
        sink.put_run(start, run, count);
    }
}

/* A block of lane values that the kernels keep working on (the forward dynamics' mass matrix). */
template <class T>
struct LocalSink {
    T* values;
    void put(std::ptrdiff_t offset, T value) const { values[offset] = value; }
};

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_SINKS_H */
