/*
 * Turns each request's relative delay into an absolute due time at the moment of the call; the
 * list keeps request order, not due order.
 */
#include "core/Plugins/LocalPushNotification.h"

#include "core/Utils/TimeUtils.h"
#include "platform/core/Log.h"

namespace ZDCore {

void LocalPushNotification::Create(const std::string& title, const std::string& body, int64_t delaySeconds) {
    if (delaySeconds < 0) delaySeconds = 0;
    m_scheduled.push_back({title, body, Utils::TimeUtils::GetEpochTimeSeconds() + delaySeconds});
    engine::Log::Info("local notification '" + title + "' in " + std::to_string(delaySeconds) + " s");
}

}  // namespace ZDCore
