#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

class DestructableBase;

// One grain of poured gunpowder. It falls straight down to a random rest height, then becomes a
// fixed body and, through its trigger sphere, lists the grains and hazards within reach. Fire
// travels only through these lists: a burning grain lights each unlit neighbour 0.05 s later, sets
// off the hazards that neighbour touches, glows from dark to orange and is removed.
//
// The template supplies the body (not kinematic), the trigger sphere (switched off until the grain
// rests; its radius sets how far fire jumps), the mesh with an "_EmissionColor" material.
class Gunpowder final : public engine::Component {
public:
    static constexpr size_t MAX_NEIGHBOURING_GUNPOWDER = 16;
    static constexpr float GUNPOWDER_MIN_FALL_SPEED = 3.0f;
    static constexpr float GUNPOWDER_MAX_FALL_SPEED = 5.0f;
    static constexpr float GUNPOWDER_MAX_RANDOM_HEIGHT_OFFSET = 2.0f;
    static constexpr float REMOVE_BELOW_Y = -10.0f;
    static constexpr float IGNITE_DELAY_SECONDS = 0.05f;
    static constexpr float BURN_GLOW_SECONDS = 0.175f;
    static constexpr engine::Color BURN_START_COLOUR{0.05f, 0.05f, 0.05f, 1.0f};
    static constexpr engine::Color BURN_END_COLOUR{1.0f, 0.7f, 0.0f, 1.0f};

    // Starts the fall: draws the rest height and the fall speed, sets the body's velocity.
    void FallGunpowder();
    // Lights the grain (once) and schedules its unlit neighbours.
    void BurnGunpowder();
    void UpdateGunpowderColour(const engine::Color& colour);
    void DestroyGunpowder(const engine::Color& ignored);
    // A fan's push: an impulse on the grain's body. A blown grain that comes down where there is
    // no floor under it (thrown out of the arena) is removed instead of resting in the air.
    void BlowGunpowder(const engine::Vector3& force);

    bool Ignited() const { return m_ignited; }
    bool BurnScheduled() const { return m_burnScheduled; }
    bool Resting() const { return !m_falling; }
    const std::vector<engine::Ref<Gunpowder>>& NearbyGunpowder() const { return m_nearbyGunpowder; }
    const std::vector<engine::Ref<DestructableBase>>& Destructables() const { return m_destructables; }
    float FallToPosition() const { return m_fallToPosition; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The ignition 0.05 s after a burning neighbour reached the grain; the glow from dark to
    // orange, then the grain goes.
    engine::Routine IgniteAfterDelay();
    engine::Routine Glow();
    // Whether the floor layer lies under `p` (world).
    bool OverFloor(const engine::Vector3& p) const;

    std::vector<engine::Ref<DestructableBase>> m_destructables;
    std::vector<engine::Ref<Gunpowder>> m_nearbyGunpowder;
    engine::Ref<engine::MeshRenderer> m_mesh;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::SphereCollider> m_trigger;
    bool m_ignited = false;
    bool m_burnScheduled = false;  // a burning neighbour has started this grain's ignition delay
    float m_fallToPosition = 0;
    float m_fallSpeed = 0;
    bool m_falling = false;  // the per-frame landing check is on
    bool m_blown = false;    // a fan pushed it: it may come down off the floor
};
