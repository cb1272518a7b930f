#include "core/SaveData/SaveDataManager.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/SaveData/BucketAudio.h"
#include "core/SaveData/BucketDevice.h"
#include "core/SaveData/BucketHaptic.h"
#include "core/SaveData/BucketUseStats.h"
#include "core/SaveData/StoreReport.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

namespace ZDCore::SaveData {

using Utils::JsonValue;

namespace {

[[noreturn]] void TypeError(const std::string& fullKey, const char* wanted, const JsonValue& found) {
    throw std::runtime_error("store key \"" + fullKey + "\" holds " + JsonValue::KindName(found.GetKind()) +
                             ", not " + wanted);
}

// long.Parse's integer form: optional surrounding whitespace, an optional sign, digits.
bool ParseLong(const std::string& text, int64_t& out) {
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

bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) return false;
        uint32_t cp = c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (n & 0x3F);
        }
        static constexpr uint32_t MINIMUM[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length > 1 && cp < MINIMUM[length]) return false;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

}  // namespace

SaveDataManager::SaveDataManager(engine::SettingsStore& settings) : m_settings(&settings) {}
SaveDataManager::SaveDataManager() : m_settings(&engine::World::Current().Settings()) {}
SaveDataManager::~SaveDataManager() = default;

std::string SaveDataManager::FullKey(const std::string& key, const std::string& subKey) {
    return subKey.empty() ? key : key + subKey;
}

// ---------------------------------------------------------------------------------------------
// Initialisation

void SaveDataManager::Initialise(IDelegate* del) {
    m_delegate = del;
    m_buckets.clear();
    m_keyBucketDict.clear();
    m_storageKeyBucketDict.clear();
    CreateBuckets();
    CreateBucketDictionary();
    LoadFromDisk();
    if (engine::World* world = engine::World::CurrentOrNull()) {
        m_reportHandle = std::make_shared<SaveDataManager*>(this);
        StoreReport::AddSections(*world, m_reportHandle);
    }
}

void SaveDataManager::CreateBuckets() {
    AddBucket(std::make_unique<BucketDevice>(), false);
    AddBucket(std::make_unique<BucketUseStats>(), false);
    AddBucket(std::make_unique<BucketAudio>(), false);
    AddBucket(std::make_unique<BucketHaptic>(), false);
    if (!m_delegate) return;
    std::vector<std::unique_ptr<BucketBase>> projectBuckets;
    m_delegate->CreateProjectBuckets(projectBuckets);
    for (auto& bucket : projectBuckets) AddBucket(std::move(bucket), false);
}

void SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket) {
    if (!bucket) return;
    std::string storageKey = bucket->GetBucketKey();
    auto existing = m_storageKeyBucketDict.find(storageKey);
    if (existing == m_storageKeyBucketDict.end()) {
        m_storageKeyBucketDict[storageKey] = bucket.get();
        m_buckets.push_back(std::move(bucket));
        return;
    }
    if (!allowReplaceBucket) return;
    std::erase_if(m_buckets, [&](const std::unique_ptr<BucketBase>& b) { return b.get() == existing->second; });
    existing->second = bucket.get();
    m_buckets.push_back(std::move(bucket));
}

void SaveDataManager::CreateBucketDictionary() {
    for (auto& bucket : m_buckets) bucket->AddKeys(m_keyBucketDict);
}

void SaveDataManager::LoadFromDisk() {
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

BucketBase& SaveDataManager::BucketForWrite(const std::string& key) const {
    BucketBase* bucket = GetBucketForKey(key);
    if (!bucket) throw std::invalid_argument("store key \"" + key + "\" is not registered by any bucket");
    return *bucket;
}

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
        if (!value->IsInt()) TypeError(FullKey(key, subKey), "an int", *value);
        return value->AsInt();
    }
    return m_settings->HasKey(key) ? m_settings->GetInt(key, defaultValue) : defaultValue;
}

bool SaveDataManager::GetBool(const std::string& key, const std::string& subKey, bool defaultValue) const {
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

float SaveDataManager::GetFloat(const std::string& key, const std::string& subKey, float defaultValue) const {
    BucketBase* bucket = nullptr;
    const JsonValue* value = Find(key, subKey, bucket);
    if (!bucket) return defaultValue;
    if (!value) return m_settings->HasKey(key) ? m_settings->GetFloat(key, defaultValue) : defaultValue;
    // General numeric conversion: any number converts, and so do bools, null and numeric text.
    if (value->IsNumber()) return static_cast<float>(value->NumberAsDouble());
    if (value->IsBool()) return value->AsBool() ? 1.0f : 0.0f;
    if (value->IsNull()) return 0.0f;
    if (value->IsString()) {
        float parsed = 0;
        const std::string& text = value->AsString();
        auto r = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return parsed;
    }
    TypeError(FullKey(key, subKey), "a number", *value);
}

int64_t SaveDataManager::GetLong(const std::string& key, const std::string& subKey, int64_t defaultValue) const {
    BucketBase* bucket = nullptr;
    const JsonValue* value = Find(key, subKey, bucket);
    if (!bucket || !value || !value->IsString()) return defaultValue;
    int64_t parsed = 0;
    return ParseLong(value->AsString(), parsed) ? parsed : 0;
}

std::string SaveDataManager::GetString(const std::string& key, const std::string& subKey,
                                       const std::string& defaultValue) const {
    BucketBase* bucket = nullptr;
    const JsonValue* value = Find(key, subKey, bucket);
    if (!bucket) return defaultValue;
    if (value) {
        if (value->IsNull()) return "";
        if (!value->IsString()) TypeError(FullKey(key, subKey), "a string", *value);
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
    BucketForWrite(key).SetValue(FullKey(key, subKey), JsonValue::Int(value ? 1 : 0));
}

void SaveDataManager::SetFloat(const std::string& key, const std::string& subKey, float value) {
    BucketBase& bucket = BucketForWrite(key);
    if (!std::isfinite(value))
        throw std::invalid_argument("store key \"" + FullKey(key, subKey) + "\": " + std::to_string(value) +
                                    " cannot be stored (not a finite number)");
    bucket.SetValue(FullKey(key, subKey), JsonValue::Float(value));
}

void SaveDataManager::SetLong(const std::string& key, const std::string& subKey, int64_t value) {
    BucketForWrite(key).SetValue(FullKey(key, subKey), JsonValue::String(std::to_string(value)));
}

void SaveDataManager::SetString(const std::string& key, const std::string& subKey, const std::string& value) {
    BucketBase& bucket = BucketForWrite(key);
    if (!IsUtf8(value))
        throw std::invalid_argument("store key \"" + FullKey(key, subKey) + "\": the text is not UTF-8");
    bucket.SetValue(FullKey(key, subKey), JsonValue::String(value));
}

void SaveDataManager::DeleteKey(const std::string& key, const std::string& subKey) {
    BucketForWrite(key).DeleteKey(FullKey(key, subKey));
}

void SaveDataManager::DeleteAll() {
    for (auto& bucket : m_buckets) bucket->DeleteAll(*m_settings);
}

void SaveDataManager::SaveToDisk() {
    for (auto& bucket : m_buckets) bucket->SaveToDisk(*m_settings);
}

}  // namespace ZDCore::SaveData
