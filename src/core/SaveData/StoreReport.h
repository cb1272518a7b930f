#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Utils/JsonValue.h"

namespace engine {
class World;
}

namespace ZDCore::SaveData {

class SaveDataManager;

// The headless report's view of the store:
//   "store":    {storage key: the bucket's table as held in memory (unsaved values included)}, in
//               bucket order;
//   "settings": {key: value} of the engine's settings store, every entry but the bucket documents
//               (ints and floats as numbers, strings as text), sorted by key.
// Sections read nothing once the manager is gone (the handle expired). Text is reported as strict
// UTF-8: a lone surrogate the store keeps (from a \uD800 escape) or bytes that are not UTF-8 (an
// entry another program wrote) show as U+FFFD, so that the report can always be written.
class StoreReport {
public:
    static void AddSections(engine::World& world, std::weak_ptr<SaveDataManager*> manager);

    static nlohmann::ordered_json StoreSection(const SaveDataManager& manager);
    static nlohmann::ordered_json SettingsSection(const SaveDataManager& manager);
    static nlohmann::ordered_json ToJson(const Utils::JsonValue& value);
    static std::string ReportText(const std::string& text);
};

}  // namespace ZDCore::SaveData
