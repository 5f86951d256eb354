// Forward kinematics and the Jacobian.
#include <gtest/gtest.h>
