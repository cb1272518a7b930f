#pragma once

#include <string>
#include <variant>

namespace engine {

// The three kinds of value the settings store holds. SettingTypeName gives the text stored in
// the settings table's `type` column.
enum class SettingType { Int, Float, String };

// One stored value; the variant's alternatives follow SettingType's order.
using SettingValue = std::variant<int, float, std::string>;

SettingType TypeOf(const SettingValue& value);

// "int", "float" or "string".
const char* SettingTypeName(SettingType type);

// Reads a type name as SettingTypeName writes it; returns false for any other text.
bool ParseSettingType(const std::string& name, SettingType& out);

// Text for reports: decimal int, shortest float text that reads back to the same float, the
// string as it stands.
std::string SettingValueText(const SettingValue& value);

}  // namespace engine
