// Values written into messages as Scilab writes them, so that a command's message reads, word for
// word, as the robot functions' (macros/robots) that build theirs with sci2exp: numbers as
// string() gives them under the display format in effect ("0.3333333", "1.000D-20", "%nan"),
// matrices as "[1,2;3,4]", texts as "\"x\"", and the kind of any other value ("a 1x2 matrix",
// "a boolean", "a typed list of type \"x\"").
#ifndef VANDRA_VALUE_TEXT_H
#define VANDRA_VALUE_TEXT_H

#include <cstddef>

#include "scilab_host.h"

namespace vandra_gw {

// Scilab's display format (format()): the width of a number, sign included, and whether every
// number is written with an exponent (format("e")) or only those that need one (format("v")).
struct NumberFormat {
    int width = 10;
    bool exponent = false;
};

// The format in effect in the host.
NumberFormat host_number_format();

// Room for the text of one number, whatever the format.
constexpr std::size_t kNumberTextSize = 48;

// x as string(x) writes it, and sci2exp with %nan, %inf and -%inf for NaN and the infinities.
// The same as Scilab's for the widths up to 18; at wider ones, where a number has more digits
// than a double holds, Scilab's own choice of the last of them is not followed.
void write_number(double x, const NumberFormat& format, char (&text)[kNumberTextSize]);

// A message built piece by piece, cut at Scilab's own message size.
class Message {
  public:
    explicit Message(const NumberFormat& format) : format_(format) {}

    Message& text(const char* text);
    Message& text(const wchar_t* text);  // as UTF-8
    Message& integer(long long value);
    Message& number(double value);  // write_number's text
    // sci2exp of a real rows x cols matrix: "[]" without elements, the number alone for one,
    // "[a,b;c,d]" otherwise (columns separated by commas, rows by semicolons).
    Message& matrix(int rows, int cols, const double* data);
    // sci2exp of a string: in double quotes, with every quote doubled and each line break
    // written "+ascii(10)+".
    Message& quoted(const wchar_t* text);
    // printf's text of the arguments.
    __attribute__((format(printf, 2, 3))) Message& format(const char* format, ...);
    // The kind of a value, as the robot functions describe what they were given: a real number
    // or a text as sci2exp writes it, "[]", "a 1x2 matrix", "a complex number", "a complex 1x3
    // matrix", "a 1x2 matrix of strings", "a boolean", "an integer of type int8", "a list", "a
    // typed list of type \"x\"", "a value of type T" (T as typeof gives it). Read through the
    // host's interface.
    Message& kind(const zrl::host::Call& call, const zrl::host::Slot& value);

    const char* c_str() const { return text_; }

  private:
    void add(const char* text, std::size_t length);

    NumberFormat format_;
    static constexpr std::size_t kSize = 4096;
    char text_[kSize] = "";
    std::size_t length_ = 0;
};

}  // namespace vandra_gw

#endif  // VANDRA_VALUE_TEXT_H
