// The console printers: exact text, and which host function carries it.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console_capture.h"
#include "robots.h"
#include "vandra.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class Printing : public ::testing::Test {
  protected:
    void SetUp() override { console::clear(); }

    static void expect_all_through(const std::string& host, size_t calls) {
        EXPECT_EQ(calls, console::calls().size());
        for (const console::Call& call : console::calls()) {
            EXPECT_EQ(host, call.host) << call.text;
        }
    }
};

Link plain_link(double alpha, double a, double d, double theta) {
    Link link{};
    link.alpha = alpha;
    link.a = a;
    link.d = d;
    link.theta = theta;
    return link;
}

const std::string kTitle = "\n\n" + std::string(19, '-') + "Print Robot:" + std::string(26, '-');

TEST_F(Printing, LinkLineHasTabsAndATrailingSpace) {
    const Link link = plain_link(1.5708, 0.5, 0.0, 0.0);
    print_Link(&link);
    EXPECT_EQ("alpha=1.571\ta = 0.500\td = 0.000\ttheta = 0.000 \n", console::text());
    expect_all_through("sciprint", 1);
}

TEST_F(Printing, RobotWithoutLinksPrintsItsHeaderOnly) {
    Vect gravity{0.0, 0.0, -9.81};
    const Robot robot{0, &gravity, 1, nullptr};
    print_robot(&robot);
    EXPECT_EQ(kTitle + "\nGravity = [ 0.00 0.00 -9.81 ]\n" + "\nDH Type = 1 \n\n", console::text());
    expect_all_through("sciprint", 3);
}

TEST_F(Printing, RobotListsItsLinksInShortForm) {
    Vect gravity{1.0, -2.345, 9.81};
    Link links[2] = {plain_link(0.0, 1.0, 0.0, 0.25), plain_link(-1.5708, 0.0, 0.2, 0.0)};
    const Robot robot{2, &gravity, 0, links};
    print_robot(&robot);
    EXPECT_EQ(kTitle + "\nGravity = [ 1.00 -2.35 9.81 ]\n" + "\nDH Type = 0 \n\n" +
                  "L0:  alpha=0.000\ta = 1.000\td = 0.000\ttheta = 0.250 \n" +
                  "L1:  alpha=-1.571\ta = 0.000\td = 0.200\ttheta = 0.000 \n",
              console::text());
    expect_all_through("sciprint", 7);
}

TEST_F(Printing, RobotWithoutGravityBlockSaysSo) {
    const Robot robot{0, nullptr, 0, nullptr};  // what a failed create_robot returns
    print_robot(&robot);
    EXPECT_EQ(kTitle + "\nGravity = (none)\n" + "\nDH Type = 0 \n\n", console::text());
}

TEST_F(Printing, FullLinkShowsMassDriveAndFrictionInItsOrder) {
    LinkSpec spec;
    spec.alpha = 0.5;
    spec.a = 0.25;
    spec.d = -0.1;
    spec.theta = 2.0;
    spec.m = 2.5;
    spec.r = {0.1, -0.2, 0.3};
    spec.I = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    spec.Jm = 0.001;
    spec.G = 80.0;
    spec.Bm = 0.02;
    spec.Tc_pos = 0.3;
    spec.Tc_neg = -0.25;
    Link* link = create_link(params_of(spec).data());
    ASSERT_NE(nullptr, link);
    print_full_Link(link);
    free_link(link);
    EXPECT_EQ(
        "alpha=0.500\ta = 0.250\td = -0.100\ttheta = 2.000 \n"
        "\n  m = 2.500\n"
        "  r = [ 0.100, -0.200, 0.300 ]\n"
        "  I = | 1.000000 2.000000 3.000000 |\n"
        "      | 4.000000 5.000000 6.000000 |\n"
        "      | 7.000000 8.000000 9.000000 |\n"
        "  Jm = 0.001000\n"
        "  Bm = 0.020000\n"
        "  Tc = 0.300000(+) -0.250000(-)\n"
        "  G = 80.000000\n",
        console::text());
    expect_all_through("sciprint", 8);
}

TEST_F(Printing, FullDefaultLinkMarksItsMissingBlocks) {
    Link* link = cre_def_p_link();
    ASSERT_NE(nullptr, link);
    print_full_Link(link);
    EXPECT_EQ(
        "alpha=0.000\ta = 0.000\td = 0.000\ttheta = 0.000 \n"
        "\n  m = 0.000\n"
        "  r = (none)\n"
        "  I = (none)\n"
        "  Jm = 0.000000\n"
        "  Bm = 0.000000\n"
        "  Tc = 0.000000(+) 0.000000(-)\n"
        "  G = 0.000000\n",
        console::text());
    std::free(link->Tc);  // a record without any block at all
    link->Tc = nullptr;
    console::clear();
    print_full_Link(link);
    EXPECT_NE(std::string::npos, console::text().find("  Tc = (none)\n"));
    free_link(link);
}

TEST_F(Printing, VectorNamePaddedToTenOrPrintedWhole) {
    const Vect v{1.0, -2.5, 0.125};
    vect_print("w", &v);
    EXPECT_EQ(
        "         w: "
        "          1.000"
        "         -2.500"
        "          0.125\n",
        console::text());
    expect_all_through("mexPrintf", 4);
    console::clear();
    vect_print("angular_velocity", &v);
    EXPECT_EQ(
        "angular_velocity: "
        "          1.000"
        "         -2.500"
        "          0.125\n",
        console::text());
}

TEST_F(Printing, RotationPrintedRowByRow) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    rot_print("I", identity);
    EXPECT_EQ(
        "I:\n"
        "           1.000          0.000          0.000\n"
        "           0.000          1.000          0.000\n"
        "           0.000          0.000          1.000\n",
        console::text());
    expect_all_through("mexPrintf", 4);

    console::clear();
    const double c = std::cos(kPi / 2);
    const double quarter_turn_z[9] = {c, 1, 0, -1, c, 0, 0, 0, 1};  // column-major
    rot_print("Rz", quarter_turn_z);
    EXPECT_EQ(
        "Rz:\n"
        "           0.000         -1.000          0.000\n"
        "           1.000          0.000          0.000\n"
        "           0.000          0.000          1.000\n",
        console::text());
}

}  // namespace
