#pragma once

#include "play/hazards/Explosive.h"

// Dynamite: reached by fire it burns its fuse for m_explodeTimer seconds; reached by a blow it goes
// off 0.1 s later without a fuse. Both delays are real time.
//
// Configured: m_fuseParticles, m_explosionParticle (inactive at start), m_dynamiteMesh,
// m_explodeTimer (seconds).
class Dynamite : public Explosive {
public:
    static constexpr float BLOW_DELAY_SECONDS = 0.1f;

    void DoDamage(bool autoDamage) override;

    static void Describe(engine::ComponentType<Dynamite>& t);

private:
    void Explode() override;

    engine::Ref<engine::SceneObject> m_fuseParticles;
    engine::Ref<engine::SceneObject> m_explosionParticle;
    engine::Ref<engine::SceneObject> m_dynamiteMesh;
    float m_explodeTimer = 1.0f;
};
