/*
 * Polls the Ragdoll on its own object each frame and runs the configured actions once it reads as
 * killed.
 */
#include "play/effects/KnockedDownMark.h"

#include "play/hazards/Ragdoll.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

void KnockedDownMark::OnCreate() {
    m_ragdoll = GetComponent<Ragdoll>();
    if (!m_ragdoll) engine::Log::Error("KnockedDownMark: no Ragdoll on its object", &GetSceneObject());
}

void KnockedDownMark::OnUpdate() {
    if (m_shown || !m_ragdoll || !m_ragdoll->Killed()) return;
    // Set ahead of the actions, so Shown() is already true while they run.
    m_shown = true;
    m_onKnockedDown.Invoke();
    SetEnabled(false);  // nothing more to watch
}

void KnockedDownMark::Describe(engine::ComponentType<KnockedDownMark>& t) {
    t.Field("m_onKnockedDown", &KnockedDownMark::m_onKnockedDown);
}
