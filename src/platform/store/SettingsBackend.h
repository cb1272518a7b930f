#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SettingValue.h"

namespace engine {

// One change of a flush: a write when `value` holds one, a delete when it is empty.
struct SettingChange {
    std::string key;
    std::optional<SettingValue> value;
};

// The pending changes of one flush. When `deleteAll` is set every stored entry goes first; then
// `changes` apply in order. Each key appears at most once in `changes`.
struct SettingsBatch {
    bool deleteAll = false;
    std::vector<SettingChange> changes;

    bool Empty() const { return !deleteAll && changes.empty(); }
};

// Where the settings store keeps its entries. The store reads everything once when it opens and
// hands over one batch per flush; a back-end serves one store at a time.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // Every stored entry by key. Called once, when the store opens. Throws std::runtime_error
    // naming the storage when its content cannot be read.
    virtual std::map<std::string, SettingValue> LoadAll() = 0;

    // Applies the whole batch or nothing. On failure throws std::runtime_error naming the
    // storage and the cause, with the storage left exactly as it was.
    virtual void Commit(const SettingsBatch& batch) = 0;

    // Keeps `text`, the entry under `key` as it is stored, where the player or support can find
    // it, before the game writes over an entry it could not read. Returns where it went, for the
    // log; the same text under the same key is kept once. Throws std::runtime_error when it cannot.
    virtual std::string SetAside(const std::string& key, const std::string& text) = 0;
};

}  // namespace engine
