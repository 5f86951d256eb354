// The links of a fitted chain as rows of VANDRA_URDF_LINK_VALUES values in one convention: DH
// parameters, joint type and offset, the body's mass properties in its DH frame, the drive
// terms the file holds (damping, friction), the limits.
#ifndef VANDRA_URDF_LINK_TABLE_H
#define VANDRA_URDF_LINK_TABLE_H

#include <array>
#include <vector>

#include "dh_fit.h"
#include "serial_chain.h"
#include "vandra_urdf.h"

namespace vandra_urdf {

using LinkRow = std::array<double, VANDRA_URDF_LINK_VALUES>;

// The mass, centre of mass and inertia about it, in the coordinates of `frame`, of the pieces
// given in the coordinates `frame` is given in. Without mass the centre is the frame's origin.
struct BodyInertia {
    double mass = 0.0;
    Vec3 centre;
    Mat3 inertia;
};
BodyInertia body_in_frame(const std::vector<MassPiece>& pieces, const Frame& frame);

// dh_type 0 standard, 1 modified.
std::vector<LinkRow> link_table(const SerialChain& chain, const DhFit& fit, int dh_type);

}  // namespace vandra_urdf

#endif  // VANDRA_URDF_LINK_TABLE_H
