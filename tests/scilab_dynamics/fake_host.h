// A stand-in for the Scilab gateway interface, so that the vandra command runs in a plain test
// program (and under AddressSanitizer). It defines the host operations the command uses over
// values built in the test; what the real host does with complex and multi-page matrices (reads
// that succeed with part of the data) is reproduced.
#ifndef VANDRA_TEST_FAKE_HOST_H
#define VANDRA_TEST_FAKE_HOST_H

#include <string>
#include <vector>

namespace fake {

struct Value {
    int type = 1;  // host type code: 1 matrix of doubles, 10 text, 15 list, 16 typed list
    int rows = 0;
    int cols = 0;
    std::vector<double> data;  // column-major; the real part of a complex matrix
    bool complex = false;
    bool multipage = false;  // a third dimension that the host's read drops
    std::vector<Value> items;

    static Value matrix(int rows, int cols, std::vector<double> data);
    static Value row(std::vector<double> data);
    static Value scalar(double value);
    static Value empty();
    static Value text();
    static Value list(std::vector<Value> items);
    static Value tlist(std::vector<Value> items);  // item 1, the names, is added
};

// What one call left behind.
struct Outcome {
    std::vector<std::string> errors;  // Scierror texts and the count check's report
    bool assigned = false;            // output 1 was assigned to the created result
    int rows = 0;
    int cols = 0;
    std::vector<double> result;
};

// Calls the command with these arguments.
Outcome call_vandra(const std::vector<Value>& args);

}  // namespace fake

#endif  // VANDRA_TEST_FAKE_HOST_H
