#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Operation.h"
#include "platform/scene/TypeRegistry.h"

// A relay for animations and controls: PropagateEvent() runs the configured actions.
//
// Configured: m_event (actions by name).
class EventPropagator : public engine::Component {
public:
    EventPropagator() { SetReceivesFrameCalls(false); }

    void PropagateEvent();

    static void Describe(engine::ComponentType<EventPropagator>& t);

private:
    engine::ActionList m_event;
};
