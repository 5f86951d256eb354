// Console printers that the Vandra library exports for diagnostics; the command does not use them.
// Only the host's console output is needed, so they build and test without the rest of the host.
#include <cstddef>

#include "sciprint.h"

#define VANDRA_PRINTER_API extern "C" __attribute__((visibility("default")))

VANDRA_PRINTER_API void print_vect(double* values, int count) {
    sciprint("\n Vect = ");
    for (int i = 0; i < count; ++i) {
        sciprint(" %.2f ", values[i]);
    }
    sciprint("\n");
}

// Row by row from column-major storage, one console line per row.
VANDRA_PRINTER_API void print_matrix(double* values, int rows, int cols) {
    sciprint("\n Vect = ");
    sciprint("\t\t(size: %d, %d):\n", rows, cols);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            sciprint(" %.2f ", values[i + static_cast<std::ptrdiff_t>(rows) * j]);
        }
        sciprint("\n");
    }
}
