#pragma once

#include <cstdint>
#include <string>

namespace ZDCore::Plugins {

// What the core asks of the local-notification plug-in. Main thread only.
class ILocalPushNotifications {
public:
    virtual ~ILocalPushNotifications() = default;
    // Schedules a notification `delaySeconds` from now.
    virtual void Create(const std::string& title, const std::string& body, int64_t delaySeconds) = 0;
};

}  // namespace ZDCore::Plugins
