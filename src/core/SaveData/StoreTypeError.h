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
    StoreTypeError(const std::string& fullKey, const char* wanted, const Utils::JsonValue& found);

    const std::string& FullKey() const { return m_fullKey; }
    const Utils::JsonValue& Found() const { return m_found; }
    // The number the stored value stands for, when it stands for one: a number, or text that
    // reads as a decimal number ("3.5", "-2", "1e3").
    std::optional<double> FoundNumber() const;

private:
    std::string m_fullKey;
    Utils::JsonValue m_found;
};

}  // namespace ZDCore::SaveData
