#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/DecalField.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// The soot that burnt powder leaves on a floor, and the embers it throws up as it flares out: on
// the floor's top (the floor template carries it), next to a DecalField and an ember
// ParticleEffect on the same object. Each grain that burns out over the floor reports here
// (BurnMark); the first one also puts away what a level shows only until its powder is lit
// (HideWhenLit: the tutorial's guide dots).
//
// Configured: m_embersPerGrain (embers thrown up where a grain burns out, default 2).
class BurnMarks : public engine::Component {
public:
    BurnMarks() { SetReceivesFrameCalls(false); }

    // A grain burnt out at `floorPoint` (on the floor's top).
    void Burn(const engine::Vector3& floorPoint);
    bool AnyBurnt() const { return m_anyBurnt; }

    void OnCreate() override;

    static void Describe(engine::ComponentType<BurnMarks>& t);

    static constexpr float LIFT = 0.012f;  // world units the soot lies above the floor's top

private:
    void HideWhatWaitsForTheFire();

    int m_embersPerGrain = 2;
    engine::Ref<engine::DecalField> m_soot;
    engine::Ref<engine::ParticleEffect> m_embers;
    bool m_anyBurnt = false;
};
