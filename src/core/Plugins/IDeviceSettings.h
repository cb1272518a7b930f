#pragma once

#include <string>

namespace ZDCore::Plugins {

// What the core asks of the device-settings plug-in (the start-up's DeviceSettingsManager
// component implements it). Main thread only.
class IDeviceSettings {
public:
    virtual ~IDeviceSettings() = default;
    // The device's language as an ISO 639-1 code ("en").
    virtual std::string GetLanguageCode() const = 0;
    // The device's region as an ISO 3166-1 alpha-2 code ("GB").
    virtual std::string GetRegion() const = 0;
};

}  // namespace ZDCore::Plugins
