/*
 * Converts JsonValue trees to text and back. For writing, AppendValue chooses by kind, and objects
 * and arrays call it again for their items, all appending to one shared string. A false from any
 * depth passes straight up, and JsonEncode then drops the partial text. Reading is left to a fresh
 * JsonReader per call, whose value, error and lists of mended places are handed on.
 */
#include "core/Utils/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/Utils/JsonReader.h"
#include "core/Utils/Utf8Text.h"

namespace ZDCore::Utils {

namespace {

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
        // Next moves `i` on, so the loop has no step of its own. Its last argument admits lone
        // surrogates, which are below 0x10000 and so become a single escape.
        if (!Utf8Text::Next(text, i, cp, true)) return false;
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

// Declared ahead because objects and arrays recurse into it.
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
        // Integers are written as their digits, so that every 64-bit value reads back exactly.
        case JsonValue::Kind::Int: out += std::to_string(value.AsInt()); return true;
        case JsonValue::Kind::Long: out += std::to_string(value.AsLong()); return true;
        default: break;
    }
    double number = value.NumberAsDouble();
    // JSON has no spelling for infinity or NaN, so one such number makes the whole encode fail.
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
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3. The longest result,
    // sign and exponent included, fits well within the buffer.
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

JsonValue JsonSerializer::JsonDecode(const std::string& json, bool& success, std::string* error, Mended* mended) {
    JsonReader reader(json);
    JsonValue value;
    bool read = reader.ReadDocument(value);
    // Filled before the outcome is tested, so after a syntax error it lists what was mended up to
    // that point.
    if (mended) *mended = {reader.Repairs(), reader.BeyondLong()};
    if (read) return value;
    success = false;
    if (error) *error = reader.Error();
    // A partly read `value` is dropped in favour of null.
    return JsonValue::Null();
}

// The generalised check lets lone surrogates pass, in line with what AppendString accepts.
bool JsonSerializer::CanWriteText(const std::string& text) { return Utf8Text::IsGeneralised(text); }

}  // namespace ZDCore::Utils
