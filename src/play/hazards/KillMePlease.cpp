/*
 * Schedules the object's destruction once, at creation; a m_killTime left at 0 asks for no delay.
 */
#include "play/hazards/KillMePlease.h"

#include "platform/scene/World.h"

namespace ZDGameplay {

void KillMePlease::OnCreate() { GetWorld().Destroy(GetSceneObject(), m_killTime); }

void KillMePlease::Describe(engine::ComponentType<KillMePlease>& t) {
    t.Field("m_killTime", &KillMePlease::m_killTime);
}

}  // namespace ZDGameplay
