/*
 * Routes typed reads and writes to the bucket that registered the key, and drives loading, saving
 * and flushing for all buckets. Initialise must run first, since it fills the dictionary that
 * every read and write goes through. Setters change only a bucket's memory; SaveToDisk moves dirty
 * buckets into the settings store, and SaveAndFlush then makes that store durable. Stored values
 * of the wrong type either raise StoreTypeError or, for longs, are reported once and replaced by a
 * substitute.
 */
#include "core/SaveData/SaveDataManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/SaveData/BucketAudio.h"
#include "core/SaveData/BucketDevice.h"
#include "core/SaveData/BucketHaptic.h"
#include "core/SaveData/BucketUseStats.h"
#include "core/SaveData/StoreReport.h"
#include "core/SaveData/StoreTypeError.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

namespace ZDCore::SaveData {

using Utils::JsonValue;

namespace {

// Marked noreturn because GetFloat ends with this call and has no return after it.
[[noreturn]] void TypeError(const BucketBase& bucket, const std::string& fullKey, const char* wanted,
                            const JsonValue& found) {
    throw StoreTypeError(fullKey, wanted, found, bucket.GetBucketKey());
}

// Optional sign and digits only, within the range of Integer.
template <class Integer>
bool ParseDecimal(const std::string& text, Integer& out) {
    // from_chars handles a minus sign but not a plus, so the plus is skipped by hand. The check
    // for "+-" is needed because "+-5" would otherwise read as -5. Whitespace is refused, unlike
    // in ParseLong.
    size_t begin = !text.empty() && text[0] == '+' ? 1 : 0;
    if (begin == text.size() || (begin == 1 && text[1] == '-')) return false;
    auto r = std::from_chars(text.data() + begin, text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// A double that is a whole number within the range of Integer (the range check runs in double,
// before any conversion, so that nothing out of range is ever cast).
template <class Integer>
bool WholeWithin(double value, Integer& out) {
    // The minimum is a power of two and exact as a double, but the largest 64-bit value is not: it
    // would round up to 2^63. The upper bound is therefore the negated minimum with a strict
    // comparison. For int, 2147483647.0 passes and 2147483648.0 does not.
    constexpr double LOW = static_cast<double>(std::numeric_limits<Integer>::min());
    constexpr double HIGH = -LOW;  // 2^31 or 2^63, one past the largest value
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(value >= LOW && value < HIGH) || std::trunc(value) != value) return false;
    out = static_cast<Integer>(value);
    return true;
}

// The stored value as an Integer where that reading is unambiguous: the integer itself, a whole
// float, or decimal text, each within Integer's range.
template <class Integer>
bool UnambiguousInteger(const JsonValue& value, Integer& out) {
    if (value.IsInt() || value.IsLong()) {
        // Widened to 64 bits first, so a stored 3000000000 is refused for int instead of being cut
        // down.
        int64_t v = value.IsInt() ? value.AsInt() : value.AsLong();
        if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max()) return false;
        out = static_cast<Integer>(v);
        return true;
    }
    if (value.IsFloat() || value.IsDouble()) return WholeWithin(value.NumberAsDouble(), out);
    if (value.IsString()) return ParseDecimal(value.AsString(), out);
    // Bools, null, objects and arrays have no integer reading.
    return false;
}

// long.Parse's integer form: optional surrounding whitespace, an optional sign, digits.
bool ParseLong(const std::string& text, int64_t& out) {
    // " +42 " reads as 42; an empty or blank text, a lone sign, "+-4" and "4 2" are refused.
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') return false;
    }
    if (begin == end) return false;
    auto r = std::from_chars(text.data() + begin, text.data() + end, out);
    return r.ec == std::errc() && r.ptr == text.data() + end;
}

}  // namespace

// Keeps the address and not a copy, so the settings store must outlive the manager.
SaveDataManager::SaveDataManager(engine::SettingsStore& settings) : m_settings(&settings) {}
SaveDataManager::SaveDataManager() : m_settings(&engine::World::Current().Settings()) {}
SaveDataManager::~SaveDataManager() = default;

// The parts are joined without a separator: "best" and "7" give "best7". Routing uses the
// registered key alone; the full key only names the entry inside the bucket's table.
std::string SaveDataManager::FullKey(const std::string& key, const std::string& subKey) {
    return subKey.empty() ? key : key + subKey;
}

// ---------------------------------------------------------------------------------------------
// Initialisation

void SaveDataManager::Initialise(IDelegate* del) {
    m_delegate = del;
    // Both dictionaries hold raw pointers to the buckets owned by m_buckets, so all three are
    // emptied together. A repeated call therefore drops bucket values that were not yet saved.
    m_buckets.clear();
    m_keyBucketDict.clear();
    m_storageKeyBucketDict.clear();
    CreateBuckets();
    // Runs once the set of buckets is final, because AddBucket does not update m_keyBucketDict
    // when it replaces a bucket.
    CreateBucketDictionary();
    LoadFromDisk();
    // Without a current World the store works as usual, but no report sections are added.
    if (engine::World* world = engine::World::CurrentOrNull()) {
        m_reportHandle = std::make_shared<SaveDataManager*>(this);
        StoreReport::AddSections(*world, m_reportHandle);
    }
}

// The order here is also the order in which buckets are loaded and saved. Without a delegate the
// store has just the core buckets.
void SaveDataManager::CreateBuckets() {
    AddBucket(std::make_unique<BucketDevice>(), false);
    AddBucket(std::make_unique<BucketUseStats>(), false);
    AddBucket(std::make_unique<BucketAudio>(), false);
    AddBucket(std::make_unique<BucketHaptic>(), false);
    if (!m_delegate) return;
    std::vector<std::unique_ptr<BucketBase>> projectBuckets;
    m_delegate->CreateProjectBuckets(projectBuckets);
    // Since replacing is not allowed, a project bucket whose storage key is already taken is
    // dropped, and the one added first stays.
    for (auto& bucket : projectBuckets) AddBucket(std::move(bucket), false);
}

void SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket) {
    if (!bucket) return;
    std::string storageKey = bucket->GetBucketKey();
    auto existing = m_storageKeyBucketDict.find(storageKey);
    if (existing == m_storageKeyBucketDict.end()) {
        // The raw pointer must be taken before the move on the next line, which leaves `bucket`
        // null.
        m_storageKeyBucketDict[storageKey] = bucket.get();
        m_buckets.push_back(std::move(bucket));
        return;
    }
    if (!allowReplaceBucket) return;
    // The old bucket is found by its address, so existing->second may be overwritten only
    // afterwards. Set earlier, it would match nothing and the old bucket would stay in the list
    // beside the new one.
    std::erase_if(m_buckets, [&](const std::unique_ptr<BucketBase>& b) { return b.get() == existing->second; });
    existing->second = bucket.get();
    m_buckets.push_back(std::move(bucket));
}

void SaveDataManager::CreateBucketDictionary() {
    // A key registered by two buckets makes AddKeys throw, which ends Initialise before anything
    // is loaded.
    for (auto& bucket : m_buckets) bucket->AddKeys(m_keyBucketDict);
}

void SaveDataManager::LoadFromDisk() {
    // Three separate passes: every table is loaded before the first transfer hook runs, so a hook
    // can rely on the other buckets' data, and old keys are removed only after the transfers had
    // their chance to read them.
    for (auto& bucket : m_buckets) bucket->LoadFromDisk(*m_settings);
    TransferAnyDataBetweenBuckets();
    RemoveAnyOldKeys();
}

void SaveDataManager::TransferAnyDataBetweenBuckets() {
    for (auto& bucket : m_buckets) bucket->TransferAnyKeysToAnotherBucket();
}

void SaveDataManager::RemoveAnyOldKeys() {
    for (auto& bucket : m_buckets) bucket->RemoveAnyOldKeys();
}

// ---------------------------------------------------------------------------------------------
// Routing

BucketBase* SaveDataManager::GetBucketForKey(const std::string& paramKey) const {
    auto it = m_keyBucketDict.find(paramKey);
    return it == m_keyBucketDict.end() ? nullptr : it->second;
}

// An unregistered key throws on writing, while the getters quietly return the default for it.
BucketBase& SaveDataManager::BucketForWrite(const std::string& key) const {
    BucketBase* bucket = GetBucketForKey(key);
    if (!bucket) throw std::invalid_argument("store key \"" + key + "\" is not registered by any bucket");
    return *bucket;
}

// Gives two answers at once. A null `bucket` means the key is not registered; a set `bucket` with
// a null result means it is registered but has no entry, in which case most getters go on to the
// legacy entry.
const JsonValue* SaveDataManager::Find(const std::string& key, const std::string& subKey, BucketBase*& bucket) const {
    bucket = GetBucketForKey(key);
    return bucket ? bucket->GetValue(FullKey(key, subKey)) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reading: the table's value, else a legacy entry under the bare registered key, else the default.

int SaveDataManager::GetInt(const std::string& key, const std::string& subKey, int defaultValue) const {
    BucketBase* bucket = nullptr;
    const JsonValue* value = Find(key, subKey, bucket);
    if (!bucket) return defaultValue;
    if (value) {
        int result = 0;
        // A value that is present but has no clear integer reading throws; it does not fall back
        // to the legacy entry or the default.
        if (!UnambiguousInteger(*value, result)) TypeError(*bucket, FullKey(key, subKey), "an int", *value);
        return result;
    }
    // The legacy lookup ignores subKey: when "best7" is missing from the table, the settings entry
    // "best" is read.
    return m_settings->HasKey(key) ? m_settings->GetInt(key, defaultValue) : defaultValue;
}

bool SaveDataManager::GetBool(const std::string& key, const std::string& subKey, bool defaultValue) const {
    // Only the integer 1 counts as true, so a stored 2 reads as false. A JSON bool in the table
    // makes GetInt throw.
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

float SaveDataManager::GetFloat(const std::string& key, const std::string& subKey, float defaultValue) const {
    BucketBase* bucket = nullptr;
    const JsonValue* value = Find(key, subKey, bucket);
    if (!bucket) return defaultValue;
    if (!value) return m_settings->HasKey(key) ? m_settings->GetFloat(key, defaultValue) : defaultValue;
    // General numeric conversion: any number within the float range converts, and so do bools,
    // null and numeric text.
    if (value->IsNumber() && std::fabs(value->NumberAsDouble()) <= std::numeric_limits<float>::max())
        return static_cast<float>(value->NumberAsDouble());
    // A number beyond the float range, such as 1e39, matches none of the checks from here on and
    // reaches the TypeError at the end.
    if (value->IsBool()) return value->AsBool() ? 1.0f : 0.0f;
    if (value->IsNull()) return 0.0f;
    if (value->IsString()) {
        float parsed = 0;
        const std::string& text = value->AsString();
        auto r = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be consumed: "2.5" converts, but "2.5x" and "+2.5" end in the
        // TypeError.
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return parsed;
    }
    TypeError(*bucket, FullKey(key, subKey), "a number", *value);
}

int64_t SaveDataManager::GetLong(const std::string& key, const std::string& subKey, int64_t defaultValue) const {
    BucketBase* bucket = nullptr;
    const JsonValue* value = Find(key, subKey, bucket);
    // Unlike the other getters, this one does not consult a legacy entry.
    if (!bucket || !value) return defaultValue;
    int64_t parsed = 0;
    if (value->IsString()) {
        if (ParseLong(value->AsString(), parsed)) return parsed;
        // The error object is built only for its text and is not thrown. Unreadable text gives 0,
        // while an unsuitable value of another type, further down, gives the default.
        ReportUnreadable(StoreTypeError(FullKey(key, subKey), "a long", *value, bucket->GetBucketKey()), "it reads as 0");
        return 0;
    }
    // A number where the text should be: its value, when it is a whole one.
    if (value->IsNumber() && UnambiguousInteger(*value, parsed)) return parsed;
    ReportUnreadable(StoreTypeError(FullKey(key, subKey), "a long", *value, bucket->GetBucketKey()));
    return defaultValue;
}

std::string SaveDataManager::GetString(const std::string& key, const std::string& subKey,
                                       const std::string& defaultValue) const {
    BucketBase* bucket = nullptr;
    const JsonValue* value = Find(key, subKey, bucket);
    if (!bucket) return defaultValue;
    if (value) {
        // A stored null reads as empty text and not as the default, because the entry does exist.
        if (value->IsNull()) return "";
        if (!value->IsString()) TypeError(*bucket, FullKey(key, subKey), "a string", *value);
        return value->AsString();
    }
    return m_settings->HasKey(key) ? m_settings->GetString(key, defaultValue) : defaultValue;
}

// ---------------------------------------------------------------------------------------------
// Writing

void SaveDataManager::SetInt(const std::string& key, const std::string& subKey, int value) {
    BucketForWrite(key).SetValue(FullKey(key, subKey), JsonValue::Int(value));
}

void SaveDataManager::SetBool(const std::string& key, const std::string& subKey, bool value) {
    // Kept as 0 or 1 because GetBool reads through GetInt, which has no reading for a JSON bool.
    BucketForWrite(key).SetValue(FullKey(key, subKey), JsonValue::Int(value ? 1 : 0));
}

void SaveDataManager::SetFloat(const std::string& key, const std::string& subKey, float value) {
    BucketBase& bucket = BucketForWrite(key);
    // JSON has no form for infinity or NaN, and one such value would keep the bucket's whole table
    // from being written. It is refused before SetValue, so the previous value stays.
    if (!std::isfinite(value))
        throw std::invalid_argument("store key \"" + FullKey(key, subKey) + "\": " + std::to_string(value) +
                                    " cannot be stored (not a finite number)");
    bucket.SetValue(FullKey(key, subKey), JsonValue::Float(value));
}

void SaveDataManager::SetLong(const std::string& key, const std::string& subKey, int64_t value) {
    // Stored as decimal text, the form GetLong looks for first; -5 is kept as "-5".
    BucketForWrite(key).SetValue(FullKey(key, subKey), JsonValue::String(std::to_string(value)));
}

void SaveDataManager::SetString(const std::string& key, const std::string& subKey, const std::string& value) {
    BucketBase& bucket = BucketForWrite(key);
    // Checked before the text enters the table, for the same reason as in SetFloat: a single
    // unwritable entry would block the saving of its whole bucket.
    if (!Utils::JsonSerializer::CanWriteText(value))
        throw std::invalid_argument("store key \"" + FullKey(key, subKey) + "\": the text is not UTF-8");
    bucket.SetValue(FullKey(key, subKey), JsonValue::String(value));
}

void SaveDataManager::DeleteKey(const std::string& key, const std::string& subKey) {
    BucketForWrite(key).DeleteKey(FullKey(key, subKey));
}

void SaveDataManager::DeleteAll() {
    // Removes the bucket documents only; settings entries under other keys stay.
    for (auto& bucket : m_buckets) bucket->DeleteAll(*m_settings);
}

void SaveDataManager::SaveToDisk() {
    // Buckets that are not dirty skip themselves, so calling this often is cheap. The data is not
    // durable until the settings store is flushed.
    for (auto& bucket : m_buckets) bucket->SaveToDisk(*m_settings);
}

void SaveDataManager::SaveAndFlush() {
    SaveToDisk();
    try {
        m_settings->Flush();
    } catch (const std::exception& e) {
        // Logged only when the message differs from that of the last failure, so a lasting problem
        // gives one line instead of one per attempt.
        if (m_flushProblem != e.what())
            engine::Log::Error(std::string("the game's progress cannot be saved now: ") + e.what() +
                               "; play goes on, and every later save tries again");
        m_flushProblem = e.what();
        return;
    }
    // A non-empty m_flushProblem means that the previous flush failed, so the recovery is logged
    // once. FlushIfChanged reads the same field to decide whether to wait.
    if (!m_flushProblem.empty()) engine::Log::Info("the game's progress is saved again");
    m_flushProblem.clear();
}

bool SaveDataManager::HasUnsavedChanges() const {
    for (const auto& bucket : m_buckets)
        if (bucket->NeedsSaveToDisk()) return true;
    // Covers values written directly to the settings store. It also matters after a failed flush:
    // SaveToDisk has already lowered the buckets' flags, so only this check can still ask for
    // another try.
    return m_settings->HasPendingChanges();
}

void SaveDataManager::FlushIfChanged() {
    // After a failure the next RETRY_FRAMES calls return here, and the call after them tries
    // again. A direct SaveAndFlush is not held back by this count.
    if (m_framesBeforeRetry > 0) {
        --m_framesBeforeRetry;
        return;
    }
    if (!HasUnsavedChanges()) return;
    SaveAndFlush();
    if (!m_flushProblem.empty()) m_framesBeforeRetry = RETRY_FRAMES;
}

void SaveDataManager::ReportUnreadable(const StoreTypeError& error, const std::string& consequence) const {
    ReportUnreadableValue(error.BucketKey(), error.FullKey(), error.what(), consequence);
}

void SaveDataManager::ReportUnreadableValue(const std::string& bucketKey, const std::string& fullKey,
                                            const std::string& problem, const std::string& consequence) const {
    // Each full key is reported once, however often it is read; this also keeps the document from
    // being set aside again on each read.
    if (!m_reportedUnreadable.insert(fullKey).second) return;
    std::string message = problem + "; " + (consequence.empty() ? "it reads as the default" : consequence) +
                          ", and the game saves normally from now on";
    // Set aside now, because the next save of the bucket would overwrite the stored text. When the
    // bucket has no stored document yet, there is nothing to keep.
    if (!bucketKey.empty() && m_settings->HasKey(bucketKey))
        message += "; the text of bucket \"" + bucketKey + "\" as stored is kept as " + m_settings->SetAside(bucketKey);
    engine::Log::Error(message);
}

void SaveDataManager::ReportUndecodable(const std::string& key, const std::string& subKey, const std::string& text,
                                        const std::string& why, const std::string& consequence) const {
    constexpr size_t SHOWN = 60;
    BucketBase* bucket = GetBucketForKey(key);
    std::string fullKey = FullKey(key, subKey);
    // An unregistered key passes an empty bucket key, so the problem is logged but no document is
    // set aside. An 80-byte text is quoted as its first 60 bytes and "...".
    ReportUnreadableValue(bucket ? bucket->GetBucketKey() : "", fullKey,
                          "store key \"" + fullKey + "\" holds text that does not read as what it keeps (" + why +
                              "): " + (text.size() > SHOWN ? text.substr(0, SHOWN) + "..." : text),
                          consequence);
}

bool SaveDataManager::HasKey(const std::string& key, const std::string& subKey) const {
    BucketBase* bucket = nullptr;
    // A stored null counts as present, since Find returns its entry.
    if (Find(key, subKey, bucket)) return true;
    // A legacy entry counts only for a registered key, matching the getters, which return the
    // default for an unregistered one.
    return bucket && m_settings->HasKey(key);
}

}  // namespace ZDCore::SaveData
