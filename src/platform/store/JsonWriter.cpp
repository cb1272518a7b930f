/*
 * Turns a JSON value into compact text by walking it depth first. Write starts an empty string and
 * Append adds to that same string through every level of nesting, so arrays and objects need no
 * temporary texts. Object names and string values go through AppendString, floating-point numbers
 * through AppendFloat. For example, an object with the array 1, 2.0 under "a" becomes
 * {"a":[1,2.0]}.
 */
#include "platform/store/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

using nlohmann::ordered_json;

std::string JsonWriter::Write(const ordered_json& json) {
    std::string out;
    Append(json, out);
    return out;
}

void JsonWriter::Append(const ordered_json& json, std::string& out) {
    // 32 characters hold any 64-bit integer, which takes at most 20 with its sign, so the to_chars
    // results below are used without an error check.
    char buffer[32];
    switch (json.type()) {
        case ordered_json::value_t::null: out += "null"; return;
        case ordered_json::value_t::boolean: out += json.get<bool>() ? "true" : "false"; return;
        case ordered_json::value_t::number_integer:
            out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, json.get<int64_t>()).ptr);
            return;
        // Read as unsigned because a value above the int64_t range, such as 9223372036854775808,
        // would come out negative as int64_t.
        case ordered_json::value_t::number_unsigned:
            out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, json.get<uint64_t>()).ptr);
            return;
        case ordered_json::value_t::number_float: AppendFloat(json.get<double>(), out); return;
        case ordered_json::value_t::string: AppendString(json.get_ref<const std::string&>(), out); return;
        case ordered_json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < json.size(); ++i) {
                if (i > 0) out += ',';
                Append(json[i], out);
            }
            out += ']';
            return;
        }
        case ordered_json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [name, value] : json.items()) {
                if (!first) out += ',';
                first = false;
                AppendString(name, out);
                out += ':';
                Append(value, out);
            }
            out += '}';
            return;
        }
        default: throw std::logic_error("JsonWriter: binary and discarded values have no JSON text");
    }
}

void JsonWriter::AppendString(const std::string& text, std::string& out) {
    static const char HEX[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        // Plain char may be signed: the UTF-8 byte 0xC3 would then be -61 and pass the test for
        // being below 0x20.
        unsigned char code = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (code < 0x20) {
                    out += "\\u00";
                    out += HEX[code >> 4];
                    out += HEX[code & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonWriter::AppendFloat(double value, std::string& out) {
    // JSON has no NaN or infinity; the codecs refuse them before they get here.
    if (!std::isfinite(value)) throw std::logic_error("JsonWriter: NaN and infinity have no JSON text");
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
    // 3.0 prints as 3 and gets its .0 back here; 0.5 and 1e+20 stay as they are.
    if (std::find_if(buffer, end, [](char c) { return c == '.' || c == 'e'; }) == end) out += ".0";
}

}  // namespace engine
