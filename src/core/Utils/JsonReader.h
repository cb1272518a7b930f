#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Utils/JsonValue.h"

namespace ZDCore::Utils {

// The toolkit's JSON reader (JsonSerializer::JsonDecode runs it): standard JSON tokens, whitespace
// being space, tab, line feed and carriage return; objects become Object (a repeated member keeps
// the last value), arrays Array.
//
// Numbers are the longest run of "0123456789+-.eE", typed by their text:
//   with '.', 'e' or 'E'     a float; one beyond the float range (but not the double range) a
//                            double, so that no number the writer writes is refused;
//   otherwise                up to 9 characters an int; 10 or 11 an int when its magnitude is at
//                            most 2147483647, else a long; 12 or more a long; digits beyond the
//                            64-bit range the number they make, typed as with an exponent and
//                            listed in BeyondLong() (writing it again would not give back those
//                            digits).
//
// Text is read as UTF-8: bytes that do not form UTF-8 are replaced by U+FFFD (so that every table
// read can be written again) and the place is listed in Repairs(). A \u escape of a lone
// surrogate is kept in the 3-byte form the writer turns back into the same escape.
class JsonReader {
public:
    // Deeper nesting than any stored table is an attack or an accident; it is refused rather than
    // exhausting the stack.
    static constexpr int MAX_DEPTH = 256;

    explicit JsonReader(const std::string& text) : m_text(text) {}

    // The whole text as one value; false on a syntax error (including a number run that does not
    // parse, and anything but whitespace after the value), with Error() saying what and where.
    bool ReadDocument(JsonValue& out);

    const std::string& Error() const { return m_error; }
    // Where text was repaired: member paths such as "unlocked_items" or "a.b[2]" ("" for the
    // document itself when it is a string), in reading order.
    const std::vector<std::string>& Repairs() const { return m_repairs; }
    // Where whole numbers beyond 64 bits were read as floats or doubles, as member paths, in
    // reading order.
    const std::vector<std::string>& BeyondLong() const { return m_beyondLong; }

private:
    bool Fail(const std::string& what);
    bool FailAt(size_t position, const char* what);
    void SkipWhitespace();
    bool Literal(std::string_view word, JsonValue value, JsonValue& out);
    bool ReadValue(JsonValue& out, int depth);
    bool ReadObject(JsonValue& out, int depth);
    bool ReadArray(JsonValue& out, int depth);
    bool ReadString(std::string& out, bool isName);
    void AppendRaw(size_t begin, size_t end, std::string& out, bool& repaired) const;
    bool ReadHex4(uint32_t& unit);
    bool ReadUnicodeEscape(std::string& out);
    bool ReadNumber(JsonValue& out);
    std::string CurrentPath() const;

    static bool IsNumberChar(char c);
    static void AppendUtf8(uint32_t codePoint, std::string& out);
    // False when the run is not an integer; `beyondLong` set when it is one outside 64 bits.
    static bool ParseInteger(std::string_view run, int64_t& out, bool& beyondLong);
    // False when the text is not a number; `isFloat` false when it is finite but beyond the
    // float range (`asDouble` then holds it).
    static bool ParseReal(std::string_view run, float& asFloat, double& asDouble, bool& isFloat);

    const std::string& m_text;
    size_t m_pos = 0;
    std::string m_error;
    std::vector<std::string> m_path;  // member names and "[i]" steps down to the current value
    std::vector<std::string> m_repairs;
    std::vector<std::string> m_beyondLong;
};

}  // namespace ZDCore::Utils
