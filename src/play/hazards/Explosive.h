#pragma once

#include "play/hazards/DestructableBase.h"

// What barrels and dynamite share: the explosion that sets off every listed hazard and knocks
// down every listed enemy, shows the explosion effect, hides the mesh, pulses, and removes the
// hazard a few seconds later.
class Explosive : public DestructableBase {
public:
    static constexpr float REMOVE_AFTER_SECONDS = 5.0f;

protected:
    // Hazards first (DoDamage(true)), then enemies (KillRagdoll from this position with Force).
    void DestructNearbies();
    // Waits `delaySeconds` of real time (standing still while the game is paused), then explodes;
    // the level counts as busy meanwhile (LevelActivity).
    engine::Routine ExplodeAfter(float delaySeconds);
    virtual void Explode() = 0;
};
