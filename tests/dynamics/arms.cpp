#include "arms.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "bundled_arms.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Drives that differ from joint to joint: a negative gear ratio on every other joint.
void add_drives(std::vector<LinkSpec>& links) {
    for (size_t i = 0; i < links.size(); ++i) {
        LinkSpec& L = links[i];
        L.Jm = 2e-4 * (1.0 + 0.5 * i);
        // The sign and size both vary: joints 0, 1 and 2 get 60, -45 and 66, so a lost sign or a
        // swapped index changes the result.
        L.G = i % 2 ? -40.0 - 5.0 * i : 60.0 + 3.0 * i;
        L.Bm = 1.5e-3;
        L.Tc_pos = 0.2 + 0.05 * i;
        L.Tc_neg = -0.3 + 0.02 * i;
    }
}

// R diag(principal) R^T for a rotation R = Rz(a) Rx(b) Rz(c), column-major.
std::array<double, 9> tensor(const V3& principal, double a, double b, double c) {
    // Turning a diagonal tensor keeps its principal moments while filling the off-diagonal
    // elements.
    const M3 R = rot_z(a) * rot_x(b) * rot_z(c);
    const M3 D{{{principal.x, 0, 0}, {0, principal.y, 0}, {0, 0, principal.z}}};
    const M3 I = R * D * transposed(R);
    std::array<double, 9> out{};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // The mean of the two mirror elements: exactly symmetric.
            out[3 * col + row] = 0.5 * (I.e[row][col] + I.e[col][row]);
        }
    }
    return out;
}

}  // namespace

double derivative(const std::function<double(double)>& f, double h) {
    // The weights cancel the error terms below h^4. For f(s) = s the sum is -2h + 8h + 8h - 2h =
    // 12h, which gives 1.
    return (-f(2 * h) + 8 * f(h) - 8 * f(-h) + f(-2 * h)) / (12 * h);
}

Joints along(const Joints& q, const Joints& qd, double s) {
    Joints out = q;
    for (size_t i = 0; i < q.size(); ++i) {
        out[i] += s * qd[i];
    }
    return out;
}

std::vector<LinkSpec> six_axis_arm(bool drives) {
    std::vector<LinkSpec> out;
    for (const zrl_arms::ArmLink& l : zrl_arms::puma560().links) {
        LinkSpec L;
        L.a = l.a;
        L.alpha = l.alpha;
        L.d = l.d;
        L.m = l.m;
        L.r = {l.r[0], l.r[1], l.r[2]};
        L.I = {l.moments[0], 0, 0, 0, l.moments[1], 0, 0, 0, l.moments[2]};
        out.push_back(L);
    }
    if (drives) {
        add_drives(out);
    }
    return out;
}

std::vector<LinkSpec> random_arm(int links, unsigned seed, bool drives) {
    // The generator is local, so an arm depends on its arguments and not on earlier calls. Adding
    // or reordering draws changes every value drawn after them.
    std::mt19937 rng(seed);
    auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    std::vector<LinkSpec> out(links);
    for (int i = 0; i < links; ++i) {
        LinkSpec& L = out[i];
        // Seed 103 makes link 0 prismatic, since 103 % 3 = 1, and links 1 and 2 revolute. Any
        // three links in a row hold exactly one prismatic joint.
        L.joint = (i + seed) % 3 == 1 ? 1 : 0;  // about one prismatic joint in three
        L.a = uniform(-0.5, 0.5);
        L.alpha = uniform(-kPi, kPi);
        L.d = uniform(-0.3, 0.3);
        L.theta = uniform(-kPi, kPi);
        L.q_offset = uniform(-0.5, 0.5);
        L.m = uniform(0.5, 5.0);
        L.r = {uniform(-0.2, 0.2), uniform(-0.2, 0.2), uniform(-0.2, 0.2)};
        // Principal moments within a factor of two of each other meet the triangle inequality.
        const V3 principal{uniform(0.02, 0.04), uniform(0.02, 0.04), uniform(0.02, 0.04)};
        L.I = tensor(principal, uniform(-kPi, kPi), uniform(-kPi, kPi), uniform(-kPi, kPi));
    }
    if (drives) {
        add_drives(out);
    }
    return out;
}

std::vector<NamedArm> test_arms(bool drives) {
    std::vector<NamedArm> arms = {{"four-joint arm", arm_standard(drives)},
                                  {"six-axis arm", six_axis_arm(drives)}};
    for (int links = 3; links <= 7; ++links) {
        // Seeds 103 to 107, one for each length, so the arms are not extensions of one another.
        arms.push_back({"random arm of " + std::to_string(links) + " links",
                        random_arm(links, 100 + links, drives)});
    }
    return arms;
}

Joints random_joints(int n, unsigned seed, double range) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(-range, range);
    Joints out(n);
    for (double& v : out) {
        v = uniform(rng);
    }
    return out;
}

std::vector<Pose> dh_poses(const std::vector<LinkSpec>& links, int32_t dh, const Joints& q) {
    std::vector<Pose> out;
    Pose T = turn(identity3());
    for (size_t i = 0; i < links.size(); ++i) {
        const LinkSpec& L = links[i];
        // The joint variable replaces theta on a revolute joint and d on a prismatic one, plus the
        // offset; the other parameter stays at its link constant.
        const double theta = L.joint == 0 ? L.q_offset + q[i] : L.theta;
        const double d = L.joint == 0 ? L.d : q[i] + L.q_offset;
        // Standard DH turns about x last, the other form turns about x first. The factors do not
        // commute, so their order is what tells the two conventions apart. Standard DH can shift
        // by a and d in one step because both come between the same two turns.
        const Pose step = dh == 0 ? turn(rot_z(theta)) * shift({L.a, 0, d}) * turn(rot_x(L.alpha))
                                  : turn(rot_x(L.alpha)) * shift({L.a, 0, 0}) * turn(rot_z(theta)) *
                                        shift({0, 0, d});
        // Multiplying on the right keeps T in the base frame: after link i it is the product of
        // steps 0 to i.
        T = T * step;
        out.push_back(T);
    }
    return out;
}

double kinetic_energy(const std::vector<LinkSpec>& links, int32_t dh, const Joints& q,
                      const Joints& qd) {
    // With h^4 = 1e-16 the truncation error is small beside the rounding error, which is of the
    // order of 1e-16 / h = 1e-12.
    const double h = 1e-4;
    const std::vector<Pose> at = dh_poses(links, dh, q);
    // Each call recomputes the whole chain at q + s qd, and each derivative makes four calls.
    auto pose = [&](size_t i, double s) { return dh_poses(links, dh, along(q, qd, s))[i]; };
    double energy = 0.0;
    for (size_t i = 0; i < links.size(); ++i) {
        auto com = [&](int axis) {
            // axis is captured by value because the returned lambda outlives the call to com; a
            // reference to the parameter would dangle.
            return [&, axis](double s) {
                const Pose T = pose(i, s);
                const V3 c = T.p + T.R * v3(links[i].r);
                return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
            };
        };
        const V3 v{derivative(com(0), h), derivative(com(1), h), derivative(com(2), h)};
        M3 Rdot{};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                Rdot.e[r][c] = derivative([&](double s) { return pose(i, s).R.e[r][c]; }, h);
            }
        }
        const M3& R = at[i].R;
        const M3 W = Rdot * transposed(R);  // the skew matrix of the angular velocity
        // Half the difference of mirrored elements drops any symmetric part that the finite
        // differences leave in W.
        const V3 w{(W.e[2][1] - W.e[1][2]) / 2, (W.e[0][2] - W.e[2][0]) / 2,
                   (W.e[1][0] - W.e[0][1]) / 2};
        const M3 I = R * m3_column_major(links[i].I.data()) * transposed(R);
        energy += 0.5 * links[i].m * dot(v, v) + 0.5 * dot(w, I * w);
    }
    return energy;
}

Joints operator*(const Matrix& M, const Joints& v) {
    Joints out(M.n, 0.0);
    for (int c = 0; c < M.n; ++c) {
        for (int r = 0; r < M.n; ++r) {
            out[r] += M(r, c) * v[c];
        }
    }
    return out;
}

Joints operator+(const Joints& a, const Joints& b) {
    Joints out = a;
    for (size_t i = 0; i < a.size(); ++i) {
        out[i] += b[i];
    }
    return out;
}

double max_abs(const Joints& v) {
    // An empty vector gives 0.
    double out = 0.0;
    for (double x : v) {
        out = std::max(out, std::fabs(x));
    }
    return out;
}

Model::Model(const std::vector<LinkSpec>& links, Vect gravity, int32_t dh_type)
    : robot_(links, gravity, dh_type),
      work_(vandra_workspace_size(static_cast<int32_t>(links.size())) / sizeof(double) + 1) {}

void Model::place(const Joints& q) {
    vandra_set_frames(robot(), q.data(), 1, nullptr);
}

Joints Model::inverse(const Joints& q, const Joints& qd, const Joints& qdd, const double* fext) {
    // newton_euler is not passed q, so the frames must be set first; without this it would work
    // from the previous position.
    place(q);
    Joints tau(size());
    newton_euler(robot(), tau.data(), qd.data(), qdd.data(), fext, 1);
    return tau;
}

Matrix Model::mass(const Joints& q) {
    place(q);
    Matrix M{size(), std::vector<double>(size() * size())};
    vandra_mass_matrix(robot(), M.e.data(), size());
    return M;
}

Joints Model::gravity(const Joints& q) {
    place(q);
    Joints tau(size());
    vandra_gravity_torque(robot(), tau.data(), 1, work());
    return tau;
}

Joints Model::velocity_product(const Joints& q, const Joints& qd) {
    place(q);
    Joints tau(size());
    vandra_velocity_product(robot(), tau.data(), qd.data(), 1, work());
    return tau;
}

// Takes no q and does not place the robot, so the frames of the last call stay in force.
Joints Model::friction(const Joints& qd) {
    Joints tau(size());
    vandra_friction_torque(robot(), tau.data(), qd.data(), 1);
    return tau;
}

int32_t Model::forward(const Joints& q, const Joints& qd, const Joints& tau, Joints& qdd,
                       const double* fext) {
    place(q);
    // Sized before the call so that the library has size() doubles to write to, whatever the
    // caller passed in.
    qdd.resize(size());
    return vandra_forward_dynamics(robot(), qdd.data(), qd.data(), tau.data(), fext, 1, work());
}

std::array<double, 16> Model::tool(const Joints& q) {
    place(q);
    std::array<double, 16> T{};
    vandra_tool_pose(robot(), T.data());
    return T;
}

std::vector<double> Model::link_poses(const Joints& q) {
    place(q);
    // One 4x4 transform of 16 doubles for each link, back to back.
    std::vector<double> T(16 * size());
    vandra_link_poses(robot(), T.data());
    return T;
}

std::vector<double> Model::jacobian(const Joints& q, int32_t frame) {
    place(q);
    std::vector<double> J(6 * size());
    // The 6 is the leading dimension: column c starts at J[6 * c].
    vandra_jacobian(robot(), J.data(), 6, frame);
    return J;
}
