#include "platform/store/JsonCodec.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

using nlohmann::ordered_json;

namespace {

const size_t FOUND_TEXT_LIMIT = 40;

// A short text of a JSON value for error messages.
std::string FoundText(const ordered_json& found) {
    if (found.is_object()) return "an object";
    if (found.is_array()) return "an array";
    std::string text = found.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    if (text.size() <= FOUND_TEXT_LIMIT) return text;
    size_t cut = FOUND_TEXT_LIMIT;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
    return text.substr(0, cut) + "...";
}

// Index of the first byte that breaks UTF-8 (overlong forms, surrogates and values past U+10FFFF
// included), or npos.
size_t FirstInvalidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80            ? 1
                        : (lead >> 5) == 0x06  ? 2
                        : (lead >> 4) == 0x0E  ? 3
                        : (lead >> 3) == 0x1E  ? 4
                                               : 0;
        if (length == 0 || i + length > text.size()) return i;
        uint32_t code = length == 1 ? lead : static_cast<uint32_t>(lead & (0xFF >> (length + 1)));
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3F);
        }
        static const uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return std::string::npos;
}

void RequireFinite(double value) {
    if (!std::isfinite(value))
        throw JsonError("", "cannot write " + std::to_string(value) + ": JSON has no NaN or infinity");
}

// Reading a float as a double and rounding that to float is wrong for a few floats: the decimal
// text for 0x15ae43fd (7.038531e-26) rounds to a double that then rounds to the next float. The
// writer wrote the float's shortest text, so the float we want is the one (of the rounded value
// and its two neighbours) whose shortest text reads as this very double.
bool ShortestTextReadsAs(float candidate, double value) {
    char buffer[32];
    std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, candidate);
    double read = 0.0;
    std::from_chars(buffer, written.ptr, read);
    return read == value;
}

float FloatFromDouble(double value) {
    float rounded = static_cast<float>(value);
    if (ShortestTextReadsAs(rounded, value)) return rounded;
    for (float neighbour : {std::nextafter(rounded, INFINITY), std::nextafter(rounded, -INFINITY)})
        if (ShortestTextReadsAs(neighbour, value)) return neighbour;
    return rounded;  // text from elsewhere: the rounded double is within one step of exact
}

// Values at or past this round to infinity as floats (FLT_MAX plus half a step).
const double FLOAT_OVERFLOW = 0x1.ffffffp127;

template <typename Integer>
bool FitsIn(const ordered_json& json) {
    using Limits = std::numeric_limits<Integer>;
    if (json.is_number_unsigned()) return json.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
    int64_t value = json.get<int64_t>();
    return value >= Limits::min() && value <= Limits::max();
}

template <typename Integer>
void ReadInteger(const ordered_json& json, Integer& out, const std::string& path, const char* expected) {
    if (!json.is_number_integer() || !FitsIn<Integer>(json)) json_detail::ThrowExpected(path, expected, json);
    out = json.is_number_unsigned() ? static_cast<Integer>(json.get<uint64_t>())
                                    : static_cast<Integer>(json.get<int64_t>());
}

}  // namespace

namespace json_detail {

std::string FieldPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "." + name;
}

std::string IndexPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

void ThrowExpected(const std::string& path, const char* expected, const ordered_json& found) {
    throw JsonError(path, std::string("expected ") + expected + ", found " + FoundText(found));
}

}  // namespace json_detail

ordered_json JsonCodec<bool>::Write(bool value) {
    return value;
}

void JsonCodec<bool>::Read(const ordered_json& json, bool& out, const std::string& path) {
    if (!json.is_boolean()) json_detail::ThrowExpected(path, "true or false", json);
    out = json.get<bool>();
}

ordered_json JsonCodec<int>::Write(int value) {
    return value;
}

void JsonCodec<int>::Read(const ordered_json& json, int& out, const std::string& path) {
    ReadInteger(json, out, path, "a 32-bit integer");
}

ordered_json JsonCodec<int64_t>::Write(int64_t value) {
    return value;
}

void JsonCodec<int64_t>::Read(const ordered_json& json, int64_t& out, const std::string& path) {
    ReadInteger(json, out, path, "a 64-bit integer");
}

ordered_json JsonCodec<float>::Write(float value) {
    RequireFinite(value);
    // Hand the writer the double nearest to the float's shortest text, so that the double's
    // shortest text is no longer than the float's: 0.1f is written as 0.1, not 0.10000000149011612.
    char buffer[32];
    std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double nearest = 0.0;
    std::from_chars(buffer, written.ptr, nearest);
    return nearest;
}

void JsonCodec<float>::Read(const ordered_json& json, float& out, const std::string& path) {
    if (json.is_number_unsigned()) out = static_cast<float>(json.get<uint64_t>());
    else if (json.is_number_integer()) out = static_cast<float>(json.get<int64_t>());
    else if (json.is_number_float() && std::fabs(json.get<double>()) < FLOAT_OVERFLOW)
        out = FloatFromDouble(json.get<double>());
    else
        json_detail::ThrowExpected(path, "a number in the float range", json);
}

ordered_json JsonCodec<double>::Write(double value) {
    RequireFinite(value);
    return value;
}

void JsonCodec<double>::Read(const ordered_json& json, double& out, const std::string& path) {
    if (!json.is_number()) json_detail::ThrowExpected(path, "a number", json);
    out = json.get<double>();
}

ordered_json JsonCodec<std::string>::Write(const std::string& value) {
    size_t bad = FirstInvalidUtf8(value);
    if (bad != std::string::npos)
        throw JsonError("", "cannot write a string that is not UTF-8 (byte " + std::to_string(bad) + ")");
    return value;
}

void JsonCodec<std::string>::Read(const ordered_json& json, std::string& out, const std::string& path) {
    if (!json.is_string()) json_detail::ThrowExpected(path, "a string", json);
    out = json.get_ref<const std::string&>();
}

}  // namespace engine
