// The Vandra library's console printers, over the stand-in host's console, which records what is
// printed.
#include <gtest/gtest.h>

#include <string>

#include "fake_host.h"

// Declared by hand with C linkage, where the linker does not check parameter types, so these must
// be kept equal to the definitions.
extern "C" void print_vect(double* values, int count);
extern "C" void print_matrix(double* values, int rows, int cols);

namespace {

std::string printed_vect(double* values, int count) {
    // The console keeps what was printed before, so it is emptied first.
    fake::clear_console();
    print_vect(values, count);
    return fake::console();
}

std::string printed_matrix(double* values, int rows, int cols) {
    fake::clear_console();
    print_matrix(values, rows, cols);
    return fake::console();
}

TEST(PrintVect, EachValueWithTwoDecimalsBetweenSpaces) {
    double values[] = {1.0, -2.345, 1e3};
    EXPECT_EQ(printed_vect(values, 3), "\n Vect =  1.00  -2.35  1000.00 \n");
}

TEST(PrintVect, NoValues) {
    EXPECT_EQ(printed_vect(nullptr, 0), "\n Vect = \n");
}

TEST(PrintMatrix, RowByRowFromColumnMajorStorage) {
    // Stored by columns, (1, 2) and (3, 4), so the first printed row is 1 and 3.
    double values[] = {1, 2, 3, 4};
    EXPECT_EQ(printed_matrix(values, 2, 2),
              "\n Vect = \t\t(size: 2, 2):\n 1.00  3.00 \n 2.00  4.00 \n");
}

TEST(PrintMatrix, OneRowOfThree) {
    double values[] = {0.5, 0.25, -1};
    EXPECT_EQ(printed_matrix(values, 1, 3), "\n Vect = \t\t(size: 1, 3):\n 0.50  0.25  -1.00 \n");
}

TEST(PrintMatrix, NoRowsPrintsTheHeaderOnly) {
    // The pointer is null, so without rows nothing may be read through it, although four columns
    // are announced.
    EXPECT_EQ(printed_matrix(nullptr, 0, 4), "\n Vect = \t\t(size: 0, 4):\n");
}

}  // namespace
