#include "play/hazards/Explosive.h"

#include "play/LevelActivity.h"
#include "play/hazards/Ragdoll.h"
#include "platform/scene/World.h"

void Explosive::DestructNearbies() {
    // Copies: a hazard set off here may register further entries on this one.
    auto hazards = DestructablesInRange;
    for (auto& d : hazards)
        if (d) d->DoDamage(true);
    auto enemies = RagdollsInRange;
    for (auto& r : enemies)
        if (r) r->KillRagdoll(GetTransform().Position(), Force);
}

engine::Routine Explosive::ExplodeAfter(float delaySeconds) {
    LevelActivity::Token fuse = LevelActivity::Begin(GetWorld());
    co_await engine::WaitForUnpausedRealSeconds{delaySeconds};
    Explode();
}
