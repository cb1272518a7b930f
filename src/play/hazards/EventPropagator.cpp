/*
 * Runs the configured actions on each call, by code or by name, without a once-only guard.
 */
#include "play/hazards/EventPropagator.h"

void EventPropagator::PropagateEvent() { m_event.Invoke(); }

void EventPropagator::Describe(engine::ComponentType<EventPropagator>& t) {
    t.Field("m_event", &EventPropagator::m_event).Operation("PropagateEvent", &EventPropagator::PropagateEvent);
}
