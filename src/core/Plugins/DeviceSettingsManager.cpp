/*
 * Derives language and region from a locale name, reading the environment again on each call, and
 * falls back to fixed defaults for empty parts.
 */
#include "core/Plugins/DeviceSettingsManager.h"

#include <cstdlib>

namespace ZDCore {

void DeviceSettingsManager::ParseLocale(const std::string& locale, std::string& language, std::string& region) {
    // Without a suffix the search gives npos, and substr then keeps the whole name. "C.UTF-8"
    // becomes "C", which is cleared below, so GetLanguageCode answers "en".
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    size_t split = name.find_first_of("_-");
    language = name.substr(0, split);
    region = split == std::string::npos ? std::string() : name.substr(split + 1);
    // "C" and "POSIX" name no language.
    if (language == "C" || language == "POSIX") language.clear();
}

std::string DeviceSettingsManager::LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (value && *value) return value;
    }
    return "";
}

std::string DeviceSettingsManager::GetLanguageCode() const {
    std::string language, region;
    ParseLocale(LocaleFromEnvironment(), language, region);
    return language.empty() ? "en" : language;
}

std::string DeviceSettingsManager::GetRegion() const {
    std::string language, region;
    ParseLocale(LocaleFromEnvironment(), language, region);
    return region.empty() ? "US" : region;
}

void DeviceSettingsManager::RequestPermission(const std::string& permission) {
    // Counts every request, even for a permission already granted.
    ++m_requests;
    m_denied.erase(permission);
}

}  // namespace ZDCore
