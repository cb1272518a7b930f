#pragma once

#include "core/Events/Event.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/scene/Component.h"

namespace ZDCore {

// Stand-in for the app-message relay plug-in: the least start-up needs. It relays the platform's
// low-memory warning (the engine's ApplicationEvents::LowMemory) as MemoryWarning, once the game
// has said it is ready for messages; warnings before that are dropped.
//
// Bootstrap creates it on its own object "AppDelegateLoudspeaker". Subscribers of MemoryWarning
// unsubscribe when they go. Main thread only.
class AppDelegateLoudspeaker : public engine::Component {
public:
    AppDelegateLoudspeaker() { SetReceivesFrameCalls(false); }

    Events::Event<> MemoryWarning;

    void SetReadyForMessages() { m_ready = true; }
    bool IsReadyForMessages() const { return m_ready; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void HandleLowMemory();

    bool m_ready = false;
    engine::ApplicationEvents::SubscriptionId m_lowMemorySubscription = 0;
};

}  // namespace ZDCore
