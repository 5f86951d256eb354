/*
 * The arm routines' view of a robot: its links copied into the caller's work area, so that their
 * frames can be set for any joint vector without writing the caller's robot, with the pose and
 * the Jacobian of the tool point in the base frame. And the layout of that work area. Private to
 * libVandra.
 */
#ifndef VANDRA_IK_ARM_MODEL_H
#define VANDRA_IK_ARM_MODEL_H

#include <cstddef>
#include <cstdint>

#include "kernels/pose_math.h"
#include "vandra.h"

namespace vandra {
namespace ik {

using namespace vandra::pose;  // the arm routines' frames are the shared rigid transforms

// The work area of vandra_ik_workspace_size(n): n link records, then doubles.
struct WorkArea {
    Link* links;
    double* constants;  // 4 n: the links' frame constants
    double* J;          // 6 x n, column-major
    double* H;          // n x n
    double* A;          // n x n
    double* g;          // n each from here on
    double* rhs;
    double* dq;
    double* z;
    double* q;
    double* q_try;
    double* q_best;
    double* q_start;
    double* lo;
    double* hi;
    double* held;  // 1 for a joint the step leaves where it is
};

std::size_t work_bytes(int32_t n);
WorkArea work_in(void* work, int32_t n);

class ArmModel {
  public:
    // tool: null or 16 doubles (the tool in the last link's frame).
    ArmModel(const Robot& robot, const double* tool, const WorkArea& work);

    int32_t size() const { return robot_.n_links; }
    // Whether joint k moves (revolute or prismatic), and whether it turns.
    bool moves(int32_t k) const;
    bool turns(int32_t k) const;
    // The sum of the link lengths and offsets and the tool's offset: the scale of the arm's
    // positions (1 for an arm without lengths).
    double length() const { return length_; }

    // The last link's frame in the base frame: a homogeneous transform, 16 doubles.
    struct Flange {
        double T[16];
    };

    // Sets the links' frames for the joint vector q (joint k at q[k * stride]).
    void place(const double* q, int32_t stride = 1);
    // The last link's frame and the tool's, in the base frame, for the frames placed.
    Flange flange() const;
    Frame tool_pose(const Flange& flange) const;
    // The 6 x n Jacobian of the tool point in the base frame (ld 6), for the frames placed.
    void jacobian(const Flange& flange, double* J) const;

  private:
    Robot robot_;
    const double* constants_;
    const double* tool_;  // null for none
    double length_;
};

}  // namespace ik
}  // namespace vandra

#endif /* VANDRA_IK_ARM_MODEL_H */
