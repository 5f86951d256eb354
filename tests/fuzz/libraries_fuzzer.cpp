// Fuzz target over the library routines of libZerlane and libVandra: one byte of the input chooses
// the family of routines, the rest supplies their arguments.
#include <cstddef>
#include <cstdint>

#include "failing_malloc.h"
#include "fuzz_input.h"
#include "library_properties.h"

namespace {

using Check = void (*)(zrl_fuzz::FuzzInput&);

const Check kChecks[] = {
    zrl_fuzz::check_constructor,
    zrl_fuzz::check_extraction,
    zrl_fuzz::check_block,
    zrl_fuzz::check_vector_operations,
    zrl_fuzz::check_link_frame,
    zrl_fuzz::check_records,
    zrl_fuzz::check_newton_euler,
    zrl_fuzz::check_printers,
    // Appended: an input's last byte chooses the entry, so the earlier ones keep their indices.
    zrl_fuzz::check_link_frames,
    zrl_fuzz::check_joint_space,
    zrl_fuzz::check_forward_dynamics,
    zrl_fuzz::check_kinematics,
    zrl_fuzz::check_batches,
    zrl_fuzz::check_dynamics_block,
    zrl_fuzz::check_arm_poses,
    zrl_fuzz::check_numerical_ik,
    zrl_fuzz::check_analytic_ik,
    zrl_fuzz::check_manipulability,
    zrl_fuzz::check_derivatives,
    zrl_fuzz::check_trajectory,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zrl_fuzz::FuzzInput in(data, size);
    zrl_fuzz::watch_allocations(-1);  // no failure left armed by the input before
    in.pick(kChecks)(in);
    return 0;
}
