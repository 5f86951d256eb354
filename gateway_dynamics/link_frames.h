// The link frames of one call of vandra, set sample by sample.
#ifndef VANDRA_LINK_FRAMES_H
#define VANDRA_LINK_FRAMES_H

#include "command_memory.h"
#include "vandra.h"

namespace vandra_gw {

// Sets every link's frame for one joint sample with the values rot_mat would give, to the bit.
// What stays fixed over the samples, the sine and cosine of each link's twist and of a prismatic
// link's joint angle, is computed once in prepare().
class LinkFrames {
  public:
    // For the first n_links links of the robot; false when out of memory.
    bool prepare(const Robot& robot);

    // q_row[k * stride] is the coordinate of joint k. Joint types are 0 or 1.
    void set(Robot& robot, const double* q_row, int stride) const;

  private:
    struct FixedTrig {
        double sin_alpha;
        double cos_alpha;
        double sin_theta;
        double cos_theta;
    };
    zrl::CommandArray<FixedTrig> fixed_;
};

}  // namespace vandra_gw

#endif  // VANDRA_LINK_FRAMES_H
