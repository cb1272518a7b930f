#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveData/BucketBase.h"
#include "core/SaveData/StoreTypeError.h"
#include "platform/store/JsonSerializer.h"

namespace engine {
class SettingsStore;
class World;
}

namespace ZDCore::SaveData {

// The persistent store: routes every value by its registered key to the bucket that registered
// it, keeps it in that bucket's table under the full key (registered key + sub-key, plain
// concatenation; an empty sub-key adds nothing), and writes the dirty buckets to the engine's
// settings store on SaveToDisk.
//
// Created once by the start-up sequence, which calls Initialise before any other core service;
// game code reaches it through Zandrel or Umbrella::Instance().Core(). Main thread only.
//
// Errors: writing or deleting a key no bucket registered throws std::invalid_argument naming the
// key (nothing is stored); reading such a key returns the default.
//
// Reads take a stored value of another kind where its reading is unambiguous: an int or bool read
// accepts a long, a whole float or decimal text within 32 bits ("3", 3.0); a long read accepts a
// whole number. Any other value (text "abc", 3.5, a list) is a StoreTypeError naming the key and
// what it holds, and the stored value stays as it is; so does a float read of something that is
// not a number in the float range, and a string read of something that is not a string or null.
class SaveDataManager {
public:
    // Supplies the project's buckets (the start-up scene's SaveDataInterface).
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // Appends the project's bucket objects; they are added in list order after the toolkit's.
        virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
    };

    // How a list is kept: the engine serializer's text of this record, {"savedList":[...]}.
    template <class T>
    struct ListSaveHolder {
        std::vector<T> savedList;
        static void Describe(engine::RecordFields<ListSaveHolder>& f) { f.Field("savedList", &ListSaveHolder::savedList); }
    };

    // How a dictionary is kept: {"key":[...],"value":[...]}, pair i at index i.
    template <class K, class V>
    struct TemplateDictionary {
        std::vector<K> key;
        std::vector<V> value;
        static void Describe(engine::RecordFields<TemplateDictionary>& f) {
            f.Field("key", &TemplateDictionary::key);
            f.Field("value", &TemplateDictionary::value);
        }
    };

    // Buckets load from and save to `settings`, which must outlive the manager.
    explicit SaveDataManager(engine::SettingsStore& settings);
    // On the current World's settings store (throws std::logic_error when there is none).
    SaveDataManager();
    virtual ~SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // Creates the buckets (the toolkit's four, then the delegate's), registers their keys and
    // loads every bucket from the settings store. `del` may be null. Run once. Throws
    // std::logic_error when a key is registered twice. Adds the report sections "store" and
    // "settings" to the current World's report when there is a World.
    void Initialise(IDelegate* del);

    int GetInt(const std::string& key, const std::string& subKey, int defaultValue) const;
    bool GetBool(const std::string& key, const std::string& subKey, bool defaultValue) const;
    float GetFloat(const std::string& key, const std::string& subKey, float defaultValue) const;
    int64_t GetLong(const std::string& key, const std::string& subKey, int64_t defaultValue) const;
    // A null value reads as "".
    std::string GetString(const std::string& key, const std::string& subKey, const std::string& defaultValue) const;

    // The list kept under the key; empty when there is none or it cannot be decoded (which is
    // reported as ReportUnreadable reports a value).
    template <class T>
    std::vector<T> GetList(const std::string& key, const std::string& subKey) const {
        std::string text;
        try {
            text = GetString(key, subKey, "");
            if (!text.empty()) return engine::JsonSerializer::FromJson<ListSaveHolder<T>>(text).savedList;
        } catch (const StoreTypeError& e) {
            ReportUnreadable(e, "it reads as an empty list");
        } catch (const std::exception& e) {
            ReportUndecodable(key, subKey, text, e.what(), "it reads as an empty list");
        }
        return {};
    }

    // The dictionary kept under the key; empty when there is none, or the pairs read before the
    // first one that could not be (a missing value, a repeated key); what cannot be read is
    // reported as ReportUnreadable reports a value.
    template <class K, class V>
    std::map<K, V> GetDictionary(const std::string& key, const std::string& subKey) const {
        std::map<K, V> result;
        std::string text;
        try {
            text = GetString(key, subKey, "");
            if (text.empty()) return result;
            auto holder = engine::JsonSerializer::FromJson<TemplateDictionary<K, V>>(text);
            for (size_t i = 0; i < holder.key.size(); ++i) {
                if (i >= holder.value.size() || result.count(holder.key[i])) {
                    ReportUndecodable(key, subKey, text, "its pairs stop being pairs at " + std::to_string(i),
                                      "it reads as the " + std::to_string(i) + " pairs before");
                    break;
                }
                result.emplace(holder.key[i], holder.value[i]);
            }
        } catch (const StoreTypeError& e) {
            ReportUnreadable(e, "it reads as an empty dictionary");
        } catch (const std::exception& e) {
            ReportUndecodable(key, subKey, text, e.what(), "it reads as the " + std::to_string(result.size()) + " pairs read");
        }
        return result;
    }

    void SetInt(const std::string& key, const std::string& subKey, int value);
    void SetBool(const std::string& key, const std::string& subKey, bool value);
    // Throws std::invalid_argument for a value that is not finite (the store's JSON cannot hold it).
    void SetFloat(const std::string& key, const std::string& subKey, float value);
    void SetLong(const std::string& key, const std::string& subKey, int64_t value);
    // Throws std::invalid_argument for text that is not UTF-8.
    void SetString(const std::string& key, const std::string& subKey, const std::string& value);

    template <class T>
    void SetList(const std::string& key, const std::string& subKey, const std::vector<T>& value) {
        ListSaveHolder<T> holder{value};
        SetString(key, subKey, engine::JsonSerializer::ToJson(holder));
    }

    template <class K, class V>
    void SetDictionary(const std::string& key, const std::string& subKey, const std::map<K, V>& value) {
        TemplateDictionary<K, V> holder;
        for (const auto& [k, v] : value) {
            holder.key.push_back(k);
            holder.value.push_back(v);
        }
        SetString(key, subKey, engine::JsonSerializer::ToJson(holder));
    }

    // The bucket that registered `paramKey`, or nullptr.
    BucketBase* GetBucketForKey(const std::string& paramKey) const;
    // Writes every dirty bucket's document, in bucket order. The caller flushes the settings
    // store right after.
    void SaveToDisk();
    // A flush point: SaveToDisk, then the settings store's flush, so that everything handed to
    // the store so far (bucket values and plain settings entries alike) lands in one transaction.
    // Never throws: when the settings cannot be written the changes stay pending for the next
    // flush point and the reason is reported, once until a flush succeeds again.
    void SaveAndFlush();
    // The end of a frame (EndOfFrameFlush): SaveAndFlush when anything was handed to the store or
    // the settings store since the last flush, else nothing. After a flush that failed, the next
    // try waits RETRY_FRAMES frames, so that a full disk does not cost a failing transaction
    // every frame; the other flush points (pause, quit, a win, Zandrel::Save) still try at once.
    static constexpr int RETRY_FRAMES = 60;
    void FlushIfChanged();
    // Whether a bucket is dirty or the settings store holds changes not flushed yet.
    bool HasUnsavedChanges() const;
    // Whether the key holds a value: in its bucket, or as a legacy entry under the bare registered
    // key (what the reads would read). False for a key no bucket registered.
    bool HasKey(const std::string& key, const std::string& subKey) const;
    // Reports a value a read could not give as its type, once per key: an error line naming the
    // key, what it holds, `consequence` (what play goes on with; "it reads as the default" when
    // empty), and where the text of its bucket as stored is kept (SettingsStore::SetAside), so
    // that the game's next save of the bucket loses nothing.
    void ReportUnreadable(const StoreTypeError& error, const std::string& consequence = "") const;
    // Removes the value (an unregistered key throws as a write does).
    void DeleteKey(const std::string& key, const std::string& subKey);
    // Empties every bucket and deletes its stored document; each bucket then saves an empty table.
    void DeleteAll();

    // Buckets in creation order.
    const std::vector<std::unique_ptr<BucketBase>>& GetBuckets() const { return m_buckets; }
    engine::SettingsStore& GetSettings() const { return *m_settings; }

    // "upgrade_manager_upgrade" + "x" -> "upgrade_manager_upgradex"; an empty sub-key adds nothing.
    static std::string FullKey(const std::string& key, const std::string& subKey);

protected:
    // Adds the toolkit's buckets, then the delegate's.
    virtual void CreateBuckets();
    // Runs each bucket's TransferAnyKeysToAnotherBucket in order.
    virtual void TransferAnyDataBetweenBuckets();
    // A bucket whose storage key is taken is dropped unless `allowReplaceBucket`, which swaps it
    // in for the old one.
    void AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket);

private:
    void CreateBucketDictionary();
    void LoadFromDisk();
    void RemoveAnyOldKeys();
    void AddReportSections(engine::World& world);
    void ReportUnreadableValue(const std::string& bucketKey, const std::string& fullKey, const std::string& problem,
                               const std::string& consequence) const;
    // A list or dictionary whose text does not decode.
    void ReportUndecodable(const std::string& key, const std::string& subKey, const std::string& text,
                           const std::string& why, const std::string& consequence) const;
    // The bucket for a write or delete; throws std::invalid_argument when none registered `key`.
    BucketBase& BucketForWrite(const std::string& key) const;
    // The entry at the key, or nullptr; `bucket` receives the bucket (nullptr: unregistered).
    const Utils::JsonValue* Find(const std::string& key, const std::string& subKey, BucketBase*& bucket) const;

    engine::SettingsStore* m_settings;
    IDelegate* m_delegate = nullptr;
    std::map<std::string, BucketBase*> m_keyBucketDict;
    std::map<std::string, BucketBase*> m_storageKeyBucketDict;
    std::vector<std::unique_ptr<BucketBase>> m_buckets;
    std::string m_flushProblem;                       // the last failed flush's reason, until one succeeds
    int m_framesBeforeRetry = 0;                      // FlushIfChanged's wait after a failure
    mutable std::set<std::string> m_reportedUnreadable;  // keys ReportUnreadable has named
    // Lets report sections outlive the manager safely: they read nothing once it is gone.
    std::shared_ptr<SaveDataManager*> m_reportHandle;
};

}  // namespace ZDCore::SaveData
