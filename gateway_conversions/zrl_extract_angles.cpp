// One body for zrl_c_tr2zyz, zrl_c_tr2rpy and zrl_c_tr2eul: a stack of N transforms (4 x 4N) or
// rotations (3 x 3N) in, one row of three angles per sample (N x 3) out.
#include <cstddef>

#include "scilab_host.h"
#include "zrl_arguments.h"
#include "zrl_bodies.h"
#include "zrl_units.h"

namespace zrl {

namespace {

const ArgumentForm* const kStackForms[] = {&kMatrixForm, &kMatrixAndUnitForm};

// The samples of a stack and the routine that reads one of them.
struct Stack {
    const double* data = nullptr;
    std::size_t stride = 0;  // doubles per sample: 16 or 9
    int count = 0;
    Extractor extract = nullptr;
};

bool stack_of(const char* fname, const DoubleMatrix& m, Extractor from_transform,
              Extractor from_rotation, Stack& stack) {
    if (m.rows != 3 && m.rows != 4) {
        report(fname, msg::kThreeOrFourRows, 1);
        return false;
    }
    if (m.cols % m.rows != 0) {
        report(fname, msg::kWholeStack, 1);
        return false;
    }
    const std::size_t rows = static_cast<std::size_t>(m.rows);
    stack = {m.data, rows * rows, m.cols / m.rows, m.rows == 4 ? from_transform : from_rotation};
    return true;
}

// Each angle is converted right after the routine has written it, in the result itself.
template <class Unit>
void extract_each(const Stack& in, double* out) {
    const std::size_t count = static_cast<std::size_t>(in.count);
    double* first = out;
    double* second = out + count;
    double* third = out + 2 * count;
    for (std::size_t i = 0; i < count; ++i) {
        in.extract(in.data + in.stride * i, first + i, second + i, third + i);
        first[i] = Unit::from_radians(first[i]);
        second[i] = Unit::from_radians(second[i]);
        third[i] = Unit::from_radians(third[i]);
    }
}

}  // namespace

int extract_angles(const host::Call& call, Extractor from_transform, Extractor from_rotation) {
    // 0 outputs is a bare call (the result goes to ans).
    if (!host::check_input_count(call, 1, 2) || !host::check_output_count(call, 0, 1)) {
        return host::kRefused;
    }
    Arguments args;
    Stack stack;
    bool degrees = false;
    if (!fetch_arguments(call, *kStackForms[call.count() - 1], args) ||
        !stack_of(call.name, args.numeric[0], from_transform, from_rotation, stack) ||
        !read_unit(call, args, degrees)) {
        return host::kRefused;
    }
    double* out = nullptr;
    scilabVar result = host::create_matrix(call, stack.count, 3, out);
    if (result == nullptr) {
        return host::kRefused;
    }
    (degrees ? extract_each<Degrees> : extract_each<Radians>)(stack, out);
    call.out[0] = result;
    return host::kDone;
}

}  // namespace zrl
