#pragma once

#include <optional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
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
// The floor is this object's parent, a box (its BoxCollider, in its own space): a grain finds the
// floor under it by its shape, not by a physics query, since a query made for each of thousands of
// grains burning out would cost the frame more than the soot is worth.
//
// Configured: m_embersPerGrain (embers thrown up where a grain burns out, default 2).
class BurnMarks : public engine::Component {
public:
    // The World's live burn marks, one entry for each floor that can take soot.
    struct Floors {
        std::vector<BurnMarks*> live;
    };

    BurnMarks() { SetReceivesFrameCalls(false); }

    // A grain burnt out at `floorPoint` (on the floor's top).
    void Burn(const engine::Vector3& floorPoint);
    bool AnyBurnt() const { return m_anyBurnt; }
    // The point of the floor's top straight below `point`, when `point` lies over the top, no more
    // than `reach` above it (or SINK into it).
    std::optional<engine::Vector3> TopBelow(const engine::Vector3& point, float reach) const;

    void OnCreate() override;
    void OnDestroyed() override;

    static void Describe(engine::ComponentType<BurnMarks>& t);

    static constexpr float LIFT = 0.012f;  // world units the soot lies above the floor's top
    static constexpr float SINK = 0.05f;   // world units a grain may lie below the top and still count

private:
    void HideWhatWaitsForTheFire();

    int m_embersPerGrain = 2;
    engine::Ref<engine::DecalField> m_soot;
    engine::Ref<engine::ParticleEffect> m_embers;
    engine::Ref<engine::BoxCollider> m_floor;
    bool m_anyBurnt = false;
};
