#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Utils/GzipCodec.h"
#include "core/Utils/JsonValue.h"

namespace engine {
class SettingsStore;
}

namespace ZDCore::SaveData {

// One bucket of the persistent store: the in-memory table of the values under the keys the bucket
// registered, kept in the engine's settings store as one string entry (the bucket document) under
// the bucket's storage key.
//
// The table is indexed by full keys (registered key + sub-key). Writes change memory and set the
// dirty flag; SaveToDisk writes the document of a dirty bucket and clears the flag; loading never
// changes the flag. The document is {"version":"0.0.1.0", "compressed":true, "data":<Base64 of
// the gzip stream of the table's JSON text>}, or the table itself as a plain JSON object when the
// compressed form could not be built; LoadFromDisk reads both.
//
// Created and driven by SaveDataManager on the main thread; game code goes through the manager
// (or Zandrel), never to a bucket directly.
class BucketBase {
public:
    using Table = Utils::JsonValue::Object;
    using KeyBucketDict = std::map<std::string, BucketBase*>;

    // Member names of the bucket document.
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_DATA = "data";
    static constexpr const char* KEY_COMPRESSED = "compressed";
    // The largest table text a stored payload may inflate to. Tables are a few kilobytes; a
    // payload beyond this is damage (or a gzip bomb), and inflating it would cost a start-up its
    // memory and seconds.
    static constexpr size_t MAX_TABLE_BYTES = Utils::GzipCodec::MAX_INFLATED_BYTES;

    BucketBase() = default;
    virtual ~BucketBase() = default;
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    // Adds each registered key of this bucket to `keyBucketDict` with this bucket as value.
    // Throws std::logic_error naming the key when it is already there (registered twice).
    virtual void AddKeys(KeyBucketDict& keyBucketDict);
    // Hook run once at the very end of the store's loading.
    virtual void RemoveAnyOldKeys() {}
    // Hook run once after every bucket has loaded.
    virtual void TransferAnyKeysToAnotherBucket() {}
    // The settings-store key of this bucket's document.
    virtual std::string GetBucketKey() const = 0;
    // Hook run at the end of this bucket's own load.
    virtual void ProcessDataFromDisk() {}

    const Table& GetData() const { return m_data; }
    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }

    // Overwrites or adds the entry and sets the dirty flag.
    void SetValue(const std::string& fullKey, Utils::JsonValue value);
    // The entry, or nullptr when the table does not hold `fullKey` (the caller's default then
    // applies and hasKey is false).
    const Utils::JsonValue* GetValue(const std::string& fullKey) const;
    // Removes the entry and sets the dirty flag; does nothing when the key is not there.
    void DeleteKey(const std::string& fullKey);
    // Empties the table, deletes the stored document and sets the dirty flag, so the next save
    // writes an empty table.
    void DeleteAll(engine::SettingsStore& settings);

    // When dirty: sets the settings-store entry to the bucket document (the compressed form, or
    // the plain table when that cannot be built). Clears the flag either way. Does not flush the
    // settings store: every flush point flushes right after. When not even the plain table can
    // be written (a value JSON cannot hold) the stored entry is left as it was and an error line
    // names the storage key.
    void SaveToDisk(engine::SettingsStore& settings);
    // Replaces the table with the stored document's (nothing stored: the table stays as it is).
    // A document that only a lenient reading gives whole (see BuildDecompressedData) is read that
    // way. A document that cannot be read at all leaves the bucket with an empty table. Either
    // way the text as stored is first set aside (SettingsStore::SetAside: a file beside the
    // settings file), so that saving the bucket never loses it, and an error line names the
    // storage key, what was wrong and where the text is kept. Then runs ProcessDataFromDisk.
    void LoadFromDisk(engine::SettingsStore& settings);

    // The compressed document's text, or nothing when it cannot be built.
    std::optional<std::string> BuildCompressedData() const;
    // The table held by a stored document's text: its "data" payload when "compressed" is true,
    // the document itself when "compressed" is absent or false. Nothing when it cannot be read or
    // inflates beyond MAX_TABLE_BYTES; `error` then says why. What a lenient decoder reads whole
    // is read, and `mended` (when given) receives one line for each thing mended: Base64 without
    // its padding or in the URL-safe alphabet, gzip members after the first or bytes after the
    // last, whole numbers beyond 64 bits, text that is not UTF-8 (replaced by U+FFFD).
    static std::optional<Table> ReadDocument(const std::string& stored, std::string& error,
                                             std::vector<std::string>* mended = nullptr);
    static std::optional<Table> BuildDecompressedData(const Table& document, std::string& error,
                                                      std::vector<std::string>* mended = nullptr);

protected:
    // Registered keys in registration order; the default AddKeys adds these.
    virtual const std::vector<std::string>& RegisteredKeys() const;

    Table m_data;
    bool m_needsSaveToDisk = false;
};

}  // namespace ZDCore::SaveData
