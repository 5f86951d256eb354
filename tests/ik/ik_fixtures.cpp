#include "ik_fixtures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bundled_arms.h"
#include "iiwa14_r820.h"
#include "vandra_dynamics.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInf = std::numeric_limits<double>::infinity();

void limit(ArmCase& c, double lo, double hi) {
    c.lo.push_back(lo);
    c.hi.push_back(hi);
}

// An arm of arms/ with its joint ranges; masses do not matter here.
ArmCase case_of(const std::string& name, const zrl_arms::Arm& arm) {
    ArmCase c{name, {}};
    for (const zrl_arms::ArmLink& l : arm.links) {
        LinkSpec L;
        L.a = l.a;
        L.alpha = l.alpha;
        L.d = l.d;
        L.theta = l.theta;
        L.joint = l.joint;
        c.links.push_back(L);
        limit(c, l.qlim[0], l.qlim[1]);
    }
    return c;
}

double uniform(std::mt19937_64& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// A random arm's limits: ranges of every width about 0, a few of them infinite on one or both
// sides.
void random_limits(ArmCase& c, std::mt19937_64& rng) {
    for (size_t k = 0; k < c.links.size(); ++k) {
        const bool slides = c.links[k].joint == 1;
        double lo = slides ? -uniform(rng, 0.1, 0.4) : -uniform(rng, 1.0, kPi);
        double hi = slides ? uniform(rng, 0.1, 0.4) : uniform(rng, 1.0, kPi);
        if (k % 4 == 1) {
            lo = -kInf;
        }
        if (k % 4 == 2) {
            lo = -kInf;
            hi = kInf;
        }
        limit(c, lo, hi);
    }
}

}  // namespace

Transform identity_transform() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Transform random_transform(std::mt19937_64& rng, double reach) {
    // A unit quaternion uniform over the sphere gives a rotation uniform over the rotations.
    std::normal_distribution<double> normal;
    double q[4];
    double norm = 0;
    for (double& v : q) {
        v = normal(rng);
        norm += v * v;
    }
    norm = std::sqrt(norm);
    for (double& v : q) {
        v /= norm;
    }
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    const double R[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    Transform T = identity_transform();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            T[4 * c + r] = R[r][c];
        }
        T[12 + c] = uniform(rng, -reach, reach);
    }
    return T;
}

ArmCase puma560() {
    return case_of("PUMA 560", zrl_arms::puma560());
}

ArmCase iiwa14() {
    return case_of("LBR iiwa 14 R820", zrl_arms::iiwa14_r820());
}

std::vector<ArmCase> bundled_arms() {
    ArmCase scara = case_of("SCARA arm", zrl_arms::scara());
    scara.mask = {1, 1, 1, 0, 0, 1};
    ArmCase planar = case_of("planar two-link arm", zrl_arms::planar2());
    planar.mask = {1, 1, 0, 0, 0, 0};
    return {puma560(), case_of("Stanford arm", zrl_arms::stanford()), scara, planar};
}

std::vector<ArmCase> random_mounted_arms() {
    std::vector<ArmCase> out;
    std::mt19937_64 rng(31);
    for (int links : {6, 7}) {
        for (int32_t dh : {0, 1}) {
            const std::vector<LinkSpec> standard = random_arm(links, 40 + links, false);
            ArmCase c{"random arm of " + std::to_string(links) + " links, " +
                          (dh ? "modified" : "standard") + " DH, with base and tool",
                      dh ? arm_modified(standard) : standard, dh};
            random_limits(c, rng);
            c.base = random_transform(rng, 1.0);
            c.tool = random_transform(rng, 0.2);
            out.push_back(c);
        }
    }
    ArmCase three{"random arm of 3 links, position only", random_arm(3, 43, false)};
    random_limits(three, rng);
    three.base = random_transform(rng, 1.0);
    three.tool = random_transform(rng, 0.2);
    three.mask = {1, 1, 1, 0, 0, 0};
    out.push_back(three);
    return out;
}

TestArm::TestArm(const ArmCase& c)
    : spec_(c),
      robot_(c.links, Vect{0, 0, 9.81}, c.dh),
      qlim_(c.lo),
      work_(vandra_ik_workspace_size(static_cast<int32_t>(c.links.size())) / sizeof(double) + 1) {
    qlim_.insert(qlim_.end(), c.hi.begin(), c.hi.end());
}

VandraArm TestArm::view() {
    return VandraArm{robot_.get(), spec_.base.data(), spec_.tool.data(), qlim_.data()};
}

Transform TestArm::pose(const Joints& q) {
    vandra_set_frames(robot_.get(), q.data(), 1, nullptr);
    Transform T;
    vandra_arm_tool_pose(robot_.get(), spec_.base.data(), spec_.tool.data(), T.data());
    return T;
}

Joints TestArm::random_joints(std::mt19937_64& rng) const {
    Joints q(n());
    for (int k = 0; k < n(); ++k) {
        const double usual = spec_.links[k].joint == 1 ? 0.5 : kPi;
        q[k] = uniform(rng, std::max(spec_.lo[k], -usual), std::min(spec_.hi[k], usual));
    }
    return q;
}

bool TestArm::within_limits(const Joints& q) const {
    for (int k = 0; k < n(); ++k) {
        if (!(q[k] >= spec_.lo[k] && q[k] <= spec_.hi[k])) {
            return false;
        }
    }
    return true;
}

double TestArm::error(const Joints& q, const Transform& target) {
    const Transform reached = pose(q);
    return vandra_ik_pose_error(target.data(), reached.data(), spec_.mask.data());
}

VandraIkOptions TestArm::options() const {
    VandraIkOptions o;
    vandra_ik_default_options(&o);
    std::copy(spec_.mask.begin(), spec_.mask.end(), o.mask);
    return o;
}

TestArm::Solution TestArm::ikine(const Transform& target, const Joints* q0,
                                 VandraIkOptions options) {
    std::copy(spec_.mask.begin(), spec_.mask.end(), options.mask);
    Solution s;
    s.q.assign(n(), 0.0);
    const VandraArm arm = view();
    s.ok = vandra_ikine(&arm, target.data(), q0 ? q0->data() : nullptr, &options, s.q.data(),
                        &s.err, work()) == 1;
    return s;
}

double distance(const Joints& a, const Joints& b) {
    double out = 0.0;
    for (size_t k = 0; k < a.size(); ++k) {
        out = std::max(out, std::fabs(a[k] - b[k]));
    }
    return out;
}
