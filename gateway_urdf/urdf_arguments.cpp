#include "urdf_arguments.h"

#include <cstdio>
#include <new>

#include "vandra_urdf.h"

#include "scilabexception.hxx"  // ast::InternalError, what the host throws when out of memory

namespace urdf_gw {

namespace host = zrl::host;

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The bytes that follow a UTF-8 lead byte, or -1 for a byte that leads nothing.
int continuation_count(unsigned char lead) {
    if (lead < 0x80) {
        return 0;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 2;
    }
    return (lead & 0xF8) == 0xF0 ? 3 : -1;
}

bool is_scalar_value(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The host's report of a result it could not allocate, as for its matrices of doubles.
void report_host_failure(const host::Call& call, const ast::InternalError& error) {
    Scierror(999, "%s: allocMatrixOfString: %ls\n", call.name, error.GetErrorMessage().c_str());
}

}  // namespace

bool refuse(const host::Call& call, const std::string& what) {
    Scierror(999, "%s: %s\n", call.name, what.c_str());
    return false;
}

bool refuse_out_of_memory(const host::Call& call) {
    return refuse(call, "out of memory");
}

void TextReleaser::operator()(char* text) const {
    vandra_urdf_free_text(text);
}

bool refuse_as_library(const host::Call& call, int status, char* message) {
    const LibraryText owned(message);
    return status == VANDRA_URDF_FAILED && message != nullptr ? refuse(call, message)
                                                              : refuse_out_of_memory(call);
}

int guarded(const host::Call& call, int (*body)(const host::Call&)) {
    try {
        return body(call);
    } catch (const std::bad_alloc&) {
        refuse_out_of_memory(call);
        return host::kRefused;
    }
}

std::string utf8_of(const wchar_t* text) {
    std::string out;
    for (; *text != L'\0'; ++text) {
        const char32_t c = static_cast<char32_t>(*text);
        append_utf8(out, is_scalar_value(c) ? c : kReplacement);
    }
    return out;
}

std::wstring wide_of(const std::string& text) {
    static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};  // no overlong forms
    std::wstring out;
    std::size_t k = 0;
    while (k < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[k]);
        const int extra = continuation_count(lead);
        bool valid = extra >= 0 && k + static_cast<std::size_t>(extra) < text.size();
        char32_t c = valid ? lead & (0x7F >> extra) : 0;
        for (int i = 1; valid && i <= extra; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[k + i]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        valid = valid && c >= kLeast[extra] && is_scalar_value(c);
        out += static_cast<wchar_t>(valid ? c : kReplacement);
        k += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

bool read_text(const host::Call& call, int position, const char* role, std::string& text) {
    const host::Slot slot = host::argument_slot(call, position);
    if (slot.type != host::kString || scilab_getSize(call.env, slot.var) != 1) {
        char what[160];
        std::snprintf(what, sizeof what, "argument %d must be a text (%s)", position, role);
        return refuse(call, what);
    }
    wchar_t* wide = nullptr;
    scilab_getString(call.env, slot.var, &wide);
    text = utf8_of(wide);
    return true;
}

bool read_real(const host::Call& call, int position, const char* expected, host::Matrix& matrix) {
    const host::Slot slot = host::argument_slot(call, position);
    if (slot.type != host::kDoubleMatrix || !host::read_matrix(call, slot, matrix) ||
        !matrix.whole) {
        char what[200];
        std::snprintf(what, sizeof what, "argument %d must be %s", position, expected);
        return refuse(call, what);
    }
    return true;
}

bool read_convention(const host::Call& call, int position, int& dh) {
    host::Matrix value;
    const char* expected = "0 (standard DH) or 1 (modified DH)";
    if (!read_real(call, position, expected, value)) {
        return false;
    }
    if (value.size() != 1 || (value.data[0] != 0.0 && value.data[0] != 1.0)) {
        char what[100];
        std::snprintf(what, sizeof what, "argument %d must be %s", position, expected);
        return refuse(call, what);
    }
    dh = static_cast<int>(value.data[0]);
    return true;
}

scilabVar create_texts(const host::Call& call, const std::vector<std::string>& texts) {
    std::vector<std::wstring> wide;
    std::vector<const wchar_t*> pointers;
    for (const std::string& text : texts) {
        wide.push_back(wide_of(text));
    }
    for (const std::wstring& text : wide) {
        pointers.push_back(text.c_str());
    }
    try {
        scilabVar column = scilab_createStringMatrix2d(call.env, static_cast<int>(texts.size()), 1);
        scilab_setStringArray(call.env, column, pointers.data());
        return column;
    } catch (const ast::InternalError& error) {
        report_host_failure(call, error);
        return nullptr;
    }
}

scilabVar create_text(const host::Call& call, const std::string& text) {
    const std::wstring wide = wide_of(text);
    try {
        return scilab_createString(call.env, wide.c_str());
    } catch (const ast::InternalError& error) {
        report_host_failure(call, error);
        return nullptr;
    }
}

}  // namespace urdf_gw
