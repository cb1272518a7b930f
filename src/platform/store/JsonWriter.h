#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Writes a JSON value as compact text: no spaces, members in the value's own order, strings as
// UTF-8 with only quotes, backslashes and control characters escaped. Numbers use the shortest
// text that reads back to the same value (std::to_chars); nlohmann's own dump does not always
// find the shortest, and the settings store keeps these texts for every list the game saves.
// A floating-point number that would print without a point or exponent gets ".0" (3.0, not 3),
// so that the text still says it is not an integer.
//
// Strings are written byte for byte; the codecs check UTF-8 before a string gets here.
class JsonWriter {
public:
    static std::string Write(const nlohmann::ordered_json& json);

private:
    static void Append(const nlohmann::ordered_json& json, std::string& out);
    static void AppendString(const std::string& text, std::string& out);
    static void AppendFloat(double value, std::string& out);
};

}  // namespace engine
