// The URDF tests' files and readings: the fixtures, and the reader's and the writer's results
// held for a test.
#ifndef VANDRA_URDF_TEST_FILES_H
#define VANDRA_URDF_TEST_FILES_H

#include <string>

#include "vandra_urdf.h"

std::string fixture_path(const std::string& name);
std::string text_of_file(const std::string& path);

// One reading (or writing) of the library, released with its scope.
struct Reading {
    Reading() = default;
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    ~Reading();

    VandraUrdfRobot robot{};
    int32_t status = -1;
    std::string message;

    bool ok() const { return status == VANDRA_URDF_OK; }
    const double* link(int k) const { return robot.links + VANDRA_URDF_LINK_VALUES * k; }
};

void read_file(Reading& out, const std::string& path, const std::string& root = "",
               const std::string& tip = "", int32_t dh = 1);
void read_text(Reading& out, const std::string& text, const std::string& root = "",
               const std::string& tip = "", int32_t dh = 1);
// The writer's text; fails the test when refused.
std::string written(const VandraUrdfRobot& robot);

#endif  // VANDRA_URDF_TEST_FILES_H
