/*
 * Passes colliders entering this object's volume on to the Detonator above it, which sorts grains
 * from the rest.
 */
#include "play/gunpowder/GrainCatcher.h"

#include "play/gunpowder/Detonator.h"
#include "platform/core/Log.h"

void GrainCatcher::OnCreate() {
    // Looked up once; if none is found, entering colliders are ignored.
    m_detonator = GetComponentInParent<Detonator>(true);
    if (!m_detonator) engine::Log::Error("GrainCatcher: no Detonator among its parents", &GetSceneObject());
}

void GrainCatcher::OnTriggerEnter(engine::Collider& other) {
    if (Detonator* detonator = m_detonator.Get()) detonator->CollectGrain(other);
}
