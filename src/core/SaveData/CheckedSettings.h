#pragma once

#include <cstdint>
#include <string>

namespace engine {
class SettingsStore;
}

namespace ZDCore::SaveData {

// Reads of the values game code keeps directly in the engine's stored settings, outside the
// buckets ("DisplayLevel", "current_level", "current_xp", "bestScore" + placement, "Resource_" +
// id), that say so when a stored value cannot be read instead of silently taking another.
//
// A value that cannot be read is reported on the error log (`owner` first, then the key, what it
// holds and what play goes on with), and the entry is set aside first (SettingsStore::SetAside,
// beside the settings file), so the game's next write of the key loses nothing.
class CheckedSettings {
public:
    // The int under `key`; `defaultValue` when none is stored. An entry of another kind that
    // stands for a whole number from `low` to `high` (a whole float, decimal text) reads as that
    // number. Anything else is reported and reads as the whole number it holds toward zero when
    // that lies in the range (3.5 reads 3), else as `fallback`.
    static int Int(engine::SettingsStore& settings, const std::string& key, int defaultValue, int low, int high,
                   int fallback, const std::string& owner);
    // A long kept as decimal text (StoredSettingsExtension's form); `defaultValue` when none is
    // stored or the text is empty. Text that is no 64-bit decimal number reads as 0 and is
    // reported; an int entry reads as its value.
    static int64_t LongText(engine::SettingsStore& settings, const std::string& key, int64_t defaultValue,
                            const std::string& owner);
};

}  // namespace ZDCore::SaveData
