/*
 * Fires one shake per OnEnable and keeps no state, so switching the object off and on again asks
 * for another.
 */
#include "platform/camera/CameraShakeTrigger.h"

#include "platform/camera/CameraShake.h"
#include "platform/scene/World.h"

namespace engine {

void CameraShakeTrigger::OnEnable() { CameraShake::ShakeMain(GetWorld(), m_amplitude, m_seconds); }

void CameraShakeTrigger::Describe(ComponentType<CameraShakeTrigger>& type) {
    type.Field("amplitude", &CameraShakeTrigger::m_amplitude).Field("seconds", &CameraShakeTrigger::m_seconds);
}

}  // namespace engine
