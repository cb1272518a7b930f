#include "play/effects/BurnMark.h"

#include <optional>

#include "play/effects/BurnMarks.h"
#include "play/gunpowder/Gunpowder.h"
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
    const BurnMarks::Floors* floors = GetWorld().Services().Find<BurnMarks::Floors>();
    if (!floors) return;
    // The nearest top below the grain, where floors lie one over another.
    const engine::Vector3 at = GetTransform().Position();
    BurnMarks* under = nullptr;
    engine::Vector3 point;
    for (BurnMarks* marks : floors->live)
        if (std::optional<engine::Vector3> top = marks->TopBelow(at, REACH); top && (!under || top->y > point.y)) {
            under = marks;
            point = *top;
        }
    if (under) under->Burn(point);
}
