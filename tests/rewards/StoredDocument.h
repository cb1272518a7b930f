#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/Utils/Base64.h"
#include "core/Utils/GzipCodec.h"
#include "platform/store/MemorySettingsBackend.h"

namespace rewardstest {

// What a later run of the game would read: the table of a bucket as flushed to the settings
// store (the document's Base64 of a gzip of JSON), not the store's memory.
inline nlohmann::json FlushedTable(const engine::MemorySettingsBackend::Contents& contents,
                                   const std::string& storageKey = "BUCKET_GAMEPLAYSUBMODULE") {
    auto it = contents.find(storageKey);
    if (it == contents.end() || !std::holds_alternative<std::string>(it->second)) return nlohmann::json::object();
    nlohmann::json document = nlohmann::json::parse(std::get<std::string>(it->second));
    std::optional<std::string> gzip = ZDCore::Utils::Base64::Decode(document.at("data").get<std::string>());
    std::string error;
    std::optional<std::string> table = ZDCore::Utils::GzipCodec::Decompress(gzip.value(), error);
    return nlohmann::json::parse(table.value());
}

// A stored list of ids as flushed ({"savedList": [...]}); nullopt when it is not there.
inline std::optional<std::vector<std::string>> FlushedList(const engine::MemorySettingsBackend::Contents& contents,
                                                           const std::string& fullKey) {
    nlohmann::json table = FlushedTable(contents);
    if (!table.contains(fullKey)) return std::nullopt;
    return nlohmann::json::parse(table[fullKey].get<std::string>()).at("savedList").get<std::vector<std::string>>();
}

inline std::optional<std::string> FlushedString(const engine::MemorySettingsBackend::Contents& contents,
                                                const std::string& fullKey) {
    nlohmann::json table = FlushedTable(contents);
    if (!table.contains(fullKey)) return std::nullopt;
    return table[fullKey].get<std::string>();
}

}  // namespace rewardstest
