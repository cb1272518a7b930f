#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/JsonCodec.h"

namespace engine {

// The engine's object-to-JSON serializer for plain data objects (records that Describe their
// fields, and the values JsonCodec knows). The game keeps lists and dictionaries in the settings
// store as its compact text, e.g. {"savedList":[1,2,3]} or {"key":["a","b"],"value":[1,2]}.
//
// Text written by ToJson reads back to an equal object: floats and doubles exactly, 64-bit
// integers exactly. Every error is a JsonError naming the field path.
class JsonSerializer {
public:
    // Compact JSON text (no spaces, non-ASCII characters as UTF-8). Throws JsonError for a value
    // JSON cannot hold (see JsonCodec).
    template <JsonCodable T>
    static std::string ToJson(const T& value) {
        return Dump(JsonCodec<T>::Write(value));
    }

    // A new T (from its default value) with the fields the text gives. Throws JsonError when the
    // text is not JSON, is not of T's kind (an object for a record) or has a field of the wrong
    // type; members T does not describe are ignored.
    template <JsonCodable T>
    static T FromJson(const std::string& text) {
        T value{};
        FromJsonOverwrite(text, value);
        return value;
    }

    // Sets the fields the text gives and keeps the others. On error `value` is left as it was.
    template <JsonCodable T>
    static void FromJsonOverwrite(const std::string& text, T& value) {
        JsonCodec<T>::Read(Parse(text), value, "");
    }

    // nlohmann's parser with its errors as JsonError.
    static nlohmann::ordered_json Parse(const std::string& text);
    // JsonWriter's compact text.
    static std::string Dump(const nlohmann::ordered_json& json);
};

}  // namespace engine
