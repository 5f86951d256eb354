// What the derivative tests share: the arms in both conventions, random states away from zero
// velocity, the library's derivatives of one state as matrices, the dual-number oracle's and
// central differences of the per-sample functions, and a relative comparison of matrices.
#ifndef VANDRA_TEST_DERIVATIVE_SUPPORT_H
#define VANDRA_TEST_DERIVATIVE_SUPPORT_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arms.h"
#include "dual_oracle.h"
#include "vandra_derivatives.h"

struct ArmCase {
    std::string name;
    std::vector<LinkSpec> links;
    int32_t dh;
};

// The test arms with drives and random arms of mixed joints, each in both conventions.
inline std::vector<ArmCase> derivative_arms() {
    std::vector<ArmCase> out;
    std::vector<NamedArm> named = test_arms(true);
    named.push_back({"one link", random_arm(1, 7, true)});
    named.push_back({"nine links", random_arm(9, 9, true)});
    for (const NamedArm& arm : named) {
        out.push_back({arm.name + ", standard", arm.standard, 0});
        out.push_back({arm.name + ", modified", arm_modified(arm.standard), 1});
    }
    return out;
}

const Vect kTestGravity{0.4, -1.1, 9.81};

struct State {
    Joints q, qd, qdd;
};

// Angles in [-pi, pi], velocities of 0.3 to 2 in magnitude (the Coulomb torque is constant
// there), accelerations in [-5, 5].
inline State random_state(int n, unsigned seed) {
    std::mt19937_64 rng(seed);
    auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    State s;
    for (int k = 0; k < n; ++k) {
        s.q.push_back(uniform(-3.14159, 3.14159));
        const double speed = uniform(0.3, 2.0);
        s.qd.push_back(uniform(0, 1) < 0.5 ? speed : -speed);
        s.qdd.push_back(uniform(-5, 5));
    }
    return s;
}

// A model of the arm with the work area of the derivatives.
class DerivativeModel : public Model {
  public:
    DerivativeModel(const std::vector<LinkSpec>& links, Vect gravity, int32_t dh)
        : Model(links, gravity, dh),
          scratch_(vandra_derivatives_workspace_size(static_cast<int32_t>(links.size())) /
                       sizeof(double) +
                   1) {}

    void* scratch() { return scratch_.data(); }

    // d tau/d q and d tau/d qd at the state.
    std::pair<Matrix, Matrix> id(const State& s) {
        place(s.q);
        const int n = size();
        Matrix dq{n, std::vector<double>(n * n)}, dqd{n, std::vector<double>(n * n)};
        vandra_id_derivatives(robot(), s.qd.data(), s.qdd.data(), 1, dq.e.data(), dqd.e.data(), n,
                              scratch());
        return {dq, dqd};
    }

    // d qdd/d q, d qdd/d qd and M^-1 at (q, qd, tau); the status of vandra_fd_derivatives.
    int32_t fd(const Joints& q, const Joints& qd, const Joints& tau, Matrix out[3]) {
        place(q);
        const int n = size();
        for (int m = 0; m < 3; ++m) {
            out[m] = Matrix{n, std::vector<double>(n * n, -1.0)};
        }
        return vandra_fd_derivatives(robot(), qd.data(), tau.data(), 1, out[0].e.data(),
                                     out[1].e.data(), out[2].e.data(), n, scratch());
    }

  private:
    std::vector<double> scratch_;
};

// The matrix whose column j is f(j).
inline Matrix by_columns(int n, const std::function<Joints(int)>& f) {
    Matrix M{n, std::vector<double>(n * n)};
    for (int j = 0; j < n; ++j) {
        const Joints c = f(j);
        for (int i = 0; i < n; ++i) {
            M.e[i + j * n] = c[i];
        }
    }
    return M;
}

// Central differences of f along coordinate j of x, with the step cbrt(eps) max(1, |x_j|) of this
// sample: their error is then some 1e-10 of the derivatives' scale.
inline Matrix central_differences(const Joints& x, const std::function<Joints(const Joints&)>& f) {
    const int n = static_cast<int>(x.size());
    return by_columns(n, [&](int j) {
        const double h = std::cbrt(2.220446049250313e-16) * std::max(1.0, std::fabs(x[j]));
        Joints up = x, down = x;
        up[j] += h;
        down[j] -= h;
        const Joints a = f(up), b = f(down);
        Joints c(n);
        for (int i = 0; i < n; ++i) {
            c[i] = (a[i] - b[i]) / (up[j] - down[j]);
        }
        return c;
    });
}

inline double largest(const Matrix& M) {
    double out = 0.0;
    for (double v : M.e) {
        out = std::max(out, std::fabs(v));
    }
    return out;
}

// Every element within tol of the larger matrix's scale (at least 1).
inline ::testing::AssertionResult close_relative(const Matrix& expected, const Matrix& got,
                                                 double tol) {
    const double scale = std::max({1.0, largest(expected), largest(got)});
    for (std::size_t k = 0; k < expected.e.size(); ++k) {
        if (!(std::fabs(expected.e[k] - got.e[k]) <= tol * scale)) {
            const int n = expected.n;
            return ::testing::AssertionFailure()
                   << "element (" << k % n << ", " << k / n << "): expected " << expected.e[k]
                   << ", got " << got.e[k] << " (scale " << scale << ", tolerance " << tol << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

#endif  // VANDRA_TEST_DERIVATIVE_SUPPORT_H
