/*
 * Whatever collider enters the trigger runs the configured actions, and a later entry runs them
 * again.
 */
#include "play/hazards/ExecuteOnTrigger.h"

namespace ZDGameplay {

void ExecuteOnTrigger::OnTriggerEnter(engine::Collider& /*other*/) { m_events.Invoke(); }

void ExecuteOnTrigger::Describe(engine::ComponentType<ExecuteOnTrigger>& t) {
    t.Field("m_events", &ExecuteOnTrigger::m_events);
}

}  // namespace ZDGameplay
