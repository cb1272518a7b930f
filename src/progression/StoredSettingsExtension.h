#pragma once

#include <cstdint>
#include <string>

namespace ZDGameplay {

// 64-bit integers and booleans in the engine's stored settings (the current World's settings
// store), which natively hold only 32-bit integers, floats and strings. The resources keep their
// amounts this way.
//
//   long  a string of the value's decimal digits, "-" first when negative, no separators. Read
//         back: an absent or empty entry gives the caller's default; otherwise the text is parsed
//         as a decimal integer (white space around it and a leading sign allowed), and text that
//         does not parse (or lies outside the 64-bit range) gives 0, not the default; that is
//         reported and the entry set aside (CheckedSettings::LongText). An int entry gives its
//         value.
//   bool  a 32-bit integer, 1 for true and 0 for false. Read back: the integer with default 1 or
//         0 as the caller's default; true only when it equals 1.
// Writes reach the device at the settings store's next flush. Throws std::logic_error when no
// World with a settings store runs. Main thread only.
class StoredSettingsExtension {
public:
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    static void SetLong(const std::string& key, int64_t value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
};

}  // namespace ZDGameplay
