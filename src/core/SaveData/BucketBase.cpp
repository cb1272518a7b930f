/*
 * Turns a bucket's in-memory table into one settings entry and back. Saving encodes the table as
 * JSON, compresses it, wraps it in Base64 and puts that text into a small outer document. Loading
 * undoes the layers in reverse order; each layer either gives a result, gives one with a note on
 * what was mended, or stops with an error text. The dirty flag links the two halves: setters raise
 * it, and SaveToDisk writes nothing while it is down.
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

// With neither this nor AddKeys overridden, a bucket owns no keys and the manager routes nothing
// to it.
const std::vector<std::string>& BucketBase::RegisteredKeys() const {
    static const std::vector<std::string> NONE;
    return NONE;
}

void BucketBase::AddKeys(KeyBucketDict& keyBucketDict) {
    for (const std::string& key : RegisteredKeys()) {
        // A failed emplace leaves the first owner's entry in place, which is why the message can
        // still name both buckets.
        if (!keyBucketDict.emplace(key, this).second)
            throw std::logic_error("store key \"" + key + "\" is registered twice (bucket \"" + GetBucketKey() +
                                   "\" and bucket \"" + keyBucketDict.at(key)->GetBucketKey() + "\")");
    }
}

void BucketBase::SetValue(const std::string& fullKey, JsonValue value) {
    // The key is not checked against RegisteredKeys here; SaveDataManager looks up the registered
    // part before it calls.
    m_data[fullKey] = std::move(value);
    m_needsSaveToDisk = true;
}

const JsonValue* BucketBase::GetValue(const std::string& fullKey) const {
    // The result points into m_data, so use it before the entry is erased or the table is
    // replaced.
    auto it = m_data.find(fullKey);
    return it == m_data.end() ? nullptr : &it->second;
}

void BucketBase::DeleteKey(const std::string& fullKey) {
    // Erasing an absent key leaves the flag alone, so a needless delete causes no write.
    if (m_data.erase(fullKey) > 0) m_needsSaveToDisk = true;
}

void BucketBase::DeleteAll(engine::SettingsStore& settings) {
    m_data.clear();
    settings.DeleteKey(GetBucketKey());
    m_needsSaveToDisk = true;
}

std::optional<std::string> BucketBase::BuildCompressedData() const {
    // An empty result here means that the table itself cannot be written as JSON. Failures in
    // compression or Base64 arrive as exceptions instead, and SaveToDisk turns both into its
    // fallback.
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
        try {
            text = BuildCompressedData();
        } catch (const std::exception&) {
            text.reset();
        }
        // This helps when compression or Base64 threw. When m_data itself is what cannot be
        // encoded, the second try yields nothing either, and the error branch below runs without
        // touching the stored entry.
        if (!text) text = JsonSerializer::JsonEncode(m_data);  // the plain form
        if (text) settings.SetString(GetBucketKey(), *text);
        else
            engine::Log::Error("store bucket \"" + GetBucketKey() +
                               "\": its table holds a value JSON cannot hold; the stored document is kept as it was");
    }
    // Lowered even after a failed encode. Otherwise HasUnsavedChanges would stay true, and the
    // same error would be logged again at every later flush until the table changed.
    m_needsSaveToDisk = false;
}

namespace {

// The lines of `mended` for what the JSON reader mended.
void NoteMended(const JsonSerializer::Mended& reader, std::vector<std::string>* mended) {
    if (!mended) return;
    for (const std::string& path : reader.notUtf8)
        mended->push_back("the text of \"" + path + "\" is not UTF-8 (the bytes that are not were replaced by U+FFFD)");
    for (const std::string& path : reader.beyondLong)
        mended->push_back("the whole number at \"" + path + "\" is beyond 64 bits (it reads as the nearest float)");
}

// The payload's bytes: Base64 as written, or what a lenient decoder reads whole.
std::optional<std::string> PayloadBytes(const std::string& base64, std::vector<std::string>* mended) {
    // The strict decoder goes first, so text in the form BuildCompressedData writes produces no
    // note. A note is passed on only when the lenient decoder succeeds; its failure is reported by
    // the caller.
    if (std::optional<std::string> bytes = Utils::Base64::Decode(base64)) return bytes;
    std::string note;
    std::optional<std::string> bytes = Utils::Base64::DecodeLenient(base64, note);
    if (bytes && mended) mended->push_back(note);
    return bytes;
}

// The payload's table text: one gzip stream, or the members a lenient decoder finds. Members that
// do not continue the first one's text are left out (noted), as are bytes after the last.
bool ReadPayloadTable(const std::string& bytes, JsonValue& table, std::string& error, std::vector<std::string>* mended) {
    std::string gzipError;
    // One complete stream is the normal case. Any failure, including text beyond MAX_TABLE_BYTES,
    // leads to the member-wise decoder, which gets the same limit.
    std::optional<std::string> whole = Utils::GzipCodec::Decompress(bytes, gzipError, BucketBase::MAX_TABLE_BYTES);
    std::vector<std::string> texts;
    size_t trailingBytes = 0;
    if (whole) {
        texts.push_back(std::move(*whole));
    } else {
        auto members = Utils::GzipCodec::DecompressMembers(bytes, gzipError, BucketBase::MAX_TABLE_BYTES);
        if (!members) {
            error = "its payload is " + gzipError;
            return false;
        }
        texts = std::move(members->texts);
        trailingBytes = members->trailingBytes;
    }
    // The members are first taken as pieces of one text: `{"a":` and `1}` join to one object, and
    // `used` stays 2. If the joined text does not parse, the first member is decoded alone and
    // `used` becomes 1, which selects the other note below.
    std::string joined;
    for (const std::string& text : texts) joined += text;
    // The payload is read as UTF-8 text: what is not UTF-8 is replaced, and each place is noted.
    bool success = true;
    std::string jsonError;
    JsonSerializer::Mended reader;
    table = JsonSerializer::JsonDecode(joined, success, &jsonError, &reader);
    size_t used = texts.size();
    if (!success && texts.size() > 1) {
        success = true;
        table = JsonSerializer::JsonDecode(texts.front(), success, &jsonError, &reader);
        used = 1;
    }
    if (!success) {
        error = "its payload is not JSON (" + jsonError + ")";
        return false;
    }
    // Notes are added only after a successful decode, so a payload that fails here leaves its
    // error text without notes on members or trailing bytes.
    if (mended && texts.size() > 1)
        mended->push_back(used == texts.size() ? "its payload is " + std::to_string(texts.size()) + " gzip members, read as one"
                                               : "its payload is " + std::to_string(texts.size()) +
                                                     " gzip members; the first holds the table, the others are left out");
    if (mended && trailingBytes > 0)
        mended->push_back(std::to_string(trailingBytes) + " bytes after its gzip stream are left out");
    NoteMended(reader, mended);
    return true;
}

}  // namespace

// The version member is not looked at, so it has no effect on how a document is read.
std::optional<BucketBase::Table> BucketBase::BuildDecompressedData(const Table& document, std::string& error,
                                                                   std::vector<std::string>* mended) {
    auto compressed = document.find(KEY_COMPRESSED);
    if (compressed == document.end()) return document;
    // The type is checked before AsBool is called. A wrong type is an error rather than a plain
    // table, because the member's presence marks the text as a bucket document.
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
    std::optional<std::string> bytes = PayloadBytes(data->second.AsString(), mended);
    if (!bytes) {
        error = "its payload is not Base64";
        return std::nullopt;
    }
    JsonValue table;
    if (!ReadPayloadTable(*bytes, table, error, mended)) return std::nullopt;
    // Valid JSON can still be a number, a string or an array, none of which can serve as a table.
    if (!table.IsObject()) {
        error = "its payload is not a JSON object";
        return std::nullopt;
    }
    return std::move(table.AsObject());
}

std::optional<BucketBase::Table> BucketBase::ReadDocument(const std::string& stored, std::string& error,
                                                          std::vector<std::string>* mended) {
    bool success = true;
    std::string jsonError;
    JsonSerializer::Mended reader;
    JsonValue document = JsonSerializer::JsonDecode(stored, success, &jsonError, &reader);
    if (!success) {
        error = "it is not JSON (" + jsonError + ")";
        return std::nullopt;
    }
    if (!document.IsObject()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    // These notes concern the outer text and are added before the payload is opened, so they come
    // first in the line LoadFromDisk logs.
    NoteMended(reader, mended);
    return BuildDecompressedData(document.AsObject(), error, mended);
}

void BucketBase::LoadFromDisk(engine::SettingsStore& settings) {
    const std::string key = GetBucketKey();
    // An empty string stands for "nothing stored": m_data then keeps what it held.
    std::string stored = settings.GetString(key, "");
    if (!stored.empty()) {
        std::string error;
        std::vector<std::string> mended;
        std::optional<Table> table = ReadDocument(stored, error, &mended);
        // Only a reading without notes takes the quiet path. Base64 without its padding, for
        // example, gives a table and one note, so the text is set aside before the table is
        // accepted. The dirty flag is not raised, so a mended table is not written back until
        // something in the bucket changes.
        if (table && mended.empty()) {
            m_data = std::move(*table);
        } else {
            std::string kept = settings.SetAside(key);
            std::string what;
            // Joins the notes with "; " between them: two notes "a" and "b" become "a; b".
            for (const std::string& line : mended) what += (what.empty() ? "" : "; ") + line;
            if (table) {
                m_data = std::move(*table);
                engine::Log::Error("store bucket \"" + key + "\": the stored document is read whole only by mending it (" +
                                   what + "); the text as stored is kept as " + kept);
            } else {
                m_data.clear();
                engine::Log::Error("store bucket \"" + key + "\": the stored document cannot be read (" + error +
                                   "); the bucket starts empty, and the text as stored is kept as " + kept);
            }
        }
    }
    // Runs after every outcome, including nothing stored and an unreadable document, so an
    // override must cope with an empty table.
    ProcessDataFromDisk();
}

}  // namespace ZDCore::SaveData
