#include "urdf_writer.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "rigid.h"
#include "urdf_document.h"

namespace vandra_urdf {

namespace {

// The values of one row of VandraUrdfRobot.links, by name.
struct DhLink {
    explicit DhLink(const double* p)
        : a(p[0]),
          alpha(p[1]),
          d(p[2]),
          theta(p[3]),
          joint(p[4]),
          offset(p[6]),
          mass(p[7]),
          centre{p[8], p[9], p[10]},
          Jm(p[20]),
          G(p[21]),
          Bm(p[22]),
          Tc_pos(p[23]),
          Tc_neg(p[24]),
          lower(p[VANDRA_URDF_LIMIT_LOWER]),
          upper(p[VANDRA_URDF_LIMIT_UPPER]) {
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) {
                inertia.e[r][c] = p[11 + 3 * c + r];
            }
        }
    }
    bool prismatic() const { return std::trunc(joint) == 1.0; }
    // The joint frame at q = 0 from the frame before it: Rz(theta) Tz(d) at the joint's zero.
    Frame joint_zero() const {
        const double angle = prismatic() ? theta : offset;
        const double length = prismatic() ? offset : d;
        return Frame::rotation(rot_z(angle)) * Frame::translation({0, 0, length});
    }
    // The normal after (standard) or before (modified) the joint: Tx(a) Rx(alpha).
    Frame normal() const { return Frame::translation({a, 0, 0}) * Frame::rotation(rot_x(alpha)); }

    double a, alpha, d, theta, joint, offset, mass;
    Vec3 centre;
    Mat3 inertia;
    double Jm, G, Bm, Tc_pos, Tc_neg, lower, upper;
};

std::string link_label(int k) {
    return "link " + std::to_string(k + 1);
}

void check_link(const double* p, int k) {
    for (int i = 0; i < 25; ++i) {
        if (!std::isfinite(p[i])) {
            throw Failure(link_label(k) + ": parameter " + std::to_string(i + 1) +
                          " is not finite");
        }
    }
    for (int i : {VANDRA_URDF_LIMIT_LOWER, VANDRA_URDF_LIMIT_UPPER}) {
        if (std::isnan(p[i])) {
            throw Failure(link_label(k) + ": a joint limit is not a number");
        }
    }
    const DhLink link(p);
    const double type = std::trunc(link.joint);
    if (type != 0.0 && type != 1.0) {
        throw Failure(link_label(k) + ": joint type " + number_text(link.joint) +
                      " is neither revolute (0) nor prismatic (1)");
    }
    if (link.mass < 0.0) {
        throw Failure(link_label(k) + " has a negative mass");
    }
    double largest = 0.0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            largest = std::fmax(largest, std::fabs(link.inertia.e[r][c]));
        }
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < r; ++c) {
            if (std::fabs(link.inertia.e[r][c] - link.inertia.e[c][r]) > 1e-12 * largest) {
                throw Failure(link_label(k) + ": the inertia tensor is not symmetric");
            }
        }
    }
}

Frame rigid_transform(const double* T, const char* what) {
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(T[i])) {
            throw Failure(std::string("the ") + what + " is not finite");
        }
    }
    const Frame f = from_homogeneous(T);
    const Mat3 gram = transposed(f.R) * f.R;
    double off = std::fabs(T[3]) + std::fabs(T[7]) + std::fabs(T[11]) + std::fabs(T[15] - 1.0);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            off = std::fmax(off, std::fabs(gram.e[r][c] - (r == c ? 1.0 : 0.0)));
        }
    }
    const double det = dot(f.x(), cross(f.y(), f.z()));
    if (off > 1e-9 || det < 0.0) {
        throw Failure(std::string("the ") + what + " is not a rigid transform");
    }
    return f;
}

// Whether the bytes are UTF-8: no stray or missing continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
bool is_utf8(const std::string& text) {
    for (std::size_t k = 0; k < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[k]);
        int extra = 0;  // the continuation bytes the lead byte announces
        while (extra < 5 && (lead & (0x80u >> extra)) != 0) {
            ++extra;
        }
        extra = extra == 0 ? 0 : extra - 1;
        if ((extra == 0 && lead >= 0x80) || extra > 3 || k + extra >= text.size() + (extra == 0)) {
            return false;
        }
        unsigned long c = lead & (0x7Fu >> extra);
        for (int i = 1; i <= extra; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[k + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3Fu);
        }
        static const unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        k += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string escaped(const std::string& text) {
    if (!is_utf8(text)) {
        throw Failure("the robot's name is not UTF-8 text");
    }
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\t':
            case '\n':
            case '\r':
                out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                break;
            default:
                // XML has no other character below the space, not even as a reference.
                if (static_cast<unsigned char>(c) < 0x20) {
                    throw Failure("the robot's name holds a control character");
                }
                out += c;
        }
    }
    return out;
}

std::string triple(const Vec3& v) {
    return number_text(v.x) + " " + number_text(v.y) + " " + number_text(v.z);
}

std::string origin_element(const Frame& f) {
    return "<origin xyz=\"" + triple(f.p) + "\" rpy=\"" + triple(to_rpy(f.R)) + "\"/>";
}

// A limit the file cannot hold as infinity: the largest double, which the reader takes back as
// none.
double finite_limit(double value) {
    return std::isinf(value) ? std::copysign(DBL_MAX, value) : value;
}

std::string joint_element(const DhLink& link, int k, const Frame& origin) {
    const std::string parent = k == 0 ? "base_link" : "link_" + std::to_string(k);
    const bool continuous = !link.prismatic() && std::isinf(link.lower) && std::isinf(link.upper) &&
                            link.lower < 0.0 && link.upper > 0.0;
    const char* type = link.prismatic() ? "prismatic" : continuous ? "continuous" : "revolute";
    std::string text = "  <joint name=\"joint_" + std::to_string(k + 1) + "\" type=\"" + type +
                       "\">\n    <parent link=\"" + parent + "\"/>\n    <child link=\"link_" +
                       std::to_string(k + 1) + "\"/>\n    " + origin_element(origin) +
                       "\n    <axis xyz=\"0 0 1\"/>\n";
    if (!continuous) {
        text += "    <limit lower=\"" + number_text(finite_limit(link.lower)) + "\" upper=\"" +
                number_text(finite_limit(link.upper)) + "\" effort=\"0\" velocity=\"0\"/>\n";
    }
    const double damping = link.G * link.G * link.Bm;
    const double friction = std::fabs(link.G) * (link.Tc_pos - link.Tc_neg) / 2.0;
    if (damping != 0.0 || friction != 0.0) {
        text += "    <dynamics damping=\"" + number_text(damping) + "\" friction=\"" +
                number_text(friction) + "\"/>\n";
    }
    return text + "  </joint>\n";
}

// The body in the link's URDF frame, where the DH frame lies at `dh_frame`.
std::string link_element(const DhLink& link, int k, const Frame& dh_frame) {
    const std::string name = "link_" + std::to_string(k + 1);
    const Mat3 I = rotated_inertia(dh_frame.R, link.inertia);
    bool massless = link.mass == 0.0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            massless = massless && I.e[r][c] == 0.0;
        }
    }
    if (massless) {
        return "  <link name=\"" + name + "\"/>\n";
    }
    // The mean of the mirror elements: symmetric to the last bit.
    auto element = [&I](int r, int c) { return number_text((I.e[r][c] + I.e[c][r]) / 2.0); };
    return "  <link name=\"" + name + "\">\n    <inertial>\n      <origin xyz=\"" +
           triple(dh_frame * link.centre) + "\" rpy=\"0 0 0\"/>\n      <mass value=\"" +
           number_text(link.mass) + "\"/>\n      <inertia ixx=\"" + element(0, 0) + "\" ixy=\"" +
           element(0, 1) + "\" ixz=\"" + element(0, 2) + "\" iyy=\"" + element(1, 1) + "\" iyz=\"" +
           element(1, 2) + "\" izz=\"" + element(2, 2) + "\"/>\n    </inertial>\n  </link>\n";
}

std::string drives_comment(const VandraUrdfRobot& robot) {
    std::string text =
        "<!-- Written from a robot in " +
        std::string(robot.dh_type == 1 ? "modified" : "standard") +
        " Denavit-Hartenberg parameters: link_k moves\n"
        "     with joint_k in the DH frame of link k; tool0 is the robot's tool frame.\n"
        "     Each joint's damping is G^2 Bm and its friction |G| (c+ - c-) / 2, from the viscous\n"
        "     friction Bm, the Coulomb friction [c+ c-] and the gear ratio G. The limits' effort\n"
        "     and velocity are no part of the robot: written as 0. What a URDF cannot hold:\n";
    for (int k = 0; k < robot.n_links; ++k) {
        const DhLink link(robot.links + VANDRA_URDF_LINK_VALUES * k);
        text += "     joint_" + std::to_string(k + 1) +
                ": rotor inertia Jm = " + number_text(link.Jm) +
                ", gear ratio G = " + number_text(link.G);
        if (link.Tc_neg != -link.Tc_pos) {
            text += ", Coulomb friction [c+ c-] = [" + number_text(link.Tc_pos) + " " +
                    number_text(link.Tc_neg) + "]";
        }
        text += "\n";
    }
    return text + "-->\n";
}

}  // namespace

std::string number_text(double value) {
    char buffer[64];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

std::string urdf_document(const VandraUrdfRobot& robot) {
    if (robot.dh_type != 0 && robot.dh_type != 1) {
        throw Failure("the DH convention must be 0 (standard) or 1 (modified), not " +
                      std::to_string(robot.dh_type));
    }
    if (robot.n_links < 1 || robot.links == nullptr) {
        throw Failure("a robot of no links has no URDF");
    }
    for (int k = 0; k < robot.n_links; ++k) {
        check_link(robot.links + VANDRA_URDF_LINK_VALUES * k, k);
    }
    const Frame base = rigid_transform(robot.base, "base");
    const Frame tool = rigid_transform(robot.tool, "tool");
    const std::string name =
        robot.name != nullptr && robot.name[0] != '\0' ? escaped(robot.name) : "robot";

    const bool modified = robot.dh_type == 1;
    std::string text = "<?xml version=\"1.0\"?>\n" + drives_comment(robot) + "<robot name=\"" +
                       name + "\">\n  <link name=\"base_link\"/>\n";
    Frame before = base;  // from the last URDF link frame to the next joint's normal
    for (int k = 0; k < robot.n_links; ++k) {
        const DhLink link(robot.links + VANDRA_URDF_LINK_VALUES * k);
        // Modified: the normal, then the joint; the link frame is the DH frame. Standard: the
        // joint; the DH frame follows the link frame by the normal.
        const Frame origin =
            modified ? before * link.normal() * link.joint_zero() : before * link.joint_zero();
        const Frame dh_frame = modified ? Frame() : link.normal();
        text += joint_element(link, k, origin) + link_element(link, k, dh_frame);
        before = dh_frame;
    }
    text += "  <joint name=\"tool_joint\" type=\"fixed\">\n    <parent link=\"link_" +
            std::to_string(robot.n_links) + "\"/>\n    <child link=\"tool0\"/>\n    " +
            origin_element(before * tool) + "\n  </joint>\n  <link name=\"tool0\"/>\n</robot>\n";
    return text;
}

}  // namespace vandra_urdf
