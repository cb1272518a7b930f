/*
 * Forwards a component's requests to its scene object and World; the two flag setters store the
 * new value first and notify the World only on a real change to a live object.
 */
#include "platform/scene/Component.h"

#include "platform/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return m_object->GetTransform(); }
World& Component::GetWorld() const { return m_object->GetWorld(); }
const std::string& Component::Name() const { return m_object->Name(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_object && m_object->m_live) m_object->GetWorld().ComponentEnabledChanged(*this);
}

void Component::SetReceivesFrameCalls(bool receives) {
    if (m_receivesFrameCalls == receives) return;
    m_receivesFrameCalls = receives;
    // A call from a constructor finds m_object still null, so only the flag is stored;
    // CreateAndEnable reads it when deciding on a frame-list slot.
    if (m_object && m_object->m_live) m_object->GetWorld().ComponentFrameCallsChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_object && m_object->ActiveInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetWorld().StopRoutine(id); }
void Component::StopAllRoutines() { GetWorld().StopRoutines(*this); }

}  // namespace engine
