#include "value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The display format of the host; its header has no extern "C".
extern "C" int getFormatSize(void);
extern "C" int getFormatMode(void);

namespace vandra_gw {

namespace host = zrl::host;

namespace {

// format("e") is mode 0, format("v") mode 1.
constexpr int kExponentMode = 0;

// The exponent form: one digit, the point, the decimals that the width leaves after the sign and
// the exponent ("D+08", "D-324"), as many as there are at least two exponent digits.
void write_with_exponent(double magnitude, const char* sign, int width, char* text,
                         std::size_t size) {
    const int power = magnitude == 0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude)));
    const int power_digits = std::abs(power) >= 100 ? 3 : 2;
    const int decimals = std::max(0, width - 5 - power_digits);
    std::snprintf(text, size, "%s%#.*E", sign, decimals, magnitude);
    if (char* e = std::strchr(text, 'E')) {
        *e = 'D';
    }
}

// The decimals written without an exponent: digit by digit, until what is left of the fraction
// is zero, at most `most`; zeros at the end are then dropped, and the point with them.
void write_without_exponent(double magnitude, double fraction, const char* sign, int most,
                            char* text, std::size_t size) {
    int decimals = 0;
    for (double left = fraction; decimals < most && left != 0; ++decimals) {
        left *= 10;
        left -= std::floor(left);
    }
    std::snprintf(text, size, "%s%.*f", sign, decimals, magnitude);
    if (decimals > 0) {
        char* last = text + std::strlen(text) - 1;
        while (*last == '0') {
            *last-- = '\0';
        }
        if (*last == '.') {
            *last = '\0';
        }
    }
}

// Appends code point c to text as UTF-8.
std::size_t utf8(wchar_t c, char (&bytes)[4]) {
    const unsigned long u = static_cast<unsigned long>(c);
    if (u < 0x80) {
        bytes[0] = static_cast<char>(u);
        return 1;
    }
    if (u < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (u >> 6));
        bytes[1] = static_cast<char>(0x80 | (u & 0x3F));
        return 2;
    }
    if (u < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (u >> 12));
        bytes[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (u & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<char>(0xF0 | ((u >> 18) & 0x07));
    bytes[1] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (u & 0x3F));
    return 4;
}

// typeof of the integer types, by their precision (scilab_getIntegerPrecision).
const char* integer_type(int precision) {
    switch (precision) {
        case SCI_INT8:
            return "int8";
        case SCI_INT16:
            return "int16";
        case SCI_INT32:
            return "int32";
        case SCI_INT64:
            return "int64";
        case SCI_UINT8:
            return "uint8";
        case SCI_UINT16:
            return "uint16";
        case SCI_UINT32:
            return "uint32";
        case SCI_UINT64:
            return "uint64";
        default:
            return "integer";
    }
}

// typeof of the values that have no names of their own.
const char* plain_type(int type) {
    switch (type) {
        case sci_poly:
            return "polynomial";
        case sci_sparse:
            return "sparse";
        case sci_boolean_sparse:
            return "boolean sparse";
        case sci_matlab_sparse:
            return "Matlab sparse";
        case sci_handles:
            return "handle";
        case sci_u_function:
        case sci_c_function:
            return "function";
        case sci_lib:
            return "library";
        case sci_struct:
            return "st";
        case sci_cell:
            return "ce";
        case sci_pointer:
            return "pointer";
        case sci_implicit_poly:
            return "implicitlist";
        case sci_intrinsic_function:
            return "fptr";
        default:
            return "unknown";
    }
}

// The first name of a typed list or an mlist, which typeof gives (null when there is none).
const wchar_t* type_name(const host::Call& call, scilabVar list) {
    scilabVar names = scilab_getListItem(call.env, list, 0);
    wchar_t* name = nullptr;
    if (names == nullptr || scilab_getType(call.env, names) != host::kString ||
        scilab_getSize(call.env, names) < 1 || scilab_getString(call.env, names, &name) != 0) {
        return nullptr;
    }
    return name;
}

}  // namespace

NumberFormat host_number_format() {
    return NumberFormat{getFormatSize(), getFormatMode() == kExponentMode};
}

void write_number(double x, const NumberFormat& format, char (&text)[kNumberTextSize]) {
    if (std::isnan(x)) {
        std::snprintf(text, sizeof text, "%%nan");
        return;
    }
    if (std::isinf(x)) {
        std::snprintf(text, sizeof text, x < 0 ? "-%%inf" : "%%inf");
        return;
    }
    const double magnitude = std::fabs(x);
    const char* sign = x < 0 ? "-" : "";  // none for -0
    double whole = 0;
    const double fraction = std::modf(magnitude, &whole);
    bool exponent = format.exponent;
    int digits = 1;  // before the point
    if (whole == 0) {
        exponent = exponent || (magnitude != 0 &&
                                std::fabs(std::floor(std::log10(magnitude))) >= format.width - 2);
    } else {
        const double power = std::log10(whole);
        exponent = exponent || power > format.width - 2;
        digits = static_cast<int>(power) + 1;
    }
    if (exponent) {
        write_with_exponent(magnitude, sign, format.width, text, sizeof text);
    } else {
        write_without_exponent(magnitude, fraction, sign, std::max(0, format.width - 2 - digits),
                               text, sizeof text);
    }
}

void Message::add(const char* text, std::size_t length) {
    const std::size_t room = kSize - 1 - length_;
    const std::size_t taken = std::min(length, room);
    std::memcpy(text_ + length_, text, taken);
    length_ += taken;
    text_[length_] = '\0';
}

Message& Message::text(const char* text) {
    add(text, std::strlen(text));
    return *this;
}

Message& Message::text(const wchar_t* text) {
    for (; *text != L'\0'; ++text) {
        char bytes[4];
        add(bytes, utf8(*text, bytes));
    }
    return *this;
}

Message& Message::integer(long long value) {
    return format("%lld", value);
}

Message& Message::number(double value) {
    char number[kNumberTextSize];
    write_number(value, format_, number);
    return text(number);
}

Message& Message::matrix(int rows, int cols, const double* data) {
    const long long count = static_cast<long long>(rows) * cols;
    if (count == 0) {
        return text("[]");
    }
    if (count == 1) {
        return number(data[0]);
    }
    text("[");
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (col > 0) {
                text(",");
            }
            number(data[static_cast<std::size_t>(col) * rows + row]);
        }
        if (row + 1 < rows) {
            text(";");
        }
    }
    return text("]");
}

Message& Message::quoted(const wchar_t* text) {
    add("\"", 1);
    for (; *text != L'\0'; ++text) {
        if (*text == L'"' || *text == L'\'') {
            char bytes[4];
            const std::size_t length = utf8(*text, bytes);
            add(bytes, length);
            add(bytes, length);
        } else if (*text == L'\n') {
            this->text("\"+ascii(10)+\"");
        } else {
            char bytes[4];
            add(bytes, utf8(*text, bytes));
        }
    }
    add("\"", 1);
    return *this;
}

Message& Message::format(const char* format, ...) {
    char piece[kSize];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    if (length > 0) {
        add(piece, std::min(static_cast<std::size_t>(length), sizeof piece - 1));
    }
    return *this;
}

Message& Message::kind(const host::Call& call, const host::Slot& value) {
    if (value.cell_item) {
        return text("[]");  // what the host's interface makes of a cell's element
    }
    if (value.var == nullptr) {
        return text("an undefined item");
    }
    switch (value.type) {
        case host::kDoubleMatrix:
        case host::kString: {
            int* dims = nullptr;
            const int count = scilab_getDimArray(call.env, value.var, &dims);
            long long elements = 1;
            Message shape(format_);
            for (int d = 0; d < count; ++d) {
                elements *= dims[d];
                shape.format(d == 0 ? "%d" : "x%d", dims[d]);
            }
            if (value.type == host::kString) {
                wchar_t* string = nullptr;
                if (elements == 1 && scilab_getString(call.env, value.var, &string) == 0) {
                    return quoted(string);
                }
                return text("a ").text(shape.c_str()).text(" matrix of strings");
            }
            if (elements == 0) {
                return text("[]");
            }
            if (scilab_isComplex(call.env, value.var) != 0) {
                return elements == 1 ? text("a complex number")
                                     : text("a complex ").text(shape.c_str()).text(" matrix");
            }
            if (elements == 1) {
                double* data = nullptr;
                scilab_getDoubleArray(call.env, value.var, &data);
                return number(data[0]);
            }
            return text("a ").text(shape.c_str()).text(" matrix");
        }
        case sci_boolean:
            return text("a boolean");
        case sci_ints:
            return text("an integer of type ")
                .text(integer_type(scilab_getIntegerPrecision(call.env, value.var)));
        case sci_list:
            return text("a list");
        case sci_tlist: {
            const wchar_t* name = type_name(call, value.var);
            text("a typed list of type ");
            // typeof calls a rational "rational", whose type is "r".
            return name != nullptr && std::wcscmp(name, L"r") == 0 ? text("\"rational\"")
                                                                   : quoted(name ? name : L"");
        }
        case sci_mlist: {
            const wchar_t* name = type_name(call, value.var);
            return text("a value of type ").text(name != nullptr ? name : L"");
        }
        default:
            return text("a value of type ").text(plain_type(value.type));
    }
}

}  // namespace vandra_gw
