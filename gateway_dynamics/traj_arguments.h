// The arguments of the trajectory commands (vdr_traj_*), read in place and checked with messages
// that name them as the Scilab functions over these commands name them: joint vectors, limits,
// times, flags, motion plans and stacks of poses; and the creation of their results.
#ifndef VANDRA_TRAJ_ARGUMENTS_H
#define VANDRA_TRAJ_ARGUMENTS_H

#include <cstdint>

#include "scilab_host.h"
#include "vandra_trajectory.h"

namespace vandra_gw {
namespace traj {

// A real matrix argument with the name its messages give it.
struct Values {
    const char* name = "";
    zrl::host::Matrix m;

    int64_t count() const { return static_cast<int64_t>(m.size()); }
    double at(int64_t i) const { return m.data[i]; }
    bool empty() const { return m.size() == 0; }
    // Joint k's value of a limit given for every joint or once for all.
    double of_joint(int64_t k) const { return count() == 1 ? m.data[0] : m.data[k]; }
};

// Argument `position` as a real matrix named `name`; false after reporting.
bool read(const zrl::host::Call& call, int position, const char* name, Values& values);

// Every element finite: "<name> must be finite; <name>(i) is Nan" (an element of a matrix with
// several rows and columns as (r, c)).
bool check_finite(const zrl::host::Call& call, const Values& values);
// n elements, finite.
bool check_joint_vector(const zrl::host::Call& call, const Values& values, int64_t n,
                        const char* one_per);
// A limit: one value for all joints or one per joint (or none when `optional`), each positive
// and finite.
bool check_limit(const zrl::host::Call& call, const Values& values, int64_t joints, bool optional);
// Times: finite and strictly increasing.
bool check_times(const zrl::host::Call& call, const Values& t);
// One value, finite and positive (or, unless `positive`, 0 or more).
bool check_scalar(const zrl::host::Call& call, const Values& values, bool positive);
// One value, 0 or 1.
bool check_flag(const zrl::host::Call& call, const Values& values);

// A motion plan as the planning commands make it, with its joints and segments.
struct Plan {
    int32_t joints = 0;
    int32_t segments = 0;
    double start = 0;
    double end = 0;
    const VandraSegment* plan = nullptr;
};
bool read_plan(const zrl::host::Call& call, const Values& values, Plan& plan);

// A 4 x 4M stack of homogeneous transforms (M >= 1): finite, last rows 0 0 0 1, rotations
// orthonormal within kOrthonormal and not reflections; `poses` is M.
constexpr double kOrthonormal = 1e-6;
bool check_poses(const zrl::host::Call& call, const Values& values, int32_t& poses);

// Whether a Scilab matrix holds a result of rows x cols; false after reporting.
bool check_result_size(const zrl::host::Call& call, int64_t rows, int64_t cols);
// A new real result of rows x cols, refused when a Scilab matrix cannot hold it; null after
// reporting.
scilabVar create_result(const zrl::host::Call& call, int64_t rows, int64_t cols, double*& data);

// A plan result of n joints and S segments each: the matrix, its header (n and S written, the
// span to write, the rest zeros) and the segments to fill; null after reporting.
scilabVar create_plan(const zrl::host::Call& call, int64_t joints, int64_t segments,
                      double*& header, VandraSegment*& plan);

}  // namespace traj
}  // namespace vandra_gw

#endif  // VANDRA_TRAJ_ARGUMENTS_H
