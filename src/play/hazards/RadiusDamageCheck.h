#pragma once

#include "platform/physics/SphereCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

class DestructableBase;

// The blast sphere of an explosive or a cannon, on a child of the hazard: whatever enters the
// sphere is listed on the hazard for its explosion (other hazards, enemies). Nothing is removed
// when it leaves again.
//
// Configured: m_trigger (the sphere; its radius is the blast radius).
class RadiusDamageCheck : public engine::Component {
public:
    RadiusDamageCheck() { SetReceivesFrameCalls(false); }

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::ComponentType<RadiusDamageCheck>& t);

private:
    engine::Ref<engine::SphereCollider> m_trigger;
    engine::Ref<DestructableBase> m_destructable;
};
