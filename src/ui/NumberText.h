#pragma once

#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
}

// A configured composite format ("{0}pts", "{0}%") with one number, in the current culture. A
// format that cannot be read is reported on the error log with the object and the field that hold
// it, and the number is shown bare, so a faulty template still shows its values.
std::string FormatNumber(const std::string& format, double value, const char* field, const engine::SceneObject& owner);
std::string FormatNumber(const std::string& format, int64_t value, const char* field, const engine::SceneObject& owner);
