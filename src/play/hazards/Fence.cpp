/*
 * Links a fence to its boulder at creation, then, on damage, swaps the intact mesh for the
 * shattered one and lets the boulder go.
 */
#include "play/hazards/Fence.h"

#include "play/hazards/Boulder.h"

void Fence::OnCreate() {
    DestructableBase::OnCreate();
    if (m_attachedBoulder) m_attachedBoulder->RegisterFence(*this);
}

void Fence::DoDamage(bool /*autoDamage*/) {
    // Switched off before the boulder is released, so this collider no longer stands in its way.
    if (m_collider) m_collider->SetEnabled(false);
    if (m_fence) m_fence->SetActive(false);
    if (m_fenceShattered) m_fenceShattered->SetActive(true);
    TriggerHaptics();
    if (m_attachedBoulder) m_attachedBoulder->ReleaseBoulder(GetTransform().Right());
}

void Fence::Describe(engine::ComponentType<Fence>& t) {
    DescribeBase(t);
    t.Field("m_fence", &Fence::m_fence)
        .Field("m_fenceShattered", &Fence::m_fenceShattered)
        .Field("m_attachedBoulder", &Fence::m_attachedBoulder);
}
