#pragma once

#include "play/hazards/Explosive.h"

// A barrel: set off by fire or a blow alike, it explodes m_explodeTimer seconds of real time later.
//
// Configured: m_explosionParticle (inactive at start), m_barrelMesh, m_explodeTimer (seconds).
class Barrel : public Explosive {
public:
    void DoDamage(bool autoDamage) override;

    static void Describe(engine::ComponentType<Barrel>& t);

private:
    void Explode() override;

    engine::Ref<engine::SceneObject> m_explosionParticle;
    engine::Ref<engine::SceneObject> m_barrelMesh;
    float m_explodeTimer = 1.0f;
};
