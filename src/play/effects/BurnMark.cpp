#include "play/effects/BurnMark.h"

#include "play/effects/BurnMarks.h"
#include "play/gunpowder/Gunpowder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace {
// The level (or another parent) is being taken down with this object.
bool GoingWithItsParent(const engine::Transform& transform) {
    for (const engine::Transform* t = transform.Parent(); t; t = t->Parent())
        if (t->GetSceneObject().IsDestroyRequested()) return true;
    return false;
}
}  // namespace

void BurnMark::OnDestroyed() {
    const Gunpowder* grain = GetComponent<Gunpowder>();
    if (!grain || !grain->Ignited() || GoingWithItsParent(GetTransform())) return;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(GetWorld());
    if (!physics) return;
    engine::Vector3 from = GetTransform().Position();
    auto hit = physics->RayCast({from, {0, -1, 0}}, REACH, engine::LayerBit(FLOOR_LAYER), engine::TriggerQuery::Ignore);
    if (!hit || !hit->collider) return;
    if (BurnMarks* marks = hit->collider->GetSceneObject().GetComponentInChildren<BurnMarks>()) marks->Burn(hit->point);
}
