// Robots for the tests, built through the library's own constructors, and small independent
// rigid-body geometry (row-major 3x3 matrices and poses) to check the library against.
#ifndef VANDRA_TEST_ROBOTS_H
#define VANDRA_TEST_ROBOTS_H

#include <array>
#include <vector>

#include "vandra.h"

struct LinkSpec {
    double a = 0.0;
    double alpha = 0.0;
    double d = 0.0;
    double theta = 0.0;
    int joint = 0;  // 0 revolute, 1 prismatic
    double q_offset = 0.0;
    double m = 0.0;
    Vect r{0.0, 0.0, 0.0};
    std::array<double, 9> I{};  // column-major
    double Jm = 0.0;
    double G = 0.0;
    double Bm = 0.0;
    double Tc_pos = 0.0;
    double Tc_neg = 0.0;
};

// The 25-entry link parameter vector of a link.
std::vector<double> params_of(const LinkSpec& spec);

// Owns a Robot made by create_link_2 and create_robot; released with free_robot.
class TestRobot {
  public:
    TestRobot(const std::vector<LinkSpec>& links, Vect gravity, int32_t dh_type);
    ~TestRobot();
    TestRobot(const TestRobot&) = delete;
    TestRobot& operator=(const TestRobot&) = delete;

    Robot* get() { return &robot_; }
    Link& link(int i) { return robot_.links[i]; }
    int size() const { return robot_.n_links; }

    // Sets every link frame for joint positions q, the way the dynamics command does.
    void place(const std::vector<double>& q);
    // Places the links at q and returns newton_euler's joint forces (stride 1).
    std::vector<double> tau(const std::vector<double>& q, const std::vector<double>& qd,
                            const std::vector<double>& qdd, const double* fext = nullptr);

  private:
    Robot robot_;
};

// Geometry, independent of the library.
struct M3 {
    double e[3][3];  // e[row][column]
};
struct V3 {
    double x, y, z;
};
struct Pose {
    M3 R;
    V3 p;
};

M3 identity3();
M3 rot_x(double angle);
M3 rot_z(double angle);
M3 operator*(const M3& a, const M3& b);
V3 operator*(const M3& a, const V3& v);
V3 operator+(const V3& a, const V3& b);
V3 operator-(const V3& a, const V3& b);
V3 operator*(double s, const V3& v);
M3 transposed(const M3& a);
double dot(const V3& a, const V3& b);
V3 cross(const V3& a, const V3& b);
Pose operator*(const Pose& a, const Pose& b);
Pose turn(const M3& R);
Pose shift(V3 p);
V3 v3(const Vect& v);
M3 m3_column_major(const double* m);
// A 4x4 column-major homogeneous transform as a pose.
Pose pose_of(const double* T);

// A four-joint arm (prismatic, revolute, prismatic, revolute) with twists, offsets and, when
// asked, drives, in standard DH.
std::vector<LinkSpec> arm_standard(bool drives);
// The same bodies described in modified DH.
std::vector<LinkSpec> arm_modified(const std::vector<LinkSpec>& standard);
// A one-link arm's link (joint kind `joint`, a = 0.3, alpha = 0.7) with a drive of gear ratio G:
// rotor inertia 0.5, viscous friction 0.25, Coulomb friction 0.5 forwards and Tc_neg backwards,
// for the friction laws' tests.
LinkSpec drive_link(int joint, double G, double Tc_neg);
// A tip load given in the last standard frame, expressed at the last modified frame.
std::array<double, 6> load_in_modified(const LinkSpec& last, const std::array<double, 6>& f);

#endif
