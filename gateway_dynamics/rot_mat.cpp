// This library's own rot_mat, exported beside the commands: the link frame routine of libVandra,
// bit for bit.
#include "kernels/link_frame.h"
#include "vandra.h"

extern "C" __attribute__((visibility("default"))) void rot_mat(Link* link, double theta, double d,
                                                               int32_t dh_type) {
    vandra::set_link_frame(link, theta, d, dh_type);
}
