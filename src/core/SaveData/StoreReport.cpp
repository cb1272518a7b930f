/*
 * Turns the live store and the engine's settings into two JSON sections of the World's report.
 * AddSections registers a callback for each, and the content is gathered when the callback runs,
 * so it shows the state at that moment. StoreSection walks the buckets' in-memory tables and
 * converts values through the recursive ToJson, while SettingsSection lists the settings entries
 * that are not bucket documents. Entry keys and string values pass through ReportText on the way.
 */
#include "core/SaveData/StoreReport.h"

#include <set>
#include <variant>

#include "core/SaveData/SaveDataManager.h"
#include "core/Utils/Utf8Text.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

namespace ZDCore::SaveData {

using Utils::JsonValue;

void StoreReport::AddSections(engine::World& world, std::weak_ptr<SaveDataManager*> manager) {
    // The handle is a shared cell holding the manager's address, hence the double dereference.
    // Locking it keeps the cell alive, not the manager; an expired handle gives an empty object.
    world.Report().Add("store", [manager] {
        auto handle = manager.lock();
        return handle ? StoreSection(**handle) : nlohmann::ordered_json::object();
    });
    world.Report().Add("settings", [manager] {
        auto handle = manager.lock();
        return handle ? SettingsSection(**handle) : nlohmann::ordered_json::object();
    });
}

nlohmann::ordered_json StoreReport::StoreSection(const SaveDataManager& manager) {
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    for (const auto& bucket : manager.GetBuckets()) {
        // A bucket whose table is empty still appears in the section, as {}.
        nlohmann::ordered_json table = nlohmann::ordered_json::object();
        for (const auto& [key, value] : bucket->GetData()) table[ReportText(key)] = ToJson(value);
        section[bucket->GetBucketKey()] = std::move(table);
    }
    return section;
}

nlohmann::ordered_json StoreReport::SettingsSection(const SaveDataManager& manager) {
    std::set<std::string> documents;
    for (const auto& bucket : manager.GetBuckets()) documents.insert(bucket->GetBucketKey());
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    for (const auto& entry : manager.GetSettings().Entries()) {
        // Compared by the raw key, the form in which the buckets' storage keys were collected; the
        // repaired form is for output only.
        if (documents.count(entry.key)) continue;
        switch (entry.type) {
            case engine::SettingType::Int: section[ReportText(entry.key)] = manager.GetSettings().GetInt(entry.key); break;
            case engine::SettingType::Float: section[ReportText(entry.key)] = manager.GetSettings().GetFloat(entry.key); break;
            case engine::SettingType::String: section[ReportText(entry.key)] = ReportText(entry.value); break;
        }
    }
    return section;
}

std::string StoreReport::ReportText(const std::string& text) {
    // By default nlohmann's dump throws on invalid UTF-8, so such text is repaired before it
    // enters the tree; strict text passes unchanged.
    return Utils::Utf8Text::IsStrict(text) ? text : Utils::Utf8Text::Repaired(text, Utils::Utf8Text::Surrogates::OneReplaced);
}

nlohmann::ordered_json StoreReport::ToJson(const JsonValue& value) {
    switch (value.GetKind()) {
        case JsonValue::Kind::Null: return nullptr;
        case JsonValue::Kind::Bool: return value.AsBool();
        case JsonValue::Kind::Int: return value.AsInt();
        case JsonValue::Kind::Long: return value.AsLong();
        case JsonValue::Kind::Float: return value.AsFloat();
        case JsonValue::Kind::Double: return value.AsDouble();
        case JsonValue::Kind::String: return ReportText(value.AsString());
        case JsonValue::Kind::Array: {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (const JsonValue& element : value.AsArray()) array.push_back(ToJson(element));
            return array;
        }
        case JsonValue::Kind::Object: {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (const auto& [key, member] : value.AsObject()) object[ReportText(key)] = ToJson(member);
            return object;
        }
    }
    return nullptr;
}

}  // namespace ZDCore::SaveData
