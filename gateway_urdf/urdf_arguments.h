// Arguments and results of the URDF commands: texts (UTF-8 inside, the host's wide characters
// outside), real matrices of a given shape, the convention, and text results.
#ifndef VANDRA_URDF_ARGUMENTS_H
#define VANDRA_URDF_ARGUMENTS_H

#include <memory>
#include <string>
#include <vector>

#include "scilab_host.h"

namespace urdf_gw {

// Reports "<command>: <what>" (Scierror 999); false, for `return refuse(...)`.
bool refuse(const zrl::host::Call& call, const std::string& what);
// "<command>: out of memory".
bool refuse_out_of_memory(const zrl::host::Call& call);
// A text that libVandraUrdf handed over, released with its scope.
struct TextReleaser {
    void operator()(char* text) const;
};
using LibraryText = std::unique_ptr<char, TextReleaser>;

// A refusal of libVandraUrdf (its status and message, which is released here) reported as the
// command's: "<command>: <message>", or out of memory.
bool refuse_as_library(const zrl::host::Call& call, int status, char* message);

// Runs a command's body, reporting a failed allocation of its own working memory as "<command>:
// out of memory".
int guarded(const zrl::host::Call& call, int (*body)(const zrl::host::Call&));

// Argument `position` as one text, in UTF-8; false after "<command>: argument <k> must be a
// text (<role>)".
bool read_text(const zrl::host::Call& call, int position, const char* role, std::string& text);
// Argument `position` as a real matrix (not complex, two dimensions); false after
// "<command>: argument <k> must be <expected>".
bool read_real(const zrl::host::Call& call, int position, const char* expected,
               zrl::host::Matrix& matrix);
// The DH convention at `position`: 0 or 1; false after "<command>: argument <k> must be 0
// (standard DH) or 1 (modified DH)".
bool read_convention(const zrl::host::Call& call, int position, int& dh);

// A column of texts (UTF-8 in), or one text; null after reporting a failed allocation.
scilabVar create_texts(const zrl::host::Call& call, const std::vector<std::string>& texts);
scilabVar create_text(const zrl::host::Call& call, const std::string& text);

std::string utf8_of(const wchar_t* text);
std::wstring wide_of(const std::string& text);  // invalid sequences as U+FFFD

}  // namespace urdf_gw

#endif  // VANDRA_URDF_ARGUMENTS_H
