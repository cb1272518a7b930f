#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text/Culture.h"

namespace engine {

// Composite formats, the toolkit's text templates ("${0}", "{0}s", "Level {0}", "{0:n0}"): the
// text is copied, and each format item {index[,alignment][:format]} is replaced by that argument,
// numbers written by NumberFormat with the item's numeric format in the culture ("{0:n0}" of
// 1234567 is "1,234,567"), strings as they are. A positive alignment pads the item on the left to
// that many characters, a negative one on the right. "{{" and "}}" stand for single braces.
//
// Throws std::invalid_argument naming the format and the position for an unclosed or stray brace,
// an index that is not a number or has no argument, and what NumberFormat throws for the item's
// numeric format.
class CompositeFormat {
public:
    using Argument = std::variant<std::string, int64_t, float, double>;

    static std::string Format(std::string_view format, const std::vector<Argument>& arguments, const Culture& culture);
    // In the current culture.
    static std::string Format(std::string_view format, const std::vector<Argument>& arguments) {
        return Format(format, arguments, Culture::Current());
    }
};

}  // namespace engine
