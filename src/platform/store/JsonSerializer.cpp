#include "platform/store/JsonSerializer.h"

#include "platform/store/JsonWriter.h"

namespace engine {

nlohmann::ordered_json JsonSerializer::Parse(const std::string& text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        // A syntax error, and also a number beyond the double range (1e999, out_of_range).
        // Drop the library's "[json.exception.parse_error.101] " tag; keep where and why.
        std::string message = error.what();
        size_t tagEnd = message.find("] ");
        if (message.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) message.erase(0, tagEnd + 2);
        throw JsonError("", "not valid JSON: " + message);
    }
}

std::string JsonSerializer::Dump(const nlohmann::ordered_json& json) {
    return JsonWriter::Write(json);
}

}  // namespace engine
