#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/Utils/JsonValue.h"

namespace ZDCore::Utils {

// The toolkit's own JSON writer and reader, used for the store's bucket tables and documents.
// Its text is part of the stored format, so it is written here rather than taken from a library:
//
// Writer: strings escape '"' and '\\', the control characters 8, 9, 10, 12, 13 as \b \t \n \f \r,
// and every other UTF-16 code unit below 32 or above 126 as \uXXXX (lower-case hex), so the
// text is plain ASCII; '/' is not escaped. Objects are {"k":v, "k2":v2} and arrays [a, b]: a
// comma and one space between items, no other whitespace. Ints and longs are written as their
// exact digits; floats and doubles in the general format with up to 15 significant digits ("3",
// "0.1", "1E+15", "1E-05"). Bools are true/false, null is null.
//
// Reader: JsonReader. Every value the writer writes reads back as the same value (a whole float
// comes back as an int or a long of that value, and a double as the float nearest to its 15
// digits when it lies in the float range).
class JsonSerializer {
public:
    // Initial capacity of the writer's text buffer, in characters.
    static constexpr size_t BUILDER_CAPACITY = 2000;

    // The text, or nothing when some value cannot be written: a number that is not finite, or a
    // string that is not UTF-8 (lone UTF-16 surrogates in the generalised 3-byte form the reader
    // produces are accepted and written as their \u escape).
    static std::optional<std::string> JsonEncode(const JsonValue& value);
    static std::optional<std::string> JsonEncode(const JsonValue::Object& table);

    // The value of `json`. On a syntax error (including a number run that does not parse, and
    // anything but whitespace after the value) `success` is cleared and the result is null;
    // `error`, when given, then receives a short description with the character offset.
    // `success` is never set back to true, so one flag can follow several reads. `mended`, when
    // given, receives what the reader had to mend to give a value (see Mended).
    struct Mended {
        std::vector<std::string> notUtf8;     // paths of texts whose bytes were not UTF-8, replaced by U+FFFD
        std::vector<std::string> beyondLong;  // paths of whole numbers beyond 64 bits, read as a float or double
        bool Any() const { return !notUtf8.empty() || !beyondLong.empty(); }
    };
    static JsonValue JsonDecode(const std::string& json, bool& success, std::string* error = nullptr,
                                Mended* mended = nullptr);

    // Whether the writer can write `text` (generalised UTF-8, see Utf8Text).
    static bool CanWriteText(const std::string& text);

    // The general-format text of a number as the writer writes it (exposed for the tests and the
    // report).
    static std::string FormatNumber(double value);
};

}  // namespace ZDCore::Utils
