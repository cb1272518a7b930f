#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Plugins/ILocalPushNotifications.h"

namespace ZDCore {

// Stand-in for the local-notification plug-in: the least the core access object needs. A desktop
// shows no system notifications, so each request is kept in a list (with its due time in epoch
// seconds) and logged. Created by Bootstrap after the core access object. Main thread only.
class LocalPushNotification : public Plugins::ILocalPushNotifications {
public:
    struct Notification {
        std::string title;
        std::string body;
        int64_t dueEpochSeconds = 0;
    };

    // Schedules a notification `delaySeconds` from now; a negative delay counts as 0.
    void Create(const std::string& title, const std::string& body, int64_t delaySeconds) override;
    const std::vector<Notification>& Scheduled() const { return m_scheduled; }

private:
    std::vector<Notification> m_scheduled;
};

}  // namespace ZDCore
