// A stored bucket document, as the store loads it at start-up, read through every typed getter,
// saved and loaded again.
//
// The input's first byte says what the rest is (so that the fuzzer reaches the payload through
// its Base64 and gzip wrapping):
//   0  the stored entry itself, as it sits in the settings file;
//   1  a table's JSON text, stored as the game stores it (gzip, Base64, the document);
//   2  a gzip stream, Base64-encoded into a document.
// The entry goes under "BUCKET_GAMEPLAYSUBMODULE", the game's bucket with the most keys.
//
// Checks: loading never throws; a read gives its value or a StoreTypeError (nothing else) and a
// float read is never NaN or infinite; saving a clean bucket leaves the stored entry as it was (a
// document that could not be read is kept); a loaded table can be saved, and after saving and
// loading again every read gives what it gave before and the table holds the same values; a
// second save and load changes nothing at all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "core/Project/BucketGameplay.h"
#include "core/Project/BucketGameplaySubmodule.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/SaveData/StoreTypeError.h"
#include "core/Utils/Base64.h"
#include "core/Utils/GzipCodec.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"

using ZDCore::SaveData::BucketBase;
using ZDCore::SaveData::SaveDataManager;
using ZDCore::SaveData::StoreTypeError;
using ZDCore::Utils::JsonValue;

namespace {

const std::string BUCKET = "BUCKET_GAMEPLAYSUBMODULE";

class GameBuckets : public SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
        bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
    }
};

std::string Document(const std::string& base64) {
    return "{\"compressed\":true, \"data\":\"" + base64 + "\", \"version\":\"0.0.1.0\"}";
}

std::string StoredEntry(const uint8_t* data, size_t size) {
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: return rest;
        case 1: return Document(ZDCore::Utils::Base64::Encode(ZDCore::Utils::GzipCodec::Compress(rest)));
        default: return Document(ZDCore::Utils::Base64::Encode(rest));
    }
}

// The value of one typed read as text, or that it was refused. A refusal must name the key; its
// wording may change through a save (a whole float comes back as an integer of the same value).
template <class Read>
std::string Outcome(const char* type, const std::string& key, Read read) {
    try {
        return std::string(type) + " " + read();
    } catch (const StoreTypeError& e) {
        fuzzcheck::Check(e.FullKey() == key, std::string("a type error that does not name the key \"") + key + "\": " + e.what());
        return std::string(type) + " refused";
    }
}

template <class T>
std::string Text(const std::vector<T>& list) {
    std::string out = "[";
    for (const T& v : list) {
        if constexpr (std::is_same_v<T, std::string>) out += "\"" + v + "\",";
        else out += std::to_string(v) + ",";
    }
    return out + "]";
}

template <class V>
std::string Text(const std::map<std::string, V>& dictionary) {
    std::string out = "{";
    for (const auto& [k, v] : dictionary) {
        if constexpr (std::is_same_v<V, std::string>) out += k + ":\"" + v + "\",";
        else out += k + ":" + std::to_string(v) + ",";
    }
    return out + "}";
}

// Every typed read of every entry of the bucket, addressed as the game addresses it: the longest
// registered key the entry's full key starts with, and the rest as the sub-key.
std::vector<std::string> ReadEverything(const SaveDataManager& store) {
    const BucketBase* bucket = nullptr;
    for (const auto& b : store.GetBuckets())
        if (b->GetBucketKey() == BUCKET) bucket = b.get();
    std::vector<std::string> reads;
    for (const auto& entry : bucket->GetData()) {
        const std::string& fullKey = entry.first;
        size_t length = fullKey.size();
        while (length > 0 && store.GetBucketForKey(fullKey.substr(0, length)) != bucket) --length;
        if (length == 0) continue;  // no registered key: the game never reads it
        const std::string key = fullKey.substr(0, length), sub = fullKey.substr(length);
        reads.push_back(fullKey);
        reads.push_back(Outcome("int", fullKey, [&] { return std::to_string(store.GetInt(key, sub, -7)); }));
        reads.push_back(Outcome("bool", fullKey, [&] { return std::to_string(store.GetBool(key, sub, true)); }));
        reads.push_back(Outcome("float", fullKey, [&] {
            float f = store.GetFloat(key, sub, -7.5f);
            fuzzcheck::Check(std::isfinite(f), "a float read of \"" + fullKey + "\" gave " + std::to_string(f));
            return std::to_string(f);
        }));
        reads.push_back(Outcome("long", fullKey, [&] { return std::to_string(store.GetLong(key, sub, -7)); }));
        reads.push_back(Outcome("string", fullKey, [&] { return store.GetString(key, sub, "default"); }));
        reads.push_back(Text(store.GetList<std::string>(key, sub)));
        reads.push_back(Text(store.GetList<int>(key, sub)));
        reads.push_back(Text(store.GetDictionary<std::string, int>(key, sub)));
        reads.push_back(Text(store.GetDictionary<std::string, std::string>(key, sub)));
    }
    return reads;
}

BucketBase& Bucket(SaveDataManager& store) { return *store.GetBucketForKey("progress_manager_level"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string entry = StoredEntry(data, size);

    engine::TypeRegistry registry;
    engine::World world(registry);
    world.GetLog().SetEchoToStderr(false);
    auto settings = std::make_unique<engine::SettingsStore>(std::make_unique<engine::MemorySettingsBackend>());
    engine::SettingsStore& stored = *settings;
    world.SetSettings(std::move(settings));
    stored.SetString(BUCKET, entry);
    GameBuckets buckets;

    auto loaded = std::make_unique<SaveDataManager>(stored);
    loaded->Initialise(&buckets);
    const std::vector<std::string> reads = ReadEverything(*loaded);
    loaded->SaveToDisk();
    fuzzcheck::Check(stored.GetString(BUCKET) == entry, "saving a clean bucket changed its stored entry");

    const BucketBase::Table table = Bucket(*loaded).GetData();
    if (table.empty()) return 0;
    fuzzcheck::Check(Bucket(*loaded).BuildCompressedData().has_value(), "a loaded table cannot be written");
    // Each cycle saves the table as loaded: an entry set to its own value makes the bucket dirty.
    auto cycle = [&](std::unique_ptr<SaveDataManager>& store) {
        const auto& first = *Bucket(*store).GetData().begin();
        Bucket(*store).SetValue(first.first, first.second);
        store->SaveToDisk();
        store = std::make_unique<SaveDataManager>(stored);
        store->Initialise(&buckets);
    };
    cycle(loaded);
    const BucketBase::Table once = Bucket(*loaded).GetData();
    std::string where;
    fuzzcheck::Check(fuzzcheck::SameAfterRoundTrip(JsonValue::MakeObject(table), JsonValue::MakeObject(once), where),
                     "the entry at " + where + " changed through a save and a load");
    const std::vector<std::string> readsOnce = ReadEverything(*loaded);
    for (size_t i = 0; i < reads.size() && i < readsOnce.size(); ++i)
        fuzzcheck::Check(reads[i] == readsOnce[i], "after a save and a load, a read gave \"" + readsOnce[i] +
                                                        "\" instead of \"" + reads[i] + "\"");
    fuzzcheck::Check(reads.size() == readsOnce.size(), "after a save and a load, other entries are read");
    const std::string savedOnce = stored.GetString(BUCKET);
    cycle(loaded);
    fuzzcheck::Check(Bucket(*loaded).GetData() == once, "a second save and load changed the table");
    fuzzcheck::Check(stored.GetString(BUCKET) == savedOnce, "a second save wrote another document");
    return 0;
}
