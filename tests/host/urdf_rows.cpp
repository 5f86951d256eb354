// The rows of the URDF commands: vdr_urdf_read over the fixtures of tests/urdf, vdr_urdf_write
// over robots whose parameters come from the source (a joint type of 0 or 1, a mass that is not
// negative, a symmetric inertia, rigid base and tool).
#include <cmath>
#include <limits>
#include <string>

#include "command_table.h"
#include "vandra_urdf.h"

namespace commands {

namespace {

struct Chain {
    const char* file;  // under tests/urdf/fixtures
    const char* root;
    const char* tip;
};

// The first three read with the defaults.
const Chain kChains[] = {
    {"general_axes.urdf", "", ""},        {"parallel_intersecting.urdf", "", ""},
    {"prismatic.urdf", "", ""},           {"fixed_joints.urdf", "", "tool0"},
    {"tree.urdf", "torso", "right_hand"}, {"tree.urdf", "base", "lidar"}};

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

Value fixture(const Chain& chain) {
    return Value::text(wide(std::string(ZRL_URDF_FIXTURES) + "/" + chain.file));
}

std::vector<Value> file_alone(Source& source) {
    return {fixture(kChains[source.choice(3)])};
}

std::vector<Value> file_root_tip(Source& source) {
    const Chain& chain = kChains[source.choice(6)];
    return {fixture(chain), Value::text(wide(chain.root)), Value::text(wide(chain.tip))};
}

std::vector<Value> file_root_tip_dh(Source& source) {
    std::vector<Value> arguments = file_root_tip(source);
    arguments.push_back(Value::scalar(source.choice(2)));
    return arguments;
}

std::string text_argument(const std::vector<Value>& arguments, std::size_t k) {
    return k < arguments.size() ? narrow(arguments[k].texts.at(0)) : "";
}

// As many rows as the library reads links from the same file.
Dims link_rows(const std::vector<Value>& arguments) {
    const int dh = arguments.size() > 3 ? static_cast<int>(arguments[3].real.at(0)) : 1;
    VandraUrdfRobot robot;
    vandra_urdf_read_file(text_argument(arguments, 0).c_str(), text_argument(arguments, 1).c_str(),
                          text_argument(arguments, 2).c_str(), dh, &robot, nullptr);
    const int n = robot.n_links;
    vandra_urdf_free(&robot);
    return {n, VANDRA_URDF_LINK_VALUES};
}

// n x 27, one link per row.
Value links_matrix(Source& source, int n) {
    std::vector<double> p(static_cast<std::size_t>(n * VANDRA_URDF_LINK_VALUES));
    auto at = [&p, n](int k, int i) -> double& { return p[static_cast<std::size_t>(k + n * i)]; };
    for (double& x : p) {
        x = source.number();
    }
    for (int k = 0; k < n; ++k) {
        at(k, 4) = source.choice(2);
        at(k, 5) = 0;
        at(k, 7) = std::fabs(at(k, 7));
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < r; ++c) {
                at(k, 11 + 3 * c + r) = at(k, 11 + 3 * r + c);
            }
        }
        at(k, VANDRA_URDF_LIMIT_LOWER) = -std::fabs(at(k, VANDRA_URDF_LIMIT_LOWER));
        if (source.choice(2) == 1) {
            at(k, VANDRA_URDF_LIMIT_UPPER) = std::numeric_limits<double>::infinity();
        }
    }
    return Value::matrix(n, VANDRA_URDF_LINK_VALUES, std::move(p));
}

// Rz(c) Ry(b) Rx(a) and a translation.
Value rigid(Source& source) {
    const double a = source.number(), b = source.number(), c = source.number();
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b),
                 cc = std::cos(c), sc = std::sin(c);
    return Value::matrix(4, 4,
                         {cc * cb, sc * cb, -sb, 0, cc * sb * sa - sc * ca, sc * sb * sa + cc * ca,
                          cb * sa, 0, cc * sb * ca + sc * sa, sc * sb * ca - cc * sa, cb * ca, 0,
                          source.number(), source.number(), source.number(), 1});
}

std::vector<Value> robot_values(Source& source) {
    return {links_matrix(source, source.size(1, 4)), Value::scalar(source.choice(2)), rigid(source),
            rigid(source)};
}

std::vector<Value> robot_values_named(Source& source) {
    std::vector<Value> arguments = robot_values(source);
    arguments.push_back(Value::text(source.choice(2) == 0 ? L"arm" : L"a <named> & 'quoted' arm"));
    return arguments;
}

Dims one_text(const std::vector<Value>&) {
    return {1, 1};
}

}  // namespace

std::vector<Row> urdf_rows() {
    Row read{L"vdr_urdf_read",
             {{"file", file_alone},
              {"file, root, tip", file_root_tip},
              {"file, root, tip, dh", file_root_tip_dh}},
             link_rows,
             {}};
    read.outputs = 4;
    Row write{L"vdr_urdf_write",
              {{"links, dh, base, tool", robot_values},
               {"links, dh, base, tool, name", robot_values_named}},
              one_text,
              {}};
    write.result_type = sci_strings;
    return {read, write};
}

}  // namespace commands
