#pragma once

#include <optional>
#include <string>

namespace ZDCore::Utils {

// Base64 of RFC 4648: the standard alphabet with '=' padding.
class Base64 {
public:
    static std::string Encode(const std::string& bytes);
    // The bytes, or nothing when the text is not Base64 (a character outside the alphabet, a
    // length that is not a multiple of four, misplaced padding). Whitespace is skipped.
    static std::optional<std::string> Decode(const std::string& text);
    // What a lenient decoder still reads whole when Decode refuses it: text without its padding,
    // or in the URL-safe alphabet ('-' and '_' for '+' and '/'). `note` then says which. Nothing
    // when even that fails.
    static std::optional<std::string> DecodeLenient(const std::string& text, std::string& note);
};

}  // namespace ZDCore::Utils
