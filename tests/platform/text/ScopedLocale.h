#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace texttest {

// Fixes the culture for one test: sets LC_ALL to `name` ("de_DE.UTF-8"; "" leaves every locale
// variable unset: the invariant culture) and puts LC_ALL, LC_NUMERIC and LANG back as they were.
class ScopedLocale {
public:
    explicit ScopedLocale(const std::string& name) {
        for (int i = 0; i < COUNT; ++i) {
            const char* value = std::getenv(NAMES[i]);
            m_saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(NAMES[i]);
        }
        if (!name.empty()) setenv("LC_ALL", name.c_str(), 1);
    }
    ~ScopedLocale() {
        for (int i = 0; i < COUNT; ++i) {
            if (m_saved[i]) setenv(NAMES[i], m_saved[i]->c_str(), 1);
            else unsetenv(NAMES[i]);
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    static void Set(const char* variable, const char* value) { setenv(variable, value, 1); }

private:
    static constexpr int COUNT = 3;
    static constexpr const char* NAMES[COUNT] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::optional<std::string> m_saved[COUNT];
};

}  // namespace texttest
