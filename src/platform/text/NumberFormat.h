#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Culture.h"

namespace engine {

// Numbers written as text with a numeric format string, in a culture, through ICU. The format
// strings follow the conventions the toolkit's content is written in (those of .NET):
//   ""            general: an integer in plain digits; a float with up to 7 significant digits
//                 and a double with up to 15, no trailing zeros, exponent notation ("1E+07")
//                 from 10^precision on and from 1E-05 down
//   "G"/"g"[p]    general with p significant digits
//   "N"/"n"[p]    thousands grouped, p decimals (default 2): "n0" of 1234567 is "1,234,567"
//   "F"/"f"[p]    p decimals (default 2), no grouping
//   "D"/"d"[p]    integers only: at least p digits, no grouping
//   anything else a custom pattern of digit places "0" and "#", "," (grouping), "." (decimal
//                 point), "%", "E+00", ";" (positive;negative) and quoted literals: "#,##0" of
//                 1500 is "1,500" in English and "1.500" in German
// Grouping, decimal separator and minus sign are the culture's; digits are always 0 to 9. Halves
// round away from zero. A float counts as the shortest decimal that reads back as the same float
// (0.1f is 0.1, not 0.100000001), so its digits are the ones that were written; 64-bit integers
// keep every digit.
//
// Throws std::invalid_argument naming the format for a pattern ICU cannot read, a standard format
// letter not listed above (C, E, P, R, X) and "D" of a fractional type. Thread-safe.
class NumberFormat {
public:
    static std::string Format(int64_t value, std::string_view format, const Culture& culture);
    static std::string Format(float value, std::string_view format, const Culture& culture);
    static std::string Format(double value, std::string_view format, const Culture& culture);
};

}  // namespace engine
