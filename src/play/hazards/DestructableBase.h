#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

class Ragdoll;

// Everything in a level that fire or a blow can set off: barrels and dynamite, cannons, fans and
// fences. Each is set off through DoDamage(autoDamage): false when a burning grain reached it,
// true when a blow did (another explosion, a cannonball, a boulder).
//
// Configured: Force (the blast's push multiplier on enemies, or a fan's blow strength).
// Filled at run time: DestructablesInRange and RagdollsInRange by the hazard's RadiusDamageCheck
// (they never shrink), m_collider from the hazard's own object when created.
class DestructableBase : public engine::Component {
public:
    float Force = 50;
    engine::Ref<engine::Animator> Animator;
    std::vector<engine::Ref<DestructableBase>> DestructablesInRange;
    std::vector<engine::Ref<Ragdoll>> RagdollsInRange;
    bool Destructed = false;

    virtual void DoDamage(bool autoDamage) = 0;

    void RegisterDestructable(DestructableBase& destructable);
    void RegisterRagdoll(Ragdoll& ragdoll);
    // One medium haptic pulse.
    void TriggerHaptics();

    // The creation step: takes the hazard's own collider. Subclasses may replace or extend it.
    void OnCreate() override;

    template <class T>
    static void DescribeBase(engine::ComponentType<T>& t) {
        t.Field("Force", &DestructableBase::Force);
    }

protected:
    engine::Ref<engine::Collider> m_collider;
};
