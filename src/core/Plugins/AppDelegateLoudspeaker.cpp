/*
 * Subscribes to the low-memory event in OnCreate with a handler that captures `this`, so
 * OnDestroyed must unsubscribe before the object goes.
 */
#include "core/Plugins/AppDelegateLoudspeaker.h"

#include "platform/scene/World.h"

namespace ZDCore {

void AppDelegateLoudspeaker::OnCreate() {
    m_lowMemorySubscription = GetWorld().Application().LowMemory().Subscribe([this] { HandleLowMemory(); });
}

void AppDelegateLoudspeaker::OnDestroyed() {
    if (m_lowMemorySubscription) GetWorld().Application().LowMemory().Unsubscribe(m_lowMemorySubscription);
    // Zero means not subscribed.
    m_lowMemorySubscription = 0;
}

void AppDelegateLoudspeaker::HandleLowMemory() {
    if (m_ready) MemoryWarning.Invoke();
}

}  // namespace ZDCore
