/*
 * Turns a bucket's table into a stored document and back. Saving encodes the table as JSON, gzips
 * it, wraps it in Base64 and puts that text into a small outer JSON document; loading undoes these
 * steps in reverse and stops at the first that fails. Memory and store meet only in SaveToDisk,
 * LoadFromDisk and DeleteAll, and m_needsSaveToDisk tells whether the table has changed since the
 * last save.
 */
#include "core/SaveData/BucketBase.h"

#include <stdexcept>

#include "core/EmbededVersion.h"
#include "core/Utils/Base64.h"
#include "core/Utils/GzipCodec.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace ZDCore::SaveData {

using Utils::JsonSerializer;
using Utils::JsonValue;

// The default for a bucket that registers nothing: AddKeys then adds no routes. The list is static
// because a reference to it is returned.
const std::vector<std::string>& BucketBase::RegisteredKeys() const {
    static const std::vector<std::string> NONE;
    return NONE;
}

void BucketBase::AddKeys(KeyBucketDict& keyBucketDict) {
    for (const std::string& key : RegisteredKeys()) {
        // emplace leaves an existing entry alone, so at() in the message still finds the bucket
        // that registered the key first.
        if (!keyBucketDict.emplace(key, this).second)
            throw std::logic_error("store key \"" + key + "\" is registered twice (bucket \"" + GetBucketKey() +
                                   "\" and bucket \"" + keyBucketDict.at(key)->GetBucketKey() + "\")");
    }
}

void BucketBase::SetValue(const std::string& fullKey, JsonValue value) {
    // The old value is not compared with the new one, so writing an equal value marks the bucket
    // dirty too.
    m_data[fullKey] = std::move(value);
    m_needsSaveToDisk = true;
}

const JsonValue* BucketBase::GetValue(const std::string& fullKey) const {
    auto it = m_data.find(fullKey);
    return it == m_data.end() ? nullptr : &it->second;
}

void BucketBase::DeleteKey(const std::string& fullKey) {
    if (m_data.erase(fullKey) > 0) m_needsSaveToDisk = true;
}

void BucketBase::DeleteAll(engine::SettingsStore& settings) {
    m_data.clear();
    settings.DeleteKey(GetBucketKey());
    m_needsSaveToDisk = true;
}

// Base64 is needed because gzip output is arbitrary bytes, which a JSON string cannot carry as
// they are.
std::optional<std::string> BucketBase::BuildCompressedData() const {
    std::optional<std::string> tableText = JsonSerializer::JsonEncode(m_data);
    if (!tableText) return std::nullopt;
    JsonValue::Object document;
    document[KEY_VERSION] = JsonValue::String(EmbededVersion::Version);
    document[KEY_COMPRESSED] = JsonValue::Bool(true);
    // The writer's text is ASCII, so its UTF-8 bytes are the text itself.
    document[KEY_DATA] = JsonValue::String(Utils::Base64::Encode(Utils::GzipCodec::Compress(*tableText)));
    return JsonSerializer::JsonEncode(document);
}

void BucketBase::SaveToDisk(engine::SettingsStore& settings) {
    if (m_needsSaveToDisk) {
        std::optional<std::string> text;
        // A throw while compressing is treated like an empty result, so one failed step costs the
        // compression and not the player's values.
        try {
            text = BuildCompressedData();
        } catch (const std::exception&) {
            text.reset();
        }
        if (!text) text = JsonSerializer::JsonEncode(m_data);  // the plain form
        if (text) settings.SetString(GetBucketKey(), *text);
        else
            engine::Log::Error("store bucket \"" + GetBucketKey() +
                               "\": its table holds a value JSON cannot hold; the stored document is kept as it was");
    }
    m_needsSaveToDisk = false;
}

std::optional<BucketBase::Table> BucketBase::BuildDecompressedData(const Table& document, std::string& error,
                                                                   std::vector<std::string>* repairs) {
    auto compressed = document.find(KEY_COMPRESSED);
    // No "compressed" member means the plain form, where the document itself is the table.
    if (compressed == document.end()) return document;
    if (!compressed->second.IsBool()) {
        error = "its \"compressed\" member is not a boolean";
        return std::nullopt;
    }
    if (!compressed->second.AsBool()) return document;
    auto data = document.find(KEY_DATA);
    if (data == document.end() || !data->second.IsString()) {
        error = "its \"data\" member is not a string";
        return std::nullopt;
    }
    std::optional<std::string> bytes = Utils::Base64::Decode(data->second.AsString());
    if (!bytes) {
        error = "its payload is not Base64";
        return std::nullopt;
    }
    std::string gzipError;
    // The limit bounds the inflated size, since a short payload can expand to a very long text.
    std::optional<std::string> text = Utils::GzipCodec::Decompress(*bytes, gzipError, MAX_TABLE_BYTES);
    if (!text) {
        error = "its payload is " + gzipError;
        return std::nullopt;
    }
    bool success = true;
    std::string jsonError;
    // The payload is read as UTF-8 text: what is not UTF-8 is replaced, and each place is listed.
    JsonValue table = JsonSerializer::JsonDecode(*text, success, &jsonError, repairs);
    if (!success) {
        error = "its payload is not JSON (" + jsonError + ")";
        return std::nullopt;
    }
    if (!table.IsObject()) {
        error = "its payload is not a JSON object";
        return std::nullopt;
    }
    return std::move(table.AsObject());
}

void BucketBase::LoadFromDisk(const engine::SettingsStore& settings) {
    std::string stored = settings.GetString(GetBucketKey(), "");
    if (!stored.empty()) {
        std::string error;
        bool success = true;
        std::string jsonError;
        // One list gathers the repairs of both decodes, the outer document and its payload, so a
        // single log line names them together.
        std::vector<std::string> repairs;
        JsonValue document = JsonSerializer::JsonDecode(stored, success, &jsonError, &repairs);
        std::optional<Table> table;
        if (!success) error = "it is not JSON (" + jsonError + ")";
        else if (!document.IsObject()) error = "it is not a JSON object";
        else table = BuildDecompressedData(document.AsObject(), error, &repairs);
        if (table) {
            // The table is replaced only after the whole decode has succeeded. Repairs do not set
            // the dirty flag, so repaired text reaches the store only once something else marks
            // the bucket dirty.
            m_data = std::move(*table);
            if (!repairs.empty()) ReportRepairs(repairs);
        } else {
            // Start empty but leave the entry alone: nothing is lost until this bucket is saved.
            m_data.clear();
            engine::Log::Error("store bucket \"" + GetBucketKey() + "\": the stored document cannot be read (" +
                               error + "); the bucket starts empty and the stored entry is kept until it is next saved");
        }
    }
    // The hook also runs when nothing was stored or the document was unreadable, so an override
    // must cope with an empty table.
    ProcessDataFromDisk();
}

void BucketBase::ReportRepairs(const std::vector<std::string>& repairs) const {
    std::string keys;
    // Quotes and joins the paths: a and b become "a", "b".
    for (const std::string& path : repairs) keys += (keys.empty() ? "\"" : ", \"") + path + "\"";
    engine::Log::Error("store bucket \"" + GetBucketKey() + "\": the text of " + keys +
                       " is not UTF-8; the bytes that are not were replaced by U+FFFD, so the bucket can be saved");
}

}  // namespace ZDCore::SaveData
