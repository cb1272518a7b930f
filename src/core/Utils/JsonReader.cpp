/*
 * Parses JSON by recursive descent over one text, with m_pos as the cursor shared by all the read
 * methods. ReadValue picks a method by the first character, and objects and arrays call it again
 * one level deeper. On success a method leaves the cursor just behind what it read; on failure it
 * returns false and the callers unwind at once. m_path follows the descent so that repairs and
 * oversized numbers can be reported by place. The text is held by reference and the state is not
 * reset, so a reader serves one document and the text must outlive it.
 */
#include "core/Utils/JsonReader.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/Utils/Utf8Text.h"

namespace ZDCore::Utils {

bool JsonReader::ReadDocument(JsonValue& out) {
    if (!ReadValue(out, 0)) return false;
    SkipWhitespace();
    // `out` is already filled at this point, so callers must go by the return value.
    if (m_pos != m_text.size()) return Fail("unexpected text after the value");
    return true;
}

// Keeps the first message, which is the one closest to the cause, and returns false so that
// callers can return it directly. The position is a zero-based byte offset, so a two-byte
// character before it counts as two.
bool JsonReader::Fail(const std::string& what) {
    if (m_error.empty()) m_error = what + " at character " + std::to_string(m_pos);
    return false;
}

// Moves the cursor back first, so the message points at the start of the offending run: "[1, 2-3]"
// reports character 4, not 7.
bool JsonReader::FailAt(size_t position, const char* what) {
    m_pos = position;
    return Fail(what);
}

void JsonReader::SkipWhitespace() {
    while (m_pos < m_text.size()) {
        char c = m_text[m_pos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++m_pos;
    }
}

// Compares just the word itself. In "truex" the literal is accepted here and the 'x' is refused by
// whoever reads on, as text after the value or as a missing comma.
bool JsonReader::Literal(std::string_view word, JsonValue value, JsonValue& out) {
    if (m_text.compare(m_pos, word.size(), word) != 0) return Fail("unexpected character");
    m_pos += word.size();
    out = std::move(value);
    return true;
}

bool JsonReader::ReadValue(JsonValue& out, int depth) {
    // The outermost value has depth 0, so a value inside 256 nested arrays is still read and one
    // inside 257 is refused.
    if (depth > MAX_DEPTH) return Fail("nesting too deep");
    SkipWhitespace();
    if (m_pos >= m_text.size()) return Fail("unexpected end of text");
    switch (m_text[m_pos]) {
        case '{': return ReadObject(out, depth);
        case '[': return ReadArray(out, depth);
        case '"': {
            std::string s;
            if (!ReadString(s, false)) return false;
            out = JsonValue::String(std::move(s));
            return true;
        }
        case 't': return Literal("true", JsonValue::Bool(true), out);
        case 'f': return Literal("false", JsonValue::Bool(false), out);
        case 'n': return Literal("null", JsonValue::Null(), out);
        default: break;
    }
    // The test admits 'e', '+' and '.' as first characters too, so "e5" ends as a bad number
    // rather than an unexpected character.
    if (IsNumberChar(m_text[m_pos])) return ReadNumber(out);
    return Fail("unexpected character");
}

bool JsonReader::ReadObject(JsonValue& out, int depth) {
    ++m_pos;  // '{'
    JsonValue::Object object;
    SkipWhitespace();
    // The closing brace is accepted here or after a member, not after a comma: {"a":1,} fails with
    // "expected a member name".
    if (m_pos < m_text.size() && m_text[m_pos] == '}') {
        ++m_pos;
        out = JsonValue::MakeObject(std::move(object));
        return true;
    }
    for (;;) {
        SkipWhitespace();
        if (m_pos >= m_text.size() || m_text[m_pos] != '"') return Fail("expected a member name");
        std::string name;
        if (!ReadString(name, true)) return false;
        SkipWhitespace();
        if (m_pos >= m_text.size() || m_text[m_pos] != ':') return Fail("expected ':'");
        ++m_pos;
        // Pushed after the name is read and before its value, so anything noted inside the value
        // carries this name in its path.
        m_path.push_back(name);
        JsonValue member;
        bool read = ReadValue(member, depth + 1);
        // Popped before the result is tested, which keeps the path balanced on failure too.
        m_path.pop_back();
        if (!read) return false;
        object[name] = std::move(member);  // a repeated name keeps the last value
        SkipWhitespace();
        if (m_pos < m_text.size() && m_text[m_pos] == ',') {
            ++m_pos;
            continue;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            out = JsonValue::MakeObject(std::move(object));
            return true;
        }
        return Fail("expected ',' or '}'");
    }
}

bool JsonReader::ReadArray(JsonValue& out, int depth) {
    ++m_pos;  // '['
    JsonValue::Array array;
    SkipWhitespace();
    if (m_pos < m_text.size() && m_text[m_pos] == ']') {
        ++m_pos;
        out = JsonValue::MakeArray(std::move(array));
        return true;
    }
    for (;;) {
        // The element is appended after it is read, so the current size is its index: the third
        // element gets "[2]".
        m_path.push_back("[" + std::to_string(array.size()) + "]");
        JsonValue element;
        bool read = ReadValue(element, depth + 1);
        m_path.pop_back();
        if (!read) return false;
        array.push_back(std::move(element));
        SkipWhitespace();
        if (m_pos < m_text.size() && m_text[m_pos] == ',') {
            ++m_pos;
            continue;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            out = JsonValue::MakeArray(std::move(array));
            return true;
        }
        return Fail("expected ',' or ']'");
    }
}

// Joins names with dots and attaches indexes directly: the steps a, b, [2] give "a.b[2]", and [0],
// name give "[0].name".
std::string JsonReader::CurrentPath() const {
    std::string path;
    for (const std::string& step : m_path) {
        if (!path.empty() && step.front() != '[') path += '.';
        path += step;
    }
    return path;
}

void JsonReader::AppendRaw(size_t begin, size_t end, std::string& out, bool& repaired) const {
    std::string run = m_text.substr(begin, end - begin);
    if (Utf8Text::IsStrict(run)) {
        out += run;
        return;
    }
    out += Utf8Text::Repaired(run, Utf8Text::Surrogates::IllFormed);
    repaired = true;
}

bool JsonReader::ReadString(std::string& out, bool isName) {
    ++m_pos;  // opening quote
    bool repaired = false;
    for (;;) {
        // Quote and backslash are ASCII and cannot occur inside a multi-byte UTF-8 character, so
        // cutting the text at them splits no valid sequence.
        size_t runEnd = m_text.find_first_of("\"\\", m_pos);
        if (runEnd == std::string::npos) {
            m_pos = m_text.size();
            return Fail("unterminated string");
        }
        AppendRaw(m_pos, runEnd, out, repaired);
        m_pos = runEnd + 1;
        if (m_text[runEnd] == '"') break;
        if (m_pos >= m_text.size()) return Fail("unterminated string");
        char e = m_text[m_pos++];
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
                if (!ReadUnicodeEscape(out)) return false;
                break;
            // Steps back so that the error offset is that of the character after the backslash.
            default: --m_pos; return Fail("bad escape");
        }
    }
    // One entry per string, however many of its runs were repaired. A member name is not on m_path
    // yet while it is being read, so it is added here.
    if (repaired) {
        std::string path = CurrentPath();
        if (isName) path += (path.empty() ? "" : ".") + out;
        m_repairs.push_back(path);
    }
    return true;
}

// Six payload bits go into each continuation byte and the rest into the lead byte: U+00E9 becomes
// C3 A9, and U+20AC becomes E2 82 AC.
void JsonReader::AppendUtf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {  // includes lone surrogates, kept in their 3-byte form
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool JsonReader::ReadHex4(uint32_t& unit) {
    if (m_pos + 4 > m_text.size()) return Fail("incomplete \\u escape");
    unit = 0;
    for (size_t k = 0; k < 4; ++k) {
        char h = m_text[m_pos + k];
        int digit = (h >= '0' && h <= '9')   ? h - '0'
                    : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                    : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                             : -1;
        if (digit < 0) return Fail("bad \\u escape");
        unit = (unit << 4) | static_cast<uint32_t>(digit);
    }
    m_pos += 4;
    return true;
}

bool JsonReader::ReadUnicodeEscape(std::string& out) {
    uint32_t unit = 0;
    if (!ReadHex4(unit)) return false;
    // A high surrogate escape followed by a low surrogate escape is one character.
    if (unit >= 0xD800 && unit <= 0xDBFF && m_text.compare(m_pos, 2, "\\u") == 0) {
        // Remembers where the second escape begins, in case it turns out not to be a low
        // surrogate.
        size_t save = m_pos;
        m_pos += 2;
        uint32_t low = 0;
        if (!ReadHex4(low)) return false;
        if (low >= 0xDC00 && low <= 0xDFFF) {
            AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
            return true;
        }
        m_pos = save;
    }
    AppendUtf8(unit, out);
    return true;
}

bool JsonReader::IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

bool JsonReader::ReadNumber(JsonValue& out) {
    size_t start = m_pos;
    while (m_pos < m_text.size() && IsNumberChar(m_text[m_pos])) ++m_pos;
    // A view into m_text, taken without copying. The run is greedy, so "1-2" is one run and fails
    // as a whole.
    std::string_view run(m_text.data() + start, m_pos - start);
    if (run.find_first_of(".eE") != std::string_view::npos) {
        float asFloat = 0;
        double asDouble = 0;
        bool isFloat = true;
        if (!ParseReal(run, asFloat, asDouble, isFloat)) {
            out = JsonValue::Float(0.0f);
            return FailAt(start, "bad number");
        }
        out = isFloat ? JsonValue::Float(asFloat) : JsonValue::Double(asDouble);
        return true;
    }
    int64_t v = 0;
    bool beyondLong = false;
    bool ok = ParseInteger(run, v, beyondLong);
    if (beyondLong) {
        // Typed as the same number written with an exponent would be.
        float asFloat = 0;
        double asDouble = 0;
        bool isFloat = true;
        // 9223372036854775808 becomes a float and its path is noted, while 1 followed by 39 zeros
        // exceeds the float range and becomes a double. An integer beyond the double range falls
        // through and fails below.
        if (ParseReal(run, asFloat, asDouble, isFloat)) {
            out = isFloat ? JsonValue::Float(asFloat) : JsonValue::Double(asDouble);
            m_beyondLong.push_back(CurrentPath());
            return true;
        }
    }
    // The length counts sign and leading zeros, so "000000000001", with 12 characters, is a long.
    // Nine characters cannot overflow an int. "-2147483648" becomes a long because the accepted
    // range is symmetric.
    if (run.size() <= 9) out = JsonValue::Int(ok ? static_cast<int32_t>(v) : 0);
    else if (run.size() <= 11 && ok && v >= -2147483647 && v <= 2147483647) out = JsonValue::Int(static_cast<int32_t>(v));
    else out = JsonValue::Long(ok ? v : 0);
    return ok || FailAt(start, "bad number");
}

// An optional sign ('+' or '-') and digits.
bool JsonReader::ParseInteger(std::string_view run, int64_t& out, bool& beyondLong) {
    // from_chars takes a minus but no plus, so the plus is removed here. "+-5" must be refused, or
    // it would then read as -5.
    if (!run.empty() && run[0] == '+') {
        run.remove_prefix(1);
        if (run.empty() || run[0] == '-') return false;
    }
    // For digits out of range from_chars still moves its pointer past them, which tells an
    // oversized integer from a run with stray characters.
    auto r = std::from_chars(run.data(), run.data() + run.size(), out);
    bool whole = r.ptr == run.data() + run.size();
    beyondLong = whole && r.ec == std::errc::result_out_of_range;
    return whole && r.ec == std::errc();
}

// Sign, digits, optional point, optional exponent. Too small reads as 0 (or the nearest
// subnormal); too large for a float is a double; too large for a double is an error.
bool JsonReader::ParseReal(std::string_view run, float& asFloat, double& asDouble, bool& isFloat) {
    if (!run.empty() && run[0] == '+') {
        run.remove_prefix(1);
        if (run.empty() || run[0] == '-') return false;
    }
    const char* end = run.data() + run.size();
    isFloat = true;
    auto r = std::from_chars(run.data(), end, asFloat);
    if (r.ptr != end) return false;
    if (r.ec == std::errc()) return true;
    if (r.ec != std::errc::result_out_of_range) return false;
    // The float range was missed at one end or the other; reading the text as a double shows
    // which.
    auto rd = std::from_chars(run.data(), end, asDouble);
    if (rd.ec == std::errc()) {
        // A magnitude below 1 was too small for a float, so 1e-50 narrows to 0, whereas 1e300
        // stays a double.
        if (std::fabs(asDouble) < 1.0) {
            asFloat = static_cast<float>(asDouble);
            return true;
        }
        isFloat = false;
        return true;
    }
    // Out of range for a double as well, so the sign of the exponent decides: 1e-999 reads as 0
    // and 1e999 is refused.
    size_t e = run.find_first_of("eE");
    if (e == std::string_view::npos || e + 1 >= run.size() || run[e + 1] != '-') return false;
    asFloat = run[0] == '-' ? -0.0f : 0.0f;
    return true;
}

}  // namespace ZDCore::Utils
