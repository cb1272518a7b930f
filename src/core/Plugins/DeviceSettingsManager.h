#pragma once

#include <set>
#include <string>

#include "core/Plugins/IDeviceSettings.h"
#include "platform/scene/Component.h"

namespace ZDCore {

// Stand-in for the device-settings plug-in: the least start-up and the core access object need.
// It answers the device's language and region from the locale environment (LC_ALL, then
// LC_MESSAGES, then LANG: "de_AT.UTF-8" gives "de" and "AT"; "en" and "US" when none is set), and
// keeps the storage permission, which a desktop grants unless told otherwise.
//
// Bootstrap creates it on its own object "DeviceSettingsManager" next to the start-up object.
// Main thread only.
class DeviceSettingsManager : public engine::Component, public Plugins::IDeviceSettings {
public:
    static constexpr const char* STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";

    DeviceSettingsManager() { SetReceivesFrameCalls(false); }

    std::string GetLanguageCode() const override;
    std::string GetRegion() const override;

    // Whether the game may write shared storage.
    bool HasStoragePermission() const { return IsPermissionGranted(STORAGE_PERMISSION); }
    bool IsPermissionGranted(const std::string& permission) const { return !m_denied.count(permission); }
    // Asks the platform for a permission; a desktop grants it at once.
    void RequestPermission(const std::string& permission);
    int PermissionRequestCount() const { return m_requests; }
    // Makes a permission read as not granted (a device that has not granted it yet).
    void DenyPermission(const std::string& permission) { m_denied.insert(permission); }

    // Splits a locale name ("de_AT.UTF-8@euro") into language and region; empty parts stay empty.
    static void ParseLocale(const std::string& locale, std::string& language, std::string& region);

private:
    static std::string LocaleFromEnvironment();

    std::set<std::string> m_denied;
    int m_requests = 0;
};

}  // namespace ZDCore
