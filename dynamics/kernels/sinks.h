/*
 * Where the kernels put their results: element `offset` of a sample's output block goes where
 * that sample's block lies, in memory (one block per lane) or in a block of lane values that a
 * kernel keeps working on.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_SINKS_H
#define VANDRA_KERNELS_SINKS_H

#include <cstddef>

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
};

/* A block of lane values that the kernels keep working on (the forward dynamics' mass matrix). */
template <class T>
struct LocalSink {
    T* values;
    void put(std::ptrdiff_t offset, T value) const { values[offset] = value; }
};

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_SINKS_H */
