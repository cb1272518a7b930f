/*
 * Names, parses and prints the store's value types. ParseSettingType compares against
 * SettingTypeName's own text, so both directions use one spelling.
 */
#include "platform/store/SettingValue.h"

#include <charconv>

namespace engine {

SettingType TypeOf(const SettingValue& value) {
    // Index 0 is Int, 1 Float, 2 String; reordering the enum or the variant alone would mislabel
    // values.
    return static_cast<SettingType>(value.index());
}

const char* SettingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Int: return "int";
        case SettingType::Float: return "float";
        case SettingType::String: return "string";
    }
    return "?";
}

// On false `out` is unchanged; the match is case-sensitive.
bool ParseSettingType(const std::string& name, SettingType& out) {
    for (SettingType type : {SettingType::Int, SettingType::Float, SettingType::String}) {
        if (name == SettingTypeName(type)) {
            out = type;
            return true;
        }
    }
    return false;
}

std::string SettingValueText(const SettingValue& value) {
    // Strings leave here, so the value below is an int or a float.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    char buffer[32];
    std::to_chars_result result = std::holds_alternative<int>(value)
        ? std::to_chars(buffer, buffer + sizeof buffer, std::get<int>(value))
        : std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    return std::string(buffer, result.ptr);
}

}  // namespace engine
