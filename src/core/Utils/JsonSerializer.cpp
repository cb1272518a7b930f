#include "core/Utils/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace ZDCore::Utils {

// ---------------------------------------------------------------------------------------------
// Writer

namespace {

// Reads one code point of generalised UTF-8 (surrogates in their 3-byte form are accepted, as
// the reader produces them for lone \u escapes). Returns false on a malformed sequence.
bool NextCodePoint(const std::string& text, size_t& i, uint32_t& codePoint) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    static constexpr uint32_t LEAD_MASK[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr uint32_t MINIMUM[] = {0, 0, 0x80, 0x800, 0x10000};
    codePoint = lead & LEAD_MASK[length];
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    if (codePoint < MINIMUM[length] || codePoint > 0x10FFFF) return false;
    i += static_cast<size_t>(length);
    return true;
}

void AppendUnitEscape(uint32_t unit, std::string& out) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(unit >> shift) & 0xF];
}

void AppendUnit(uint32_t unit, std::string& out) {
    switch (unit) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case 8: out += "\\b"; return;
        case 9: out += "\\t"; return;
        case 10: out += "\\n"; return;
        case 12: out += "\\f"; return;
        case 13: out += "\\r"; return;
        default: break;
    }
    if (unit < 32 || unit > 126) AppendUnitEscape(unit, out);
    else out += static_cast<char>(unit);
}

bool AppendString(const std::string& text, std::string& out) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        if (!NextCodePoint(text, i, cp)) return false;
        if (cp < 0x10000) {
            AppendUnit(cp, out);
        } else {
            cp -= 0x10000;  // one escape per UTF-16 code unit of the pair
            AppendUnitEscape(0xD800 + (cp >> 10), out);
            AppendUnitEscape(0xDC00 + (cp & 0x3FF), out);
        }
    }
    out += '"';
    return true;
}

bool AppendValue(const JsonValue& value, std::string& out);

bool AppendObject(const JsonValue::Object& object, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : object) {
        if (!first) out += ", ";
        first = false;
        if (!AppendString(key, out)) return false;
        out += ':';
        if (!AppendValue(member, out)) return false;
    }
    out += '}';
    return true;
}

bool AppendArray(const JsonValue::Array& array, std::string& out) {
    out += '[';
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out += ", ";
        if (!AppendValue(array[i], out)) return false;
    }
    out += ']';
    return true;
}

bool AppendValue(const JsonValue& value, std::string& out) {
    switch (value.GetKind()) {
        case JsonValue::Kind::Null: out += "null"; return true;
        case JsonValue::Kind::Bool: out += value.AsBool() ? "true" : "false"; return true;
        case JsonValue::Kind::String: return AppendString(value.AsString(), out);
        case JsonValue::Kind::Array: return AppendArray(value.AsArray(), out);
        case JsonValue::Kind::Object: return AppendObject(value.AsObject(), out);
        default: break;
    }
    double number = value.NumberAsDouble();
    if (!std::isfinite(number)) return false;
    out += JsonSerializer::FormatNumber(number);
    return true;
}

}  // namespace

std::string JsonSerializer::FormatNumber(double value) {
    if (value == 0) return "0";  // also -0
    // printf's %.15G rules, which the general format follows: fixed notation for exponents from
    // -5 to 14, exponent notation otherwise, trailing zeros dropped, at least two exponent digits.
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::optional<std::string> JsonSerializer::JsonEncode(const JsonValue& value) {
    std::string out;
    out.reserve(BUILDER_CAPACITY);
    if (!AppendValue(value, out)) return std::nullopt;
    return out;
}

std::optional<std::string> JsonSerializer::JsonEncode(const JsonValue::Object& table) {
    std::string out;
    out.reserve(BUILDER_CAPACITY);
    if (!AppendObject(table, out)) return std::nullopt;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : m_text(text) {}

    // The whole text as one value, or false with m_error set.
    bool ReadDocument(JsonValue& out) {
        if (!ReadValue(out, 0)) return false;
        SkipWhitespace();
        if (m_pos != m_text.size()) return Fail("unexpected text after the value");
        return true;
    }

    const std::string& Error() const { return m_error; }

private:
    // Deeper nesting than any stored table is an attack or an accident; refuse it rather than
    // exhausting the stack.
    static constexpr int MAX_DEPTH = 256;

    bool Fail(const std::string& what) {
        if (m_error.empty()) m_error = what + " at character " + std::to_string(m_pos);
        return false;
    }

    void SkipWhitespace() {
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++m_pos;
        }
    }

    bool Literal(const char* word, JsonValue value, JsonValue& out) {
        std::string_view w(word);
        if (m_text.compare(m_pos, w.size(), w) != 0) return Fail("unexpected character");
        m_pos += w.size();
        out = std::move(value);
        return true;
    }

    bool ReadValue(JsonValue& out, int depth) {
        if (depth > MAX_DEPTH) return Fail("nesting too deep");
        SkipWhitespace();
        if (m_pos >= m_text.size()) return Fail("unexpected end of text");
        char c = m_text[m_pos];
        switch (c) {
            case '{': return ReadObject(out, depth);
            case '[': return ReadArray(out, depth);
            case '"': {
                std::string s;
                if (!ReadString(s)) return false;
                out = JsonValue::String(std::move(s));
                return true;
            }
            case 't': return Literal("true", JsonValue::Bool(true), out);
            case 'f': return Literal("false", JsonValue::Bool(false), out);
            case 'n': return Literal("null", JsonValue::Null(), out);
            default: break;
        }
        if (IsNumberChar(c)) return ReadNumber(out);
        return Fail("unexpected character");
    }

    bool ReadObject(JsonValue& out, int depth) {
        ++m_pos;  // '{'
        JsonValue::Object object;
        SkipWhitespace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            out = JsonValue::MakeObject(std::move(object));
            return true;
        }
        for (;;) {
            SkipWhitespace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') return Fail("expected a member name");
            std::string name;
            if (!ReadString(name)) return false;
            SkipWhitespace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') return Fail("expected ':'");
            ++m_pos;
            JsonValue member;
            if (!ReadValue(member, depth + 1)) return false;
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

    bool ReadArray(JsonValue& out, int depth) {
        ++m_pos;  // '['
        JsonValue::Array array;
        SkipWhitespace();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            out = JsonValue::MakeArray(std::move(array));
            return true;
        }
        for (;;) {
            JsonValue element;
            if (!ReadValue(element, depth + 1)) return false;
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

    static void AppendUtf8(uint32_t cp, std::string& out) {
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

    bool ReadHex4(uint32_t& unit) {
        if (m_pos + 4 > m_text.size()) return Fail("incomplete \\u escape");
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            char h = m_text[m_pos + static_cast<size_t>(k)];
            int digit = (h >= '0' && h <= '9') ? h - '0'
                        : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                        : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                 : -1;
            if (digit < 0) return Fail("bad \\u escape");
            unit = (unit << 4) | static_cast<uint32_t>(digit);
        }
        m_pos += 4;
        return true;
    }

    bool ReadUnicodeEscape(std::string& out) {
        uint32_t unit = 0;
        if (!ReadHex4(unit)) return false;
        // A high surrogate escape followed by a low surrogate escape is one character.
        if (unit >= 0xD800 && unit <= 0xDBFF && m_text.compare(m_pos, 2, "\\u") == 0) {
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

    bool ReadString(std::string& out) {
        ++m_pos;  // opening quote
        for (;;) {
            if (m_pos >= m_text.size()) return Fail("unterminated string");
            char c = m_text[m_pos++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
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
                default: --m_pos; return Fail("bad escape");
            }
        }
    }

    static bool IsNumberChar(char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    }

    bool ReadNumber(JsonValue& out) {
        size_t start = m_pos;
        while (m_pos < m_text.size() && IsNumberChar(m_text[m_pos])) ++m_pos;
        std::string_view run(m_text.data() + start, m_pos - start);
        if (run.find('.') != std::string_view::npos) {
            float f = 0;
            bool ok = ParseFloat(run, f);
            out = JsonValue::Float(ok ? f : 0.0f);
            return ok || FailAt(start, "bad number");
        }
        int64_t v = 0;
        bool ok = ParseInteger(run, v);
        if (run.size() <= 9) {
            out = JsonValue::Int(ok ? static_cast<int32_t>(v) : 0);
        } else if (run.size() <= 11 && ok && v >= -2147483647 && v <= 2147483647) {
            out = JsonValue::Int(static_cast<int32_t>(v));
        } else {
            out = JsonValue::Long(ok ? v : 0);
        }
        return ok || FailAt(start, "bad number");
    }

    bool FailAt(size_t position, const char* what) {
        m_pos = position;
        return Fail(what);
    }

    // An optional sign ('+' or '-') and digits.
    static bool ParseInteger(std::string_view run, int64_t& out) {
        if (!run.empty() && run[0] == '+') {
            run.remove_prefix(1);
            if (run.empty() || run[0] == '-') return false;
        }
        auto r = std::from_chars(run.data(), run.data() + run.size(), out);
        return r.ec == std::errc() && r.ptr == run.data() + run.size();
    }

    // Sign, digits with a point, optional exponent. Too large is an error; too small is 0.
    static bool ParseFloat(std::string_view run, float& out) {
        if (!run.empty() && run[0] == '+') {
            run.remove_prefix(1);
            if (run.empty() || run[0] == '-') return false;
        }
        const char* end = run.data() + run.size();
        auto r = std::from_chars(run.data(), end, out);
        if (r.ptr != end) return false;
        if (r.ec == std::errc()) return true;
        if (r.ec != std::errc::result_out_of_range) return false;
        // Out of range: an underflow reads as 0 (or the nearest subnormal), an overflow fails.
        double d = 0;
        auto rd = std::from_chars(run.data(), end, d);
        if (rd.ec == std::errc()) {
            if (!(std::fabs(d) < 1.0)) return false;
            out = static_cast<float>(d);
            return true;
        }
        size_t e = run.find_first_of("eE");
        if (e == std::string_view::npos || e + 1 >= run.size() || run[e + 1] != '-') return false;
        out = run[0] == '-' ? -0.0f : 0.0f;
        return true;
    }

    const std::string& m_text;
    size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

JsonValue JsonSerializer::JsonDecode(const std::string& json, bool& success, std::string* error) {
    Reader reader(json);
    JsonValue value;
    if (reader.ReadDocument(value)) return value;
    success = false;
    if (error) *error = reader.Error();
    return JsonValue::Null();
}

}  // namespace ZDCore::Utils
