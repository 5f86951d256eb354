// The numbers of the arms that the toolbox bundles (vandra_model: "puma560", "stanford", "scara",
// "planar2"), for the C++ side: the tests and the benchmarks take them from here and nowhere else.
// They are those of the Scilab models (macros/robots/vdr_model_<name>.sci, where their sources
// are cited), in standard Denavit-Hartenberg form; a test (tests/robots/bundled_numbers.tst) holds
// both to the same parameter column, bit for bit.
#ifndef ZRL_BUNDLED_ARMS_H
#define ZRL_BUNDLED_ARMS_H

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace zrl_arms {

// One link as the models give it. Units: m, rad, kg, kg m^2; drive parameters on the motor side.
struct ArmLink {
    double a = 0.0;
    double alpha = 0.0;
    double d = 0.0;
    double theta = 0.0;  // a prismatic link's fixed angle
    int joint = 0;       // 0 revolute, 1 prismatic
    double m = 0.0;
    std::array<double, 3> r{};        // centre of mass in the link frame
    std::array<double, 3> moments{};  // inertia about the centre of mass along the frame's axes
    double Jm = 0.0;
    double G = 0.0;
    double B = 0.0;
    std::array<double, 2> Tc{};  // Coulomb friction at positive, then negative velocity
    std::array<double, 2> qlim{-HUGE_VAL, HUGE_VAL};  // the joint's range (rad or m)
};

struct Arm {
    std::string name;  // as vandra_model names it
    std::vector<ArmLink> links;
    std::array<double, 3> gravity;  // the base's acceleration, in the base frame
};

constexpr double kHalfPi = M_PI / 2;

// The PUMA 560: inertial parameters of Armstrong, Khatib and Burdick (1986), geometry and drives
// of the consensus values of ICRA 1994.
inline Arm puma560() {
    const double G[6] = {62.6111, 107.815, 53.7063, 76.0364, 71.923, 76.686};
    const double Jm[6] = {200e-6, 200e-6, 200e-6, 33e-6, 33e-6, 33e-6};
    const double B[6] = {1.48e-3, 0.817e-3, 1.38e-3, 71.2e-6, 82.6e-6, 36.7e-6};
    const double Tc[6][2] = {{0.395, -0.435},     {0.126, -0.071},     {0.132, -0.105},
                             {11.2e-3, -16.9e-3}, {9.26e-3, -14.5e-3}, {3.96e-3, -10.5e-3}};
    // Fu, Gonzalez and Lee (1987), joints 2 and 3 turned the other way in these frames.
    const double range[6][2] = {{-160, 160}, {-45, 225},  {-225, 45},
                                {-110, 170}, {-100, 100}, {-266, 266}};
    Arm arm{"puma560", {}, {0, 0, 9.81}};
    // a, alpha, d, theta, joint, m, r, moments
    arm.links = {
        {0, kHalfPi, 0, 0, 0, 0, {0, 0, 0}, {0, 0.35, 0}},
        {0.4318, 0, 0, 0, 0, 17.4, {-0.3638, 0.006, 0.2275}, {0.13, 0.524, 0.539}},
        {0.0203, -kHalfPi, 0.15005, 0, 0, 4.8, {-0.0203, -0.0141, 0.070}, {0.066, 0.086, 0.0125}},
        {0, kHalfPi, 0.4318, 0, 0, 0.82, {0, 0.019, 0}, {1.8e-3, 1.3e-3, 1.8e-3}},
        {0, -kHalfPi, 0, 0, 0, 0.34, {0, 0, 0}, {0.3e-3, 0.4e-3, 0.3e-3}},
        {0, 0, 0, 0, 0, 0.09, {0, 0, 0.032}, {0.15e-3, 0.15e-3, 0.04e-3}},
    };
    for (int k = 0; k < 6; ++k) {
        ArmLink& link = arm.links[k];
        link.Jm = Jm[k];
        link.G = G[k];
        link.B = B[k];
        link.Tc = {Tc[k][0], Tc[k][1]};
        link.qlim = {range[k][0] * M_PI / 180, range[k][1] * M_PI / 180};
    }
    return arm;
}

// The Stanford arm: geometry of Paul (1972), masses and inertias of Paul (1981); no drives.
inline Arm stanford() {
    Arm arm{"stanford", {}, {0, 0, 9.81}};
    // a, alpha, d, theta, joint, m, r, moments; joint 3 slides at the fixed angle -90 degrees
    arm.links = {
        {0, -kHalfPi, 0.412, 0, 0, 9.29, {0, 0.0175, -0.1105}, {0.276, 0.255, 0.071}},
        {0, kHalfPi, 0.154, 0, 0, 5.01, {0, -0.1054, 0}, {0.108, 0.018, 0.100}},
        {0, 0, 0, -kHalfPi, 1, 4.25, {0, 0, -0.6447}, {2.51, 2.51, 0.006}},
        {0, -kHalfPi, 0, 0, 0, 1.08, {0, 0.0092, -0.0054}, {0.002, 0.001, 0.001}},
        {0, kHalfPi, 0, 0, 0, 0.63, {0, 0.0566, 0.1554}, {0.003, 0.003, 0.0004}},
        {0, 0, 0.263, 0, 0, 0.51, {0, 0, 0.1554}, {0.013, 0.013, 0.0003}},
    };
    return arm;
}

// A SCARA-type arm: links 1 and 2 of Siciliano, Sciavicco, Villani and Oriolo (2009), a slide and
// a roll of the model's own choosing.
inline Arm scara() {
    Arm arm{"scara", {}, {0, 0, 9.81}};
    ArmLink rod{1, 0, 0, 0, 0, 50, {-0.5, 0, 0}, {0, 10, 10}};
    rod.Jm = 0.01;
    rod.G = 100;
    arm.links = {
        rod,
        rod,
        {0, 0, 0, 0, 1, 2, {0, 0, -0.2}, {0.027, 0.027, 0.001}},
        {0, 0, 0, 0, 0, 1, {0, 0, 0.02}, {0.002, 0.002, 0.001}},
    };
    return arm;
}

// The planar two-link arm with point masses at the link ends (Craig 2005, section 6.7).
inline Arm planar2() {
    Arm arm{"planar2", {}, {0, 9.81, 0}};
    ArmLink link;
    link.a = 1;
    link.m = 1;
    arm.links = {link, link};
    return arm;
}

inline std::vector<Arm> bundled_arms() {
    return {puma560(), stanford(), scara(), planar2()};
}

// The 25 link parameters of a link, in the order of libVandra's link constructors (vandra.h): a,
// alpha, d, theta, joint type, aux, offset, m, r (3), I (9, column-major), Jm, G, B, Tc (2).
inline std::array<double, 25> link_parameters(const ArmLink& link) {
    const std::array<double, 3>& I = link.moments;
    return {link.a,    link.alpha, link.d, link.theta, static_cast<double>(link.joint),
            0.0,       0.0,        link.m, link.r[0],  link.r[1],
            link.r[2], I[0],       0.0,    0.0,        0.0,
            I[1],      0.0,        0.0,    0.0,        I[2],
            link.Jm,   link.G,     link.B, link.Tc[0], link.Tc[1]};
}

}  // namespace zrl_arms

#endif  // ZRL_BUNDLED_ARMS_H
