/*
 * The work area that a caller gives the joint-space functions (vandra_workspace_size bytes): its
 * layout, and the forward dynamics' working values in it.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_WORK_AREA_H
#define VANDRA_KERNELS_WORK_AREA_H

#include <cstddef>
#include <cstdint>

#include "kernels/forward_dynamics.h"
#include "vandra.h"

namespace vandra {
namespace {

/* The caller's work area of vandra_workspace_size(n) bytes: n link records, then
 * n * n + 5 * n doubles. */
inline std::size_t work_link_count(int32_t n) {
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

inline Link* work_links(void* work) {
    return static_cast<Link*>(work);
}

inline double* work_values(void* work, int32_t n) {
    return reinterpret_cast<double*>(static_cast<char*>(work) + work_link_count(n) * sizeof(Link));
}

inline std::size_t work_bytes(int32_t n) {
    const std::size_t count = work_link_count(n);
    return count * sizeof(Link) + (count * count + 5 * count) * sizeof(double);
}

/* The forward dynamics' working values in the doubles of a work area. */
inline ForwardScratch<double> forward_scratch_in(double* values, int32_t n) {
    const std::ptrdiff_t count = n;
    double* M = values;
    double* rhs = M + count * count;
    return ForwardScratch<double>{
        M, rhs, rhs + count, rhs + 2 * count, rhs + 3 * count, rhs + 4 * count};
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_WORK_AREA_H */
