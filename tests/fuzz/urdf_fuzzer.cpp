// Fuzz target over libVandraUrdf: the reader with any text (mostly malformed XML and broken
// robot descriptions grown from the seeds), the writer with any robot.
//
// The first byte chooses: bit 0 the convention; bit 1 names as the tip the last link the text
// names, bit 2 as the root the first one; bit 3 writes a robot of values from the other bytes
// instead of reading them. The reader refuses with a message that names the text, or gives a
// robot of finite values, joint types 0 and 1 and masses that are not negative, whose base and
// tool are rigid; such a robot of moderate size is written, and its document read back is the
// same robot: the same masses and limits, the same tip pose (within what the reader's snapping
// of nearly parallel axes may move it). The writer refuses with a message, or writes a document
// the reader takes back with the same masses and limits (values of a robot's size, at least:
// beyond them the reader's geometry may overflow, and it refuses).
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "vandra.h"
#include "vandra_dynamics.h"
#include "vandra_urdf.h"

namespace {

using zrl_fuzz::FuzzInput;

struct Read {
    VandraUrdfRobot robot{};
    int32_t status = -1;
    std::string message;
    ~Read() { vandra_urdf_free(&robot); }
};

void read_text(Read& out, const std::string& text, const std::string& root, const std::string& tip,
               int dh) {
    char* message = nullptr;
    out.status = vandra_urdf_read_text(text.data(), text.size(), root.c_str(), tip.c_str(), dh,
                                       &out.robot, &message);
    out.message = message != nullptr ? message : "";
    vandra_urdf_free_text(message);
}

// The value of the first or last name="..." of a <link> in the text.
std::string link_name(const std::string& text, bool last) {
    const std::string key = "<link name=\"";
    const std::size_t at = last ? text.rfind(key) : text.find(key);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t end = text.find('"', at + key.size());
    return end == std::string::npos ? "" : text.substr(at + key.size(), end - at - key.size());
}

const double* row(const VandraUrdfRobot& r, int k) {
    return r.links + VANDRA_URDF_LINK_VALUES * k;
}

bool rigid(const double* T) {
    if (!zrl_fuzz::all_finite(T, 16) || T[3] != 0.0 || T[7] != 0.0 || T[11] != 0.0 ||
        T[15] != 1.0) {
        return false;
    }
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            const double d =
                T[4 * a] * T[4 * b] + T[4 * a + 1] * T[4 * b + 1] + T[4 * a + 2] * T[4 * b + 2];
            if (std::fabs(d - (a == b ? 1.0 : 0.0)) > 1e-9) {
                return false;
            }
        }
    }
    return true;
}

void check_robot(const VandraUrdfRobot& r) {
    ZRL_FUZZ_CHECK(r.n_links >= 1 && r.links != nullptr, "n = %d", r.n_links);
    ZRL_FUZZ_CHECK(r.name != nullptr && r.root != nullptr && r.tip != nullptr, "names");
    for (int k = 0; k < r.n_links; ++k) {
        const double* p = row(r, k);
        ZRL_FUZZ_CHECK(zrl_fuzz::all_finite(p, 25), "link %d", k);
        ZRL_FUZZ_CHECK(p[4] == 0.0 || p[4] == 1.0, "joint type %g", p[4]);
        ZRL_FUZZ_CHECK(p[7] >= 0.0, "mass %g", p[7]);
        ZRL_FUZZ_CHECK(!std::isnan(p[25]) && !std::isnan(p[26]), "limits");
        ZRL_FUZZ_CHECK(r.joints[k] != nullptr && r.bodies[k] != nullptr, "joint names");
    }
    ZRL_FUZZ_CHECK(rigid(r.base) && rigid(r.tool), "base and tool");
}

// base * A1(q) ... An(q) * tool, by libVandra.
void tip_pose(const VandraUrdfRobot& r, const std::vector<double>& q, double* out) {
    std::vector<Link> links;
    for (int k = 0; k < r.n_links; ++k) {
        links.push_back(create_link_2(row(r, k)));
    }
    const Vect g{0, 0, 0};
    Robot robot = create_robot(links.data(), r.n_links, &g, r.dh_type);
    vandra_set_frames(&robot, q.data(), 1, nullptr);
    double chain[16], left[16];
    vandra_tool_pose(&robot, chain);
    free_robot(robot);
    auto multiply = [](const double* a, const double* b, double* c) {
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                c[4 * j + i] = a[i] * b[4 * j] + a[4 + i] * b[4 * j + 1] + a[8 + i] * b[4 * j + 2] +
                               a[12 + i] * b[4 * j + 3];
            }
        }
    };
    multiply(r.base, chain, left);
    multiply(left, r.tool, out);
}

// The robot's extent: what its parameters and transforms span.
double reach(const VandraUrdfRobot& r) {
    double sum = 1.0 + std::fabs(r.base[12]) + std::fabs(r.base[13]) + std::fabs(r.base[14]) +
                 std::fabs(r.tool[12]) + std::fabs(r.tool[13]) + std::fabs(r.tool[14]);
    for (int k = 0; k < r.n_links; ++k) {
        sum += std::fabs(row(r, k)[0]) + std::fabs(row(r, k)[2]) + std::fabs(row(r, k)[6]);
    }
    return sum;
}

// The writer's document, or "" after a refusal with a message. A robot the reader gave is refused
// only for its name, which a file may hold in bytes no XML text can.
std::string written(const VandraUrdfRobot& r, bool read) {
    char* text = nullptr;
    char* message = nullptr;
    const int32_t status = vandra_urdf_write(&r, &text, &message);
    ZRL_FUZZ_CHECK(status == VANDRA_URDF_OK ||
                       (status == VANDRA_URDF_FAILED && message != nullptr && message[0] != '\0'),
                   "writer status %d", status);
    ZRL_FUZZ_CHECK(!read || status == VANDRA_URDF_OK ||
                       std::string(message).rfind("the robot's name ", 0) == 0,
                   "refused: %s", message);
    std::string out = text != nullptr ? text : "";
    vandra_urdf_free_text(text);
    vandra_urdf_free_text(message);
    return out;
}

void check_same_masses_and_limits(const VandraUrdfRobot& a, const VandraUrdfRobot& b) {
    ZRL_FUZZ_CHECK(a.n_links == b.n_links, "%d links read back as %d", a.n_links, b.n_links);
    for (int k = 0; k < a.n_links; ++k) {
        ZRL_FUZZ_CHECK(std::trunc(row(a, k)[4]) == row(b, k)[4], "link %d joint type %.17g", k,
                       row(a, k)[4]);
        for (int i : {7, VANDRA_URDF_LIMIT_LOWER, VANDRA_URDF_LIMIT_UPPER}) {
            // The largest double stands for no limit, as infinity does.
            const double x = row(a, k)[i];
            const double expected =
                i != 7 && std::fabs(x) == DBL_MAX ? std::copysign(HUGE_VAL, x) : x;
            ZRL_FUZZ_CHECK(expected == row(b, k)[i], "link %d value %d: %.17g read back %.17g", k,
                           i, x, row(b, k)[i]);
        }
    }
}

void check_reader(const std::string& text, int options) {
    const int dh = options & 1;
    const std::string tip = options & 2 ? link_name(text, true) : "";
    const std::string root = options & 4 ? link_name(text, false) : "";
    Read first;
    read_text(first, text, root, tip, dh);
    if (first.status != VANDRA_URDF_OK) {
        ZRL_FUZZ_CHECK(first.status == VANDRA_URDF_FAILED, "status %d", first.status);
        ZRL_FUZZ_CHECK(first.message.rfind("URDF text", 0) == 0, "message \"%s\"",
                       first.message.c_str());
        ZRL_FUZZ_CHECK(first.robot.links == nullptr && first.robot.n_links == 0, "left a robot");
        return;
    }
    check_robot(first.robot);
    const double extent = reach(first.robot);
    if (!(extent < 1e4)) {
        return;
    }
    const std::string document = written(first.robot, true);
    if (document.empty()) {
        return;
    }
    Read again;
    read_text(again, document, "", "", dh);
    ZRL_FUZZ_CHECK(again.status == VANDRA_URDF_OK, "written robot refused: %s",
                   again.message.c_str());
    check_same_masses_and_limits(first.robot, again.robot);
    for (double angle : {0.0, 0.7}) {
        std::vector<double> q(static_cast<std::size_t>(first.robot.n_links));
        for (std::size_t k = 0; k < q.size(); ++k) {
            q[k] = k % 2 ? -angle : angle;
        }
        double a[16], b[16];
        tip_pose(first.robot, q, a);
        tip_pose(again.robot, q, b);
        for (int i = 0; i < 16; ++i) {
            const double allowed = 1e-4 * (i >= 12 && i < 15 ? extent : 1.0);
            ZRL_FUZZ_CHECK(std::fabs(a[i] - b[i]) <= allowed, "tip pose %d: %.17g and %.17g", i,
                           a[i], b[i]);
        }
    }
}

void check_writer(FuzzInput& in, int options) {
    const int n = in.in_range(1, 6);
    std::vector<double> links(static_cast<std::size_t>(n * VANDRA_URDF_LINK_VALUES));
    for (double& x : links) {
        x = in.flag() ? in.moderate() : in.value();
    }
    for (int k = 0; k < n && in.flag(); ++k) {  // mostly valid links
        double* p = links.data() + VANDRA_URDF_LINK_VALUES * k;
        p[4] = in.in_range(0, 1);
        p[7] = std::fabs(p[7]);
        p[12] = p[14];
        p[13] = p[17];
        p[16] = p[18];
    }
    VandraUrdfRobot robot{};
    robot.n_links = n;
    robot.dh_type = options & 1;
    robot.links = links.data();
    for (double* T : {robot.base, robot.tool}) {
        for (int i = 0; i < 16; ++i) {
            T[i] = i % 5 == 0 ? 1.0 : 0.0;
        }
        T[12] = in.moderate();
        T[14] = in.moderate();
    }
    const std::string text = written(robot, false);
    if (text.empty()) {
        return;
    }
    Read back;
    read_text(back, text, "", "", robot.dh_type);
    // Values far beyond any robot's may overflow in the reader's geometry, which refuses them.
    bool moderate = true;
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < 25; ++i) {
            moderate = moderate && std::fabs(row(robot, k)[i]) <= 1e6;
        }
    }
    ZRL_FUZZ_CHECK(back.status == VANDRA_URDF_OK || (!moderate && !back.message.empty()),
                   "written robot refused: %s", back.message.c_str());
    if (back.status == VANDRA_URDF_OK) {
        check_same_masses_and_limits(robot, back.robot);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int options = data[0];
    if (options & 8) {
        FuzzInput in(data + 1, size - 1);
        check_writer(in, options);
    } else {
        check_reader(std::string(reinterpret_cast<const char*>(data + 1), size - 1), options);
    }
    return 0;
}
