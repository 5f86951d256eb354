// The base parameters: the regressor of VANDRA_BASE_SAMPLES states from a generator of fixed seed,
// stacked, then a QR factorisation with column pivoting by Householder reflections, stopped once
// no column has more than VANDRA_RANK_TOLERANCE of its length unexplained by the chosen ones; the
// other columns are the chosen ones' combinations R11^-1 R12.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "vandra_derivatives.h"

namespace vandra {
namespace {

constexpr double kPi = 3.14159265358979323846;

// splitmix64: the same numbers on every platform, unlike the distributions of <random>.
class Generator {
  public:
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) {
        state_ += 0x9e3779b97f4a7c15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        const double unit = static_cast<double>(z >> 11) * 0x1.0p-53;
        return lo + (hi - lo) * unit;
    }

  private:
    uint64_t state_ = 0x5eed0fba5e9a7a11ull;
};

// The work area: the regressor's own work area, the stacked regressor, the states, the columns'
// lengths, a reflection, and the chosen columns' positions.
struct BaseWork {
    std::size_t rows, columns;
    void* regressor_work;
    double* W;  // rows x columns, column-major
    double *q, *qd, *qdd;
    double* lengths;
    double* reflection;  // rows
    int32_t* position;   // columns
};

std::size_t base_doubles(int32_t n, std::size_t& rows, std::size_t& columns) {
    const std::size_t k = n > 0 ? static_cast<std::size_t>(n) : 0;
    rows = VANDRA_BASE_SAMPLES * k;
    columns = VANDRA_PARAMETERS_PER_LINK * k;
    return rows * columns + 3 * rows + columns + rows;
}

std::size_t base_bytes(int32_t n) {
    std::size_t rows = 0;
    std::size_t columns = 0;
    const std::size_t doubles = base_doubles(n, rows, columns);
    return vandra_derivatives_workspace_size(n) + doubles * sizeof(double) +
           columns * sizeof(int32_t);
}

BaseWork base_work_in(void* work, int32_t n) {
    BaseWork w;
    const std::size_t doubles = base_doubles(n, w.rows, w.columns);
    w.regressor_work = work;
    double* next =
        reinterpret_cast<double*>(static_cast<char*>(work) + vandra_derivatives_workspace_size(n));
    w.W = next;
    next += w.rows * w.columns;
    w.q = next;
    w.qd = next + w.rows;
    w.qdd = next + 2 * w.rows;
    w.lengths = next + 3 * w.rows;
    w.reflection = w.lengths + w.columns;
    w.position = reinterpret_cast<int32_t*>(static_cast<double*>(w.W) + doubles);
    return w;
}

// Joint data of the samples, link by link: column-major samples x n.
void draw_states(const Robot& robot, const BaseWork& w) {
    Generator random;
    const std::size_t samples = VANDRA_BASE_SAMPLES;
    for (int32_t k = 0; k < robot.n_links; ++k) {
        const bool revolute = robot.links[k].joint_type == 0;
        for (std::size_t s = 0; s < samples; ++s) {
            const std::size_t at = s + samples * static_cast<std::size_t>(k);
            w.q[at] = revolute ? random.uniform(-kPi, kPi) : random.uniform(-1.0, 1.0);
            w.qd[at] = random.uniform(-1.0, 1.0);
            w.qdd[at] = random.uniform(-1.0, 1.0);
        }
    }
}

double* column(const BaseWork& w, std::size_t c) {
    return w.W + c * w.rows;
}

// The squared length of column c below row `from`.
double remaining(const BaseWork& w, std::size_t c, std::size_t from) {
    const double* x = column(w, c);
    double sum = 0.0;
    for (std::size_t i = from; i < w.rows; ++i) {
        sum += x[i] * x[i];
    }
    return sum;
}

void swap_columns(const BaseWork& w, std::size_t a, std::size_t b, int32_t* order) {
    if (a == b) {
        return;
    }
    double* x = column(w, a);
    double* y = column(w, b);
    for (std::size_t i = 0; i < w.rows; ++i) {
        const double t = x[i];
        x[i] = y[i];
        y[i] = t;
    }
    const double t = w.lengths[a];
    w.lengths[a] = w.lengths[b];
    w.lengths[b] = t;
    const int32_t o = order[a];
    order[a] = order[b];
    order[b] = o;
}

// Reflects column k below row k onto its first element and applies the reflection to the columns
// after it.
void reflect(const BaseWork& w, std::size_t k, double length) {
    double* x = column(w, k);
    double* v = w.reflection;
    const double beta = x[k] >= 0.0 ? -length : length;
    v[k] = x[k] - beta;
    double vv = v[k] * v[k];
    for (std::size_t i = k + 1; i < w.rows; ++i) {
        v[i] = x[i];
        vv += v[i] * v[i];
    }
    x[k] = beta;
    for (std::size_t i = k + 1; i < w.rows; ++i) {
        x[i] = 0.0;
    }
    for (std::size_t c = k + 1; c < w.columns; ++c) {
        double* y = column(w, c);
        double s = 0.0;
        for (std::size_t i = k; i < w.rows; ++i) {
            s += v[i] * y[i];
        }
        const double f = 2.0 * s / vv;
        for (std::size_t i = k; i < w.rows; ++i) {
            y[i] -= f * v[i];
        }
    }
}

// The parameters of a link fall into groups whose columns are sums of terms of like size: the
// mass, the first moment, the inertia, the drive (whose columns are products, never sums).
int group_of(std::size_t c) {
    static const int kGroup[VANDRA_PARAMETERS_PER_LINK] = {0, 1, 1, 1, 2, 2, 2,
                                                           2, 2, 2, 3, 3, 3, 3};
    return kGroup[c % VANDRA_PARAMETERS_PER_LINK];
}

// The columns' lengths. A column no longer than VANDRA_ZERO_COLUMN times the longest column of its
// group and link is the rounding of terms that cancel where the parameter has no effect, and is
// taken as zero.
void measure_columns(const BaseWork& w, int32_t* order) {
    for (std::size_t c = 0; c < w.columns; ++c) {
        order[c] = static_cast<int32_t>(c);
        w.lengths[c] = std::sqrt(remaining(w, c, 0));
    }
    for (std::size_t first = 0; first < w.columns; first += VANDRA_PARAMETERS_PER_LINK) {
        double longest[4] = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t c = first; c < first + VANDRA_PARAMETERS_PER_LINK; ++c) {
            double& l = longest[group_of(c)];
            l = w.lengths[c] > l ? w.lengths[c] : l;
        }
        for (std::size_t c = first; c < first + VANDRA_PARAMETERS_PER_LINK; ++c) {
            if (!(w.lengths[c] > VANDRA_ZERO_COLUMN * longest[group_of(c)])) {
                w.lengths[c] = 0.0;
                double* x = column(w, c);
                for (std::size_t i = 0; i < w.rows; ++i) {
                    x[i] = 0.0;
                }
            }
        }
    }
}

// QR with column pivoting: the rank, with order[t] the column of the regressor now at position
// t. A column is independent of those chosen while the part of it they leave unexplained is
// longer than VANDRA_RANK_TOLERANCE times the column; of those, the one with the longest such
// part is chosen next, so that the long columns, whose rounding is the smallest part of them,
// carry the short ones and not the other way round.
std::size_t pivoted_qr(const BaseWork& w, int32_t* order) {
    const std::size_t steps = w.rows < w.columns ? w.rows : w.columns;
    const double tolerance = VANDRA_RANK_TOLERANCE * VANDRA_RANK_TOLERANCE;
    for (std::size_t k = 0; k < steps; ++k) {
        std::size_t best = w.columns;
        double best_sum = 0.0;
        for (std::size_t c = k; c < w.columns; ++c) {
            const double sum = remaining(w, c, k);
            const double length = w.lengths[c];
            if (sum > tolerance * (length * length) && sum > best_sum) {
                best = c;
                best_sum = sum;
            }
        }
        if (best == w.columns) {
            return k;
        }
        swap_columns(w, k, best, order);
        reflect(w, k, std::sqrt(best_sum));
    }
    return steps;
}

// R11^-1 R12 in place of R12, column by column.
void solve_dependent(const BaseWork& w, std::size_t rank) {
    for (std::size_t c = rank; c < w.columns; ++c) {
        double* y = column(w, c);
        for (std::size_t t = rank; t-- > 0;) {
            double sum = y[t];
            for (std::size_t u = t + 1; u < rank; ++u) {
                sum -= column(w, u)[t] * y[u];
            }
            y[t] = sum / column(w, t)[t];
        }
    }
}

// The coefficient of a chosen column of length `chosen` in a column of length `explained`; one
// whose share of that column is below 2^-40 is the rounding of a zero, and is zero.
double combination(double coefficient, double chosen, double explained) {
    return std::fabs(coefficient) * chosen > 0x1.0p-40 * explained ? coefficient : 0.0;
}

}  // namespace
}  // namespace vandra

size_t vandra_base_parameters_workspace_size(int32_t n_links) {
    return vandra::base_bytes(n_links);
}

int32_t vandra_base_parameters(Robot* robot, int32_t* columns, double* B, void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return 0;
    }
    const BaseWork w = base_work_in(work, n);
    draw_states(*robot, w);
    vandra_regressor_batch(robot, w.q, w.qd, w.qdd, VANDRA_BASE_SAMPLES, w.W, w.regressor_work);
    const std::size_t P = w.columns;
    int32_t* order = columns;
    measure_columns(w, order);
    const std::size_t rank = pivoted_qr(w, order);
    solve_dependent(w, rank);

    // The chosen columns in ascending order: position[t] is the factorisation's position of the
    // t-th smallest.
    int32_t* position = w.position;
    for (std::size_t t = 0; t < rank; ++t) {
        position[t] = static_cast<int32_t>(t);
        for (std::size_t u = t; u > 0 && order[position[u - 1]] > order[position[u]]; --u) {
            const int32_t s = position[u];
            position[u] = position[u - 1];
            position[u - 1] = s;
        }
    }
    for (std::size_t t = 0; t < rank; ++t) {
        const std::size_t chosen = static_cast<std::size_t>(position[t]);
        double* b = B + t * P;
        for (std::size_t c = 0; c < P; ++c) {
            b[c] = 0.0;
        }
        b[order[chosen]] = 1.0;
        for (std::size_t d = rank; d < P; ++d) {
            b[order[d]] = combination(column(w, d)[chosen], w.lengths[chosen], w.lengths[d]);
        }
    }
    // The chosen columns replace the order in which the factorisation left them.
    for (std::size_t t = 0; t < rank; ++t) {
        position[t] = order[position[t]];
    }
    for (std::size_t t = 0; t < rank; ++t) {
        columns[t] = position[t];
    }
    return static_cast<int32_t>(rank);
}
