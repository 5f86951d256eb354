// Yoshikawa's manipulability sqrt(det(J J')) of the tool point's Jacobian, or of its translational
// or rotational rows. det(J J') does not change when J's rows are turned to another frame, so the
// Jacobian is taken in the base frame.
#include <cmath>
#include <cstddef>

#include "ik/arm_model.h"
#include "ik/dense_solve.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

// The measure of rows [first, first + m) of the 6 x n Jacobian J (ld 6).
double measure(const double* J, int32_t n, int32_t part) {
    const int first = part == VANDRA_MANIPULABILITY_ROTATION ? 3 : 0;
    const int m =
        part == VANDRA_MANIPULABILITY_TRANSLATION || part == VANDRA_MANIPULABILITY_ROTATION ? 3 : 6;
    if (n < m) {
        return 0.0;  // J J' has rank n < m
    }
    double M[36];
    for (int c = 0; c < m; ++c) {
        for (int r = 0; r < m; ++r) {
            double sum = 0.0;
            for (int32_t k = 0; k < n; ++k) {
                const double* column = J + 6 * static_cast<std::ptrdiff_t>(k);
                sum += column[first + r] * column[first + c];
            }
            M[r + m * c] = sum;
        }
    }
    const double det = vandra::ik::determinant(M, m);
    return det < 0.0 ? 0.0 : std::sqrt(det);  // rounding may leave a singular J J' below 0
}

}  // namespace

double vandra_manipulability(const Robot* robot, const double* tool, int32_t part, void* work) {
    const int32_t n = robot->n_links > 0 ? robot->n_links : 0;
    const vandra::ik::WorkArea w = vandra::ik::work_in(work, n);
    vandra_arm_jacobian(robot, nullptr, tool, w.J, 6, VANDRA_IN_BASE_FRAME);
    return measure(w.J, n, part);
}

void vandra_manipulability_batch(const Robot* robot, const double* tool, const double* q,
                                 int32_t samples, int32_t part, double* out, void* work) {
    const int32_t n = robot->n_links > 0 ? robot->n_links : 0;
    const vandra::ik::WorkArea w = vandra::ik::work_in(work, n);
    vandra::ik::ArmModel arm(*robot, tool, w);
    for (int32_t j = 0; j < samples; ++j) {
        arm.place(q + j, samples);
        arm.jacobian(arm.flange(), w.J);
        out[j] = measure(w.J, n, part);
    }
}
