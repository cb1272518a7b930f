/*
 * Turns 64-bit integers into text and booleans into 0 or 1 for the settings store, which is
 * fetched anew on each call, so no reference to a World's store is held between calls.
 */
#include "progression/StoredSettingsExtension.h"

#include "core/SaveData/CheckedSettings.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

namespace ZDGameplay {

namespace {

engine::SettingsStore& Settings() { return engine::World::Current().Settings(); }

}  // namespace

int64_t StoredSettingsExtension::GetLong(const std::string& key, int64_t defaultValue) {
    return ZDCore::SaveData::CheckedSettings::LongText(Settings(), key, defaultValue, "stored settings");
}

void StoredSettingsExtension::SetLong(const std::string& key, int64_t value) {
    Settings().SetString(key, std::to_string(value));
}

bool StoredSettingsExtension::GetBool(const std::string& key, bool defaultValue) {
    // A stored 2 reads as false, even when the default is true.
    return Settings().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void StoredSettingsExtension::SetBool(const std::string& key, bool value) { Settings().SetInt(key, value ? 1 : 0); }

}  // namespace ZDGameplay
