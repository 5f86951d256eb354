#include "urdf_files.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

std::string fixture_path(const std::string& name) {
    return std::string(ZRL_URDF_FIXTURES) + "/" + name;
}

std::string text_of_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Reading::~Reading() {
    vandra_urdf_free(&robot);
}

namespace {

void take_message(Reading& out, char* message) {
    out.message = message != nullptr ? message : "";
    vandra_urdf_free_text(message);
}

}  // namespace

void read_file(Reading& out, const std::string& path, const std::string& root,
               const std::string& tip, int32_t dh) {
    char* message = nullptr;
    out.status =
        vandra_urdf_read_file(path.c_str(), root.c_str(), tip.c_str(), dh, &out.robot, &message);
    take_message(out, message);
}

void read_text(Reading& out, const std::string& text, const std::string& root,
               const std::string& tip, int32_t dh) {
    char* message = nullptr;
    out.status = vandra_urdf_read_text(text.data(), text.size(), root.c_str(), tip.c_str(), dh,
                                       &out.robot, &message);
    take_message(out, message);
}

std::string written(const VandraUrdfRobot& robot) {
    char* text = nullptr;
    char* message = nullptr;
    const int32_t status = vandra_urdf_write(&robot, &text, &message);
    EXPECT_EQ(status, VANDRA_URDF_OK) << (message != nullptr ? message : "");
    std::string out = text != nullptr ? text : "";
    vandra_urdf_free_text(text);
    vandra_urdf_free_text(message);
    return out;
}
