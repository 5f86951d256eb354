// The C entry points of libVandraUrdf: each runs its C++ work, turns refusals into a message and
// a failed allocation into its status, and hands results over in malloc's blocks.
#include "vandra_urdf.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "dh_fit.h"
#include "link_table.h"
#include "serial_chain.h"
#include "urdf_document.h"
#include "urdf_writer.h"

namespace {

using vandra_urdf::Failure;

char* copy_of(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

char** copies_of(const std::vector<std::string>& texts, VandraUrdfRobot& owner,
                 char** VandraUrdfRobot::*field) {
    owner.*field = static_cast<char**>(std::calloc(texts.size() + 1, sizeof(char*)));
    if (owner.*field == nullptr) {
        throw std::bad_alloc();
    }
    for (std::size_t k = 0; k < texts.size(); ++k) {
        (owner.*field)[k] = copy_of(texts[k]);
    }
    return owner.*field;
}

// Every value of the robot but the limits, which may be infinite.
bool all_finite(const std::vector<vandra_urdf::LinkRow>& rows, const vandra_urdf::DhFit& fit) {
    for (const vandra_urdf::LinkRow& row : rows) {
        for (int i = 0; i < VANDRA_URDF_LIMIT_LOWER; ++i) {
            if (!std::isfinite(row[static_cast<std::size_t>(i)])) {
                return false;
            }
        }
    }
    double T[32];
    vandra_urdf::to_homogeneous(fit.base, T);
    vandra_urdf::to_homogeneous(fit.tool, T + 16);
    for (double x : T) {
        if (!std::isfinite(x)) {
            return false;
        }
    }
    return true;
}

// Releases a half-built record on every way out.
struct RobotUnderConstruction {
    VandraUrdfRobot robot{};
    ~RobotUnderConstruction() { vandra_urdf_free(&robot); }
};

void read_robot(const std::string& text, const std::string& source, const char* root,
                const char* tip, int32_t dh_type, VandraUrdfRobot& out) {
    if (dh_type != 0 && dh_type != 1) {
        throw Failure("the DH convention must be 0 (standard) or 1 (modified), not " +
                      std::to_string(dh_type));
    }
    const vandra_urdf::Document document(text, source);
    const vandra_urdf::SerialChain chain =
        vandra_urdf::serial_chain(document, root != nullptr ? root : "", tip != nullptr ? tip : "");
    const vandra_urdf::DhFit fit = vandra_urdf::fit_dh(chain);
    const std::vector<vandra_urdf::LinkRow> rows = vandra_urdf::link_table(chain, fit, dh_type);
    if (!all_finite(rows, fit)) {
        document.fail(0, "its numbers are too large to describe the chain with");
    }

    RobotUnderConstruction built;
    VandraUrdfRobot& robot = built.robot;
    robot.n_links = static_cast<int32_t>(rows.size());
    robot.dh_type = dh_type;
    robot.links =
        static_cast<double*>(std::malloc(rows.size() * VANDRA_URDF_LINK_VALUES * sizeof(double)));
    if (robot.links == nullptr) {
        throw std::bad_alloc();
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::memcpy(robot.links + VANDRA_URDF_LINK_VALUES * k, rows[k].data(),
                    sizeof(double) * VANDRA_URDF_LINK_VALUES);
    }
    vandra_urdf::to_homogeneous(fit.base, robot.base);
    vandra_urdf::to_homogeneous(fit.tool, robot.tool);
    robot.name = copy_of(chain.name);
    robot.root = copy_of(chain.root);
    robot.tip = copy_of(chain.tip);
    std::vector<std::string> joints, bodies;
    for (const vandra_urdf::MovingJoint& joint : chain.joints) {
        joints.push_back(joint.name);
        bodies.push_back(joint.body);
    }
    copies_of(joints, robot, &VandraUrdfRobot::joints);
    copies_of(bodies, robot, &VandraUrdfRobot::bodies);
    out = robot;
    built.robot = VandraUrdfRobot{};
}

// Runs `work`: VANDRA_URDF_OK, or the status of what stopped it with its message.
template <typename Work>
int32_t guarded(char** message, Work work) {
    if (message != nullptr) {
        *message = nullptr;
    }
    std::string why;
    try {
        work();
        return VANDRA_URDF_OK;
    } catch (const std::bad_alloc&) {
        return VANDRA_URDF_OUT_OF_MEMORY;
    } catch (const std::exception& error) {
        why = error.what();
    }
    if (message != nullptr) {
        *message = static_cast<char*>(std::malloc(why.size() + 1));
        if (*message == nullptr) {
            return VANDRA_URDF_OUT_OF_MEMORY;
        }
        std::memcpy(*message, why.c_str(), why.size() + 1);
    }
    return VANDRA_URDF_FAILED;
}

}  // namespace

extern "C" {

int32_t vandra_urdf_read_file(const char* path, const char* root, const char* tip, int32_t dh_type,
                              VandraUrdfRobot* robot, char** message) {
    *robot = VandraUrdfRobot{};
    return guarded(message, [&] {
        const std::string source = path != nullptr ? path : "";
        read_robot(vandra_urdf::read_file(source), source, root, tip, dh_type, *robot);
    });
}

int32_t vandra_urdf_read_text(const char* text, size_t length, const char* root, const char* tip,
                              int32_t dh_type, VandraUrdfRobot* robot, char** message) {
    *robot = VandraUrdfRobot{};
    return guarded(message, [&] {
        read_robot(std::string(text, length), "URDF text", root, tip, dh_type, *robot);
    });
}

int32_t vandra_urdf_write(const VandraUrdfRobot* robot, char** text, char** message) {
    *text = nullptr;
    return guarded(message, [&] { *text = copy_of(vandra_urdf::urdf_document(*robot)); });
}

void vandra_urdf_free(VandraUrdfRobot* robot) {
    if (robot == nullptr) {
        return;
    }
    for (char** names : {robot->joints, robot->bodies}) {
        for (char** name = names; name != nullptr && *name != nullptr; ++name) {
            std::free(*name);
        }
        std::free(names);
    }
    std::free(robot->links);
    std::free(robot->name);
    std::free(robot->root);
    std::free(robot->tip);
    *robot = VandraUrdfRobot{};
}

void vandra_urdf_free_text(char* text) {
    std::free(text);
}

}  // extern "C"
