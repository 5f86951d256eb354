// A robot of DH links written as a URDF document.
#ifndef VANDRA_URDF_WRITER_H
#define VANDRA_URDF_WRITER_H

#include <string>

#include "vandra_urdf.h"

namespace vandra_urdf {

// The document of vandra_urdf_write; refused (Failure) for what vandra_urdf.h lists.
std::string urdf_document(const VandraUrdfRobot& robot);

// A number as the shortest text that reads back as the same double ("1e+308" style exponents,
// "-0" kept), whatever the process's locale.
std::string number_text(double value);

}  // namespace vandra_urdf

#endif  // VANDRA_URDF_WRITER_H
