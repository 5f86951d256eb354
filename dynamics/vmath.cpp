// Vector operations on Vect and column-major 3x3 matrices, and their console printers.
// Each result component is stored as soon as it is computed: the result must not overlap an
// operand of the products, while vect_add and scal_mult may accumulate in place.
#include "console.h"
#include "vandra.h"

void vect_cross(Vect* result, const Vect* a, const Vect* b) {
    result->x = a->y * b->z - a->z * b->y;
    result->y = a->z * b->x - a->x * b->z;
    result->z = a->x * b->y - a->y * b->x;
}

double vect_dot(const Vect* a, const Vect* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

void vect_add(Vect* result, const Vect* a, const Vect* b) {
    result->x = a->x + b->x;
    result->y = a->y + b->y;
    result->z = a->z + b->z;
}

void scal_mult(Vect* result, const Vect* a, double s) {
    result->x = a->x * s;
    result->y = a->y * s;
    result->z = a->z * s;
}

void rot_vect_mult(Vect* result, const double* R, const Vect* v) {
    result->x = R[0] * v->x + R[3] * v->y + R[6] * v->z;
    result->y = R[1] * v->x + R[4] * v->y + R[7] * v->z;
    result->z = R[2] * v->x + R[5] * v->y + R[8] * v->z;
}

void rot_trans_vect_mult(Vect* result, const double* R, const Vect* v) {
    result->x = R[0] * v->x + R[1] * v->y + R[2] * v->z;
    result->y = R[3] * v->x + R[4] * v->y + R[5] * v->z;
    result->z = R[6] * v->x + R[7] * v->y + R[8] * v->z;
}

// The inertia tensor has the layout of a rotation, so the product is the same.
void mat_vect_mult(Vect* result, const double* M, const Vect* v) {
    rot_vect_mult(result, M, v);
}

void vect_print(const char* name, const Vect* v) {
    vandra::console_mex_print("%10s: ", name);
    vandra::console_mex_print("%15.3f", v->x);
    vandra::console_mex_print("%15.3f", v->y);
    vandra::console_mex_print("%15.3f\n", v->z);
}

// Column-major storage, printed row by row.
void rot_print(const char* name, const double* R) {
    vandra::console_mex_print("%s:\n", name);
    for (int row = 0; row < 3; ++row) {
        vandra::console_mex_print(" %15.3f%15.3f%15.3f\n", R[row], R[row + 3], R[row + 6]);
    }
}
