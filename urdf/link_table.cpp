#include "link_table.h"

namespace vandra_urdf {

BodyInertia body_in_frame(const std::vector<MassPiece>& pieces, const Frame& frame) {
    const Mat3 back = transposed(frame.R);
    BodyInertia body;
    std::vector<MassPiece> local;
    for (const MassPiece& piece : pieces) {
        local.push_back(
            {piece.mass, back * (piece.centre - frame.p), rotated_inertia(back, piece.inertia)});
        body.mass += piece.mass;
    }
    if (body.mass > 0.0) {
        // Weights of at most one: no overflow however small the mass.
        for (const MassPiece& piece : local) {
            body.centre = body.centre + (piece.mass / body.mass) * piece.centre;
        }
    }
    for (const MassPiece& piece : local) {
        body.inertia = body.inertia + piece.inertia +
                       point_mass_inertia(piece.mass, piece.centre - body.centre);
    }
    return body;
}

std::vector<LinkRow> link_table(const SerialChain& chain, const DhFit& fit, int dh_type) {
    std::vector<LinkRow> rows;
    for (std::size_t k = 0; k < chain.joints.size(); ++k) {
        const MovingJoint& joint = chain.joints[k];
        const DhJoint& dh = fit.joints[k];
        const bool modified = dh_type == 1;
        // Modified: the twist and length before the frame, which is on the joint's own axis.
        const DhJoint* normal = modified ? (k > 0 ? &fit.joints[k - 1] : nullptr) : &dh;
        const BodyInertia body = body_in_frame(joint.pieces, modified ? dh.modified : dh.standard);

        LinkRow p{};
        p[0] = normal != nullptr ? normal->a : 0.0;
        p[1] = normal != nullptr ? normal->alpha : 0.0;
        p[2] = joint.prismatic ? 0.0 : dh.d;
        p[3] = joint.prismatic ? dh.theta : 0.0;
        p[4] = joint.prismatic ? 1.0 : 0.0;
        p[5] = 0.0;
        p[6] = joint.prismatic ? dh.d : dh.theta;
        p[7] = body.mass;
        p[8] = body.centre.x;
        p[9] = body.centre.y;
        p[10] = body.centre.z;
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) {
                p[static_cast<std::size_t>(11 + 3 * c + r)] = body.inertia.e[r][c];
            }
        }
        p[20] = 0.0;  // rotor inertia: none in a URDF
        p[21] = 1.0;  // the joint's own damping and friction, through a unit gear ratio
        p[22] = joint.damping;
        p[23] = joint.friction;
        p[24] = -joint.friction;
        p[VANDRA_URDF_LIMIT_LOWER] = joint.lower;
        p[VANDRA_URDF_LIMIT_UPPER] = joint.upper;
        rows.push_back(p);
    }
    return rows;
}

}  // namespace vandra_urdf
