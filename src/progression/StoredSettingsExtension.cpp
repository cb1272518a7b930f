/*
 * Converts 64-bit integers to and from decimal text, and booleans to and from 1 and 0, on top of
 * the current World's settings. The store is looked up afresh on each call, so no reference to a
 * World is kept between calls.
 */
#include "progression/StoredSettingsExtension.h"

#include <charconv>

#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

namespace ZDGameplay {

namespace {

engine::SettingsStore& Settings() { return engine::World::Current().Settings(); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// Trims both ends and skips one leading plus sign, but leaves the plus in "+-5" so that the parse
// fails there.
bool StoredSettingsExtension::TryParseLong(const std::string& text, int64_t& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    // from_chars takes a minus sign but not a plus sign.
    if (begin < end && text[begin] == '+' && (begin + 1 == end || text[begin + 1] != '-')) ++begin;
    if (begin == end) return false;
    auto [ptr, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The whole trimmed text must be consumed: "12a" stops at the a and is refused.
    return error == std::errc() && ptr == text.data() + end;
}

int64_t StoredSettingsExtension::GetLong(const std::string& key, int64_t defaultValue) {
    std::string text = Settings().GetString(key, "");
    if (text.empty()) return defaultValue;
    int64_t value = 0;
    return TryParseLong(text, value) ? value : 0;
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
