/*
 * Reads single settings entries whose stored kind may differ from the wanted one. Both readers
 * fetch the entry, try the kinds it can hold, and pass what they cannot use to Report, which sets
 * the entry aside and logs a line before a substitute is returned. No corrected value is written
 * back here, so the same entry is reported again on each read until the caller writes the key.
 */
#include "core/SaveData/CheckedSettings.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace ZDCore::SaveData {

namespace {

// Longest piece of a stored text, in bytes, that a log line quotes.
constexpr size_t SHOWN_TEXT = 40;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The number decimal text stands for ("3", "-2.5", " 7 "), or nothing.
std::optional<double> NumberIn(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') ++begin;
    double value = 0;
    auto r = std::from_chars(text.data() + begin, text.data() + end, value);
    // Blank text, trailing characters as in "3x", and "inf" or "nan", which from_chars accepts,
    // all count as no number.
    if (begin == end || r.ec != std::errc() || r.ptr != text.data() + end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Described(const engine::SettingValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        std::string shown = text->size() > SHOWN_TEXT ? text->substr(0, SHOWN_TEXT) + "..." : *text;
        return "the text \"" + shown + "\"";
    }
    return std::string("the ") + engine::SettingTypeName(engine::TypeOf(value)) + " " + engine::SettingValueText(value);
}

void Report(engine::SettingsStore& settings, const std::string& key, const engine::SettingValue& value,
            const char* wanted, const std::string& consequence, const std::string& owner) {
    std::string kept = settings.SetAside(key);
    engine::Log::Error(owner + ": the stored \"" + key + "\" holds " + Described(value) + ", not " + wanted + "; " +
                       consequence + ", and it is saved normally from now on; the entry as stored is kept as " + kept);
}

}  // namespace

int CheckedSettings::Int(engine::SettingsStore& settings, const std::string& key, int defaultValue, int low, int high,
                         int fallback, const std::string& owner) {
    std::optional<engine::SettingValue> stored = settings.Value(key);
    if (!stored) return defaultValue;
    std::optional<double> number;
    // The last branch relies on an entry being an int, a float or a string.
    if (const int* i = std::get_if<int>(&*stored)) number = *i;
    else if (const float* f = std::get_if<float>(&*stored)) number = *f;
    else number = NumberIn(std::get<std::string>(*stored));
    // The range is compared as double before the cast, so the cast cannot overflow.
    if (number && std::trunc(*number) == *number && *number >= low && *number <= high) return static_cast<int>(*number);
    int safe = fallback;
    // With a range of 1 to 10, 3.5 gives 3; 0.5 truncates to 0 and 12 is too large, so both give
    // `fallback`, which is returned without a range check of its own.
    if (number && std::trunc(*number) >= low && std::trunc(*number) <= high) safe = static_cast<int>(std::trunc(*number));
    std::string wanted = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    Report(settings, key, *stored, wanted.c_str(), std::to_string(safe) + " is played", owner);
    return safe;
}

int64_t CheckedSettings::LongText(engine::SettingsStore& settings, const std::string& key, int64_t defaultValue,
                                  const std::string& owner) {
    std::optional<engine::SettingValue> stored = settings.Value(key);
    if (!stored) return defaultValue;
    // A float entry has no branch here and is reported even when it is whole, unlike in Int.
    if (const int* i = std::get_if<int>(&*stored)) return *i;
    if (const std::string* text = std::get_if<std::string>(&*stored)) {
        if (text->empty()) return defaultValue;
        size_t begin = 0, end = text->size();
        while (begin < end && IsSpace((*text)[begin])) ++begin;
        while (end > begin && IsSpace((*text)[end - 1])) --end;
        // from_chars takes a minus sign but not a plus sign.
        if (begin < end && (*text)[begin] == '+' && (begin + 1 == end || (*text)[begin + 1] != '-')) ++begin;
        int64_t value = 0;
        auto r = std::from_chars(text->data() + begin, text->data() + end, value);
        // The whole trimmed text must be consumed: " 42 " gives 42, while "4 2" and "4.0" are
        // reported.
        if (begin < end && r.ec == std::errc() && r.ptr == text->data() + end) return value;
    }
    Report(settings, key, *stored, "a whole number of 64 bits", "0 is played", owner);
    return 0;
}

}  // namespace ZDCore::SaveData
