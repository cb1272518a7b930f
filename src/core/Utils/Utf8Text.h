#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZDCore::Utils {

// UTF-8 checks and repairs for text that comes from storage. Two forms matter to the store:
//   strict UTF-8       what every other program (the report, outside tools) expects;
//   generalised UTF-8  strict UTF-8 plus the 3-byte form of the UTF-16 surrogates, which the
//                      toolkit reader produces for a lone \uD800-style escape (a valid JSON
//                      escape) and its writer turns back into the same escape.
class Utf8Text {
public:
    // The replacement character U+FFFD in UTF-8.
    static constexpr const char* REPLACEMENT = "\xef\xbf\xbd";

    // Reads one code point at `i` and moves `i` past it; false (and `i` unchanged) on a sequence
    // that is not well formed. With `allowSurrogates`, the 3-byte surrogate forms count as well
    // formed.
    static bool Next(const std::string& text, size_t& i, uint32_t& codePoint, bool allowSurrogates);

    static bool IsStrict(const std::string& text);
    static bool IsGeneralised(const std::string& text);

    // What Repaired does with the 3-byte form of a surrogate.
    enum class Surrogates {
        IllFormed,    // its bytes are ill-formed like any others (what a UTF-8 decoder does)
        Keep,         // kept (generalised UTF-8)
        OneReplaced,  // one U+FFFD for the one UTF-16 unit it stands for (to show it)
    };

    // The text with every ill-formed sequence replaced by U+FFFD (one per maximal ill-formed
    // subpart, as decoders that follow the Unicode standard do). Returns how many replacements
    // were made through `replaced`.
    static std::string Repaired(const std::string& text, Surrogates surrogates, size_t* replaced = nullptr);
};

}  // namespace ZDCore::Utils
