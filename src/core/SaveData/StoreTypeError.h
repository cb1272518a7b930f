#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "core/Utils/JsonValue.h"

namespace ZDCore::SaveData {

// A typed read of the store met a value it cannot give as the type asked for (text "abc" read as
// an int, a float 3.5 read as an int, a list read as a string). The message names the full key,
// what it holds and the type wanted:
//   store key "progress_manager_level" holds string "abc", not an int
// The stored value itself stays in the table; Found() is a copy of it.
class StoreTypeError : public std::runtime_error {
public:
    StoreTypeError(const std::string& fullKey, const char* wanted, const Utils::JsonValue& found,
                   std::string bucketKey = "");

    const std::string& FullKey() const { return m_fullKey; }
    // The storage key of the bucket that holds the value.
    const std::string& BucketKey() const { return m_bucketKey; }
    const Utils::JsonValue& Found() const { return m_found; }
    // The number the stored value stands for, when it stands for one: a number, or text that
    // reads as a decimal number ("3.5", "-2", "1e3").
    std::optional<double> FoundNumber() const;
    // The whole number nearest the stored value toward zero when it lies from `low` to `high`
    // (3.5 gives 3, "7" gives 7); nothing for a value that is no number or lies outside.
    std::optional<int> FoundWholeWithin(int low, int high) const;

private:
    std::string m_fullKey;
    std::string m_bucketKey;
    Utils::JsonValue m_found;
};

}  // namespace ZDCore::SaveData
