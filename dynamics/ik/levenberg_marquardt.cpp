// Numerical inverse kinematics: damped least squares on the masked pose error of the tool, with
// the Levenberg-Marquardt adaptation of the damping, joint limits kept by projecting each step
// and holding the joints it pushes against a limit, the null space of a redundant arm moved
// toward the start, and random restarts within the limits.
//
// One step, at joints q with residual r (the weighted position and rotation errors, positions
// divided by the arm's length) and weighted Jacobian J, solves over the joints not held
//     (J'J + lambda I) y = J'(r - J z),   v = y + z,   z = null_gain (q_start - q)
// (z = 0 unless the arm has more joints than the mask has components, and once the error is
// small), so that z only acts where the task does not. Near the target v gets its second-order
// correction along itself (geodesic acceleration), which keeps the steps long in the curved
// valleys around singular poses. The step, projected onto the limits, is taken when it lowers
// |r|: lambda then follows the ratio of the actual decrease to the predicted one (Nielsen's
// rule); otherwise lambda grows, twice as fast each time, and the step is solved again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "ik/arm_model.h"
#include "ik/dense_solve.h"
#include "kernels/pose_math.h"
#include "ik/random_joints.h"
#include "vandra_ik.h"

namespace vandra {
namespace ik {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The damping, on the residual of positions divided by the arm's length: its first value, the
// least factor of a step taken (the factor follows the ratio of the actual decrease to the
// predicted one), its floor and the ceiling where an attempt has stalled at a minimum of the
// error.
constexpr double kFirstDamping = 1e-3;
constexpr double kLeastDampingFactor = 1.0 / 3.0;
constexpr double kLeastDamping = 1e-12;
constexpr double kMostDamping = 1e8;
// An attempt has stalled when, over this many steps, the error has not fallen below this share of
// what it was; closer to the target, where the last steps of a near-singular pose can be slow, it
// only has to keep falling.
constexpr int32_t kStallSteps = 8;
constexpr double kStallProgress = 0.7;
constexpr double kPatientBelow = 1e-5;
constexpr double kPatientProgress = 0.99;
// Below this error each step gets its second-order correction; its share of the step at most.
constexpr double kAccelerateBelow = 1e-2;
constexpr double kAccelerationShare = 0.75;
// The null-space motion of a redundant arm acts while the error is above this, so that the last
// steps converge as those of a square arm.
constexpr double kNullSpaceAbove = 1e-3;

struct Task {
    Frame target;  // in the robot's base frame
    double mask[6];
    double weight[6];  // the mask, positions divided by the arm's length
    double tol;
    int32_t components;  // weights that are not zero
};

// Where the tool is for the frames placed, and how far from the target.
struct Reached {
    ArmModel::Flange flange;
    double r[6];
    double cost;  // |r|^2
    double err;   // the masked pose error
};

double norm3(const double* v) {
    return std::sqrt((v[0] * v[0] + v[1] * v[1]) + v[2] * v[2]);
}

// The masked error of a pose against the target, and the residual when r is not null.
double pose_error(const Frame& target, const Frame& pose, const double* mask, const double* weight,
                  double* r) {
    double e[6];
    for (int k = 0; k < 3; ++k) {
        e[k] = target.p[k] - pose.p[k];
    }
    rotation_vector(compose_with_inverse(target, pose).R, e + 3);
    double masked[6];
    for (int k = 0; k < 6; ++k) {
        masked[k] = mask[k] * e[k];
        if (r != nullptr) {
            r[k] = weight[k] * e[k];
        }
    }
    return norm3(masked) + norm3(masked + 3);
}

Reached evaluate(ArmModel& arm, const Task& task, const double* q) {
    arm.place(q);
    Reached out;
    out.flange = arm.flange();
    out.err = pose_error(task.target, arm.tool_pose(out.flange), task.mask, task.weight, out.r);
    out.cost = 0.0;
    for (double v : out.r) {
        out.cost += v * v;
    }
    return out;
}

double clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

class Solver {
  public:
    Solver(ArmModel& arm, const WorkArea& w, const Task& task, const VandraIkOptions& options)
        : arm_(arm), w_(w), task_(task), options_(options), n_(arm.size()) {
        int32_t moving = 0;
        for (int32_t k = 0; k < n_; ++k) {
            moving += arm_.moves(k) ? 1 : 0;
        }
        redundant_ = moving > task_.components && options_.null_gain > 0.0;
    }

    // One attempt from w.q (within the limits); keeps the best joints in w.q_best.
    bool attempt(double& best_err) {
        Reached now = evaluate(arm_, task_, w_.q);
        keep_if_best(now.err, w_.q, best_err);
        double damping = kFirstDamping;
        double growth = 2.0;
        double reference_err = now.err;
        int32_t reference_step = 0;
        int32_t steps = 0;
        while (steps < options_.max_iterations) {
            if (now.err <= task_.tol) {
                return true;
            }
            if (!std::isfinite(now.cost)) {
                return false;
            }
            linearise(now);
            bool taken = false;
            while (steps < options_.max_iterations && !taken) {
                ++steps;
                if (!solve_step(damping)) {
                    return false;
                }
                if (now.err < kAccelerateBelow) {
                    add_acceleration(now);
                }
                if (!try_step()) {
                    return false;
                }
                const double predicted = predicted_decrease();
                Reached trial = evaluate(arm_, task_, w_.q_try);
                const double actual = now.cost - trial.cost;
                if (actual > 0.0) {
                    now = trial;
                    copy(w_.q_try, w_.q);
                    keep_if_best(now.err, w_.q, best_err);
                    damping *= damping_factor(predicted > 0.0 ? actual / predicted : 1.0);
                    damping = damping > kLeastDamping ? damping : kLeastDamping;
                    growth = 2.0;
                    taken = true;
                } else {
                    damping *= growth;
                    growth *= 2.0;
                    if (damping > kMostDamping) {
                        return false;
                    }
                }
            }
            if (steps - reference_step >= kStallSteps) {
                const double progress = now.err > kPatientBelow ? kStallProgress : kPatientProgress;
                if (!(now.err < progress * reference_err)) {
                    return now.err <= task_.tol;
                }
                reference_err = now.err;
                reference_step = steps;
            }
        }
        return now.err <= task_.tol;
    }

  private:
    // The damping's factor after a step taken, from the ratio of the actual decrease of the cost
    // to the one the linear model predicted: down by up to 3 when the model held, up when it
    // did not.
    static double damping_factor(double gain) {
        const double t = 2.0 * gain - 1.0;
        const double f = 1.0 - t * t * t;
        return f > kLeastDampingFactor ? f : kLeastDampingFactor;
    }

    // The second-order correction of the step dq = v along its own direction (geodesic
    // acceleration): the residual's second derivative along v by a finite difference,
    // r_vv = (2/h) ((r(q + h v) - r(q)) / h + J v), and a = (J'J + lambda I)^-1 J' r_vv on the
    // same joints, so that dq = v + a/2; left out where it is too large a share of v for the
    // model to hold. It keeps the steps long in the curved valleys near singular poses.
    void add_acceleration(const Reached& now) {
        constexpr double h = 0.1;
        for (int32_t k = 0; k < n_; ++k) {
            w_.q_try[k] = w_.q[k] + h * w_.dq[k];
        }
        const Reached probe = evaluate(arm_, task_, w_.q_try);
        double rvv[6];
        for (int i = 0; i < 6; ++i) {
            double jv = 0.0;
            for (int32_t k = 0; k < n_; ++k) {
                jv += w_.J[6 * k + i] * w_.dq[k];
            }
            rvv[i] = (2.0 / h) * ((probe.r[i] - now.r[i]) / h + jv);
        }
        double v2 = 0.0, a2 = 0.0;
        for (int32_t k = 0; k < n_; ++k) {
            double sum = 0.0;
            for (int i = 0; i < 6; ++i) {
                sum += w_.J[6 * k + i] * rvv[i];
            }
            w_.rhs[k] = w_.held[k] != 0.0 ? 0.0 : sum;
        }
        cholesky_substitute(w_.A, n_, w_.rhs);
        for (int32_t k = 0; k < n_; ++k) {
            const double a = w_.held[k] != 0.0 ? 0.0 : w_.rhs[k];
            v2 += w_.dq[k] * w_.dq[k];
            a2 += a * a;
            w_.dq[k] += 0.5 * a;
        }
        if (4.0 * a2 > kAccelerationShare * kAccelerationShare * v2) {
            for (int32_t k = 0; k < n_; ++k) {
                w_.dq[k] -= 0.5 * (w_.held[k] != 0.0 ? 0.0 : w_.rhs[k]);
            }
        }
    }

    // |r|^2 - |r - J h|^2 = 2 h'g - h'H h for the step h = q_try - q.
    double predicted_decrease() const {
        const std::ptrdiff_t n = n_;
        double hg = 0.0, hHh = 0.0;
        for (int32_t c = 0; c < n_; ++c) {
            const double hc = w_.q_try[c] - w_.q[c];
            hg += hc * w_.g[c];
            double row = 0.0;
            for (int32_t r = 0; r < n_; ++r) {
                row += w_.H[r + c * n] * (w_.q_try[r] - w_.q[r]);
            }
            hHh += hc * row;
        }
        return 2.0 * hg - hHh;
    }

    void copy(const double* from, double* to) const {
        for (int32_t k = 0; k < n_; ++k) {
            to[k] = from[k];
        }
    }

    void keep_if_best(double err, const double* q, double& best_err) const {
        if (err < best_err || std::isnan(best_err)) {
            best_err = err;
            copy(q, w_.q_best);
        }
    }

    // J'J and J'r of the weighted Jacobian at the frames placed, and the null-space move z.
    void linearise(const Reached& now) {
        null_step_ = redundant_ && now.err > kNullSpaceAbove;
        double* J = w_.J;
        arm_.jacobian(now.flange, J);
        for (int32_t c = 0; c < n_; ++c) {
            for (int r = 0; r < 6; ++r) {
                J[6 * c + r] *= task_.weight[r];
            }
        }
        const std::ptrdiff_t n = n_;
        for (int32_t c = 0; c < n_; ++c) {
            const double* jc = J + 6 * c;
            for (int32_t r = c; r < n_; ++r) {
                const double* jr = J + 6 * r;
                double sum = 0.0;
                for (int i = 0; i < 6; ++i) {
                    sum += jr[i] * jc[i];
                }
                w_.H[r + c * n] = sum;
                w_.H[c + r * n] = sum;
            }
            double sum = 0.0;
            for (int i = 0; i < 6; ++i) {
                sum += jc[i] * now.r[i];
            }
            w_.g[c] = sum;
            w_.z[c] = null_step_ ? options_.null_gain * (w_.q_start[c] - w_.q[c]) : 0.0;
        }
    }

    // dq over the joints not held; a joint at a limit that the step pushes further is held and
    // the step solved again.
    bool solve_step(double damping) {
        const std::ptrdiff_t n = n_;
        for (int32_t k = 0; k < n_; ++k) {
            w_.held[k] = arm_.moves(k) ? 0.0 : 1.0;
        }
        for (int32_t pass = 0; pass <= n_; ++pass) {
            for (int32_t c = 0; c < n_; ++c) {
                double sum = w_.g[c];
                if (null_step_) {
                    for (int32_t r = 0; r < n_; ++r) {
                        sum -= w_.held[r] != 0.0 ? 0.0 : w_.H[c + r * n] * w_.z[r];
                    }
                }
                w_.rhs[c] = w_.held[c] != 0.0 ? 0.0 : sum;
                for (int32_t r = 0; r < n_; ++r) {
                    const bool either_held = w_.held[r] != 0.0 || w_.held[c] != 0.0;
                    w_.A[r + c * n] = either_held ? 0.0 : w_.H[r + c * n];
                }
                w_.A[c + c * n] = w_.held[c] != 0.0 ? 1.0 : w_.A[c + c * n] + damping;
            }
            if (!cholesky_factor(w_.A, n_)) {
                return false;
            }
            cholesky_substitute(w_.A, n_, w_.rhs);
            bool more_held = false;
            for (int32_t k = 0; k < n_; ++k) {
                const double step = w_.held[k] != 0.0 ? 0.0 : w_.rhs[k] + w_.z[k];
                w_.dq[k] = step;
                const bool pushes_out =
                    (w_.q[k] <= w_.lo[k] && step < 0.0) || (w_.q[k] >= w_.hi[k] && step > 0.0);
                if (pushes_out) {
                    w_.held[k] = 1.0;
                    more_held = true;
                }
            }
            if (!more_held) {
                return true;
            }
        }
        return true;
    }

    // q + dq within the limits into q_try; false when the step is not finite or moves nothing.
    bool try_step() const {
        bool moved = false;
        for (int32_t k = 0; k < n_; ++k) {
            const double next = clamp(w_.q[k] + w_.dq[k], w_.lo[k], w_.hi[k]);
            if (!std::isfinite(w_.dq[k]) || std::isnan(next)) {
                return false;
            }
            moved = moved || next != w_.q[k];
            w_.q_try[k] = next;
        }
        return moved;
    }

    ArmModel& arm_;
    const WorkArea& w_;
    const Task& task_;
    const VandraIkOptions& options_;
    int32_t n_;
    bool redundant_ = false;
    bool null_step_ = false;  // z is not zero
};

// The limits of the arm into w.lo and w.hi.
void set_limits(const VandraArm& arm, int32_t n, const WorkArea& w) {
    for (int32_t k = 0; k < n; ++k) {
        w.lo[k] = arm.qlim != nullptr ? arm.qlim[k] : -kInfinity;
        w.hi[k] = arm.qlim != nullptr ? arm.qlim[n + k] : kInfinity;
    }
}

// The default start: the middle of the limits, or 0 taken into them.
double middle(double lo, double hi) {
    if (std::isfinite(lo) && std::isfinite(hi)) {
        return 0.5 * (lo + hi);
    }
    return clamp(0.0, lo, hi);
}

// A sample's start into w.q and w.q_start: q0 (joint k at q0[k stride]) where finite, the
// default elsewhere, within the limits.
void set_start(int32_t n, const double* q0, int32_t stride, const WorkArea& w) {
    for (int32_t k = 0; k < n; ++k) {
        const double given = q0 != nullptr ? q0[static_cast<std::ptrdiff_t>(k) * stride] : kNaN;
        const double start = std::isfinite(given) ? given : middle(w.lo[k], w.hi[k]);
        w.q[k] = clamp(start, w.lo[k], w.hi[k]);
        w.q_start[k] = w.q[k];
    }
}

// A random joint vector within the limits into w.q; joints that do not move keep the start.
void random_start(const ArmModel& arm, RandomJoints& random, const WorkArea& w) {
    for (int32_t k = 0; k < arm.size(); ++k) {
        if (!arm.moves(k)) {
            w.q[k] = w.q_start[k];
            continue;
        }
        const double span = arm.turns(k) ? 3.141592653589793 : arm.length();
        const double centre = arm.turns(k) ? 0.0 : w.q_start[k];
        w.q[k] = random.within(w.lo[k], w.hi[k], centre - span, centre + span);
    }
}

bool task_of(const VandraArm& arm, const double* T, const VandraIkOptions& options, Task& task) {
    const Frame world = frame_of(T);
    task.target = is_identity(arm.base) ? world : compose_inverse(frame_of(arm.base), world);
    task.tol = options.tol;
    task.components = 0;
    for (int k = 0; k < 6; ++k) {
        task.mask[k] = options.mask[k];
        task.components += options.mask[k] != 0.0 ? 1 : 0;
    }
    return is_rigid(world) && is_rigid(task.target);
}

// One sample from the start in w.q and w.q_start: the best joints found into w.q_best, their
// error into err.
bool solve(ArmModel& arm, const WorkArea& w, Task& task, const VandraIkOptions& options,
           uint64_t sample, double& err) {
    const int32_t n = arm.size();
    for (int k = 0; k < 6; ++k) {
        task.weight[k] = k < 3 ? task.mask[k] / arm.length() : task.mask[k];
    }
    double best_err = kNaN;
    for (int32_t k = 0; k < n; ++k) {
        w.q_best[k] = w.q[k];
    }
    bool reached = false;
    Solver solver(arm, w, task, options);
    RandomJoints random(options.seed, sample);
    const int32_t restarts = options.restarts > 0 ? options.restarts : 0;
    for (int32_t attempt = 0; attempt <= restarts && !reached; ++attempt) {
        if (attempt > 0) {
            random_start(arm, random, w);
        }
        reached = solver.attempt(best_err);
    }
    err = best_err;
    return reached && best_err <= task.tol;
}

}  // namespace
}  // namespace ik
}  // namespace vandra

void vandra_ik_default_options(VandraIkOptions* options) {
    for (double& m : options->mask) {
        m = 1.0;
    }
    options->tol = 1e-10;
    options->max_iterations = 300;
    options->restarts = 100;
    options->seed = 0;
    options->null_gain = 0.1;
}

double vandra_ik_pose_error(const double* target, const double* reached, const double* mask) {
    using namespace vandra::ik;
    static const double kOnes[6] = {1, 1, 1, 1, 1, 1};
    const double* m = mask != nullptr ? mask : kOnes;
    return pose_error(frame_of(target), frame_of(reached), m, m, nullptr);
}

int32_t vandra_ikine(const VandraArm* arm, const double* T, const double* q0,
                     const VandraIkOptions* options, double* q, double* err, void* work) {
    return vandra_ikine_batch(arm, T, 1, q0, 1, options, q, nullptr, err, work);
}

int32_t vandra_ikine_batch(const VandraArm* arm, const double* T, int32_t samples, const double* q0,
                           int32_t q0_rows, const VandraIkOptions* options, double* Q, int32_t* ok,
                           double* err, void* work) {
    using namespace vandra::ik;
    if (samples <= 0) {
        return 0;
    }
    VandraIkOptions defaults;
    vandra_ik_default_options(&defaults);
    const VandraIkOptions& o = options != nullptr ? *options : defaults;
    const int32_t n = arm->robot->n_links > 0 ? arm->robot->n_links : 0;
    const WorkArea w = work_in(work, n);
    ArmModel model(*arm->robot, arm->tool, w);
    set_limits(*arm, n, w);
    const bool per_sample = q0 != nullptr && q0_rows == samples;
    int32_t reached = 0;
    for (int32_t j = 0; j < samples; ++j) {
        if (q0 != nullptr) {
            set_start(n, q0 + (per_sample ? j : 0), q0_rows > 0 ? q0_rows : 1, w);
        } else if (j == 0 || n == 0) {  // without joints there is no previous row (Q is empty)
            set_start(n, nullptr, 0, w);
        } else {
            set_start(n, Q + (j - 1), samples, w);
        }
        Task task;
        double e = kNaN;
        bool done = false;
        if (task_of(*arm, T + 16 * static_cast<std::ptrdiff_t>(j), o, task)) {
            done = solve(model, w, task, o, static_cast<uint64_t>(j), e);
        } else {
            for (int32_t k = 0; k < n; ++k) {
                w.q_best[k] = w.q[k];
            }
        }
        for (int32_t k = 0; k < n; ++k) {
            Q[j + static_cast<std::ptrdiff_t>(k) * samples] = w.q_best[k];
        }
        if (ok != nullptr) {
            ok[j] = done ? 1 : 0;
        }
        if (err != nullptr) {
            err[j] = e;
        }
        reached += done ? 1 : 0;
    }
    return reached;
}
