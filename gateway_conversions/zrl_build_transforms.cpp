// One body for zrl_c_zyz2tr, zrl_c_rpy2tr, zrl_c_eul2tr and zrl_c_xyz2tr: N samples of three
// values in, N transforms side by side (4 x 4N) out.
#include <cstddef>

#include "scilab_host.h"
#include "zrl_arguments.h"
#include "zrl_bodies.h"
#include "zrl_limits.h"
#include "zrl_units.h"

namespace zrl {

namespace {

// The three value series of a call, read where the host holds them.
struct SampleSeries {
    const double* first = nullptr;
    const double* second = nullptr;
    const double* third = nullptr;
    int count = 0;
};

// Forms by argument count; the translation command has no unit forms.
const ArgumentForm* const kAngleForms[] = {&kMatrixForm, &kMatrixAndUnitForm, &kColumnForm,
                                           &kColumnAndUnitForm};
const ArgumentForm* const kTranslationForms[] = {&kMatrixForm, nullptr, &kColumnForm, nullptr};

const ArgumentForm* form_for(int count, UnitOption unit) {
    if (count < 1 || count > 4) {
        return nullptr;
    }
    return unit == UnitOption::kAccepted ? kAngleForms[count - 1] : kTranslationForms[count - 1];
}

bool matrix_series(const char* fname, const DoubleMatrix& m, SampleSeries& series) {
    if (m.cols != 3) {
        report(fname, msg::kThreeColumns, 1);
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(m.rows);
    series = {m.data, m.data + n, m.data + 2 * n, m.rows};
    return true;
}

bool column_series(const char* fname, const DoubleMatrix (&columns)[3], SampleSeries& series) {
    for (int k = 0; k < 3; ++k) {
        if (columns[k].cols != 1) {
            report(fname, msg::kColumnVector, k + 1);
            return false;
        }
    }
    if (columns[0].rows != columns[1].rows || columns[1].rows != columns[2].rows) {
        report(fname, msg::kSameSize);
        return false;
    }
    series = {columns[0].data, columns[1].data, columns[2].data, columns[0].rows};
    return true;
}

// The size checks of the form, then the limit of the result's 32-bit column count.
bool sample_series(const char* fname, const ArgumentForm& form, const Arguments& args,
                   SampleSeries& series) {
    const bool sized = form.numeric_count == 1 ? matrix_series(fname, args.numeric[0], series)
                                               : column_series(fname, args.numeric, series);
    if (!sized) {
        return false;
    }
    if (!fits_transform_stack(series.count)) {
        report(fname, msg::kTooManyRows, 1, kMaxTransformSamples);
        return false;
    }
    return true;
}

template <class Unit>
void build_each(Constructor make, const SampleSeries& in, double* out) {
    const std::size_t count = static_cast<std::size_t>(in.count);
    for (std::size_t i = 0; i < count; ++i) {
        const double first = Unit::to_radians(in.first[i]);
        const double second = Unit::to_radians(in.second[i]);
        const double third = Unit::to_radians(in.third[i]);
        make(&first, &second, &third, out + kTransformElements * i);
    }
}

}  // namespace

int build_transforms(const host::Call& call, Constructor make, UnitOption unit) {
    // 0 outputs is a bare call (the result goes to ans).
    if (!host::check_input_count(call, 1, unit == UnitOption::kAccepted ? 4 : 3) ||
        !host::check_output_count(call, 0, 1)) {
        return host::kRefused;
    }
    const ArgumentForm* form = form_for(call.count(), unit);
    if (form == nullptr) {
        report(call.name, msg::kWrongNumber);
        return host::kRefused;
    }
    Arguments args;
    SampleSeries series;
    bool degrees = false;
    if (!fetch_arguments(call, *form, args) || !sample_series(call.name, *form, args, series) ||
        !read_unit(call, args, degrees)) {
        return host::kRefused;
    }
    double* out = nullptr;
    scilabVar result = host::create_matrix(call, 4, 4 * series.count, out);
    if (result == nullptr) {
        return host::kRefused;
    }
    (degrees ? build_each<Degrees> : build_each<Radians>)(make, series, out);
    call.out[0] = result;
    return host::kDone;
}

}  // namespace zrl
