#pragma once

#include "play/hazards/DestructableBase.h"

class FanBlow;

// A fan whose air stream pushes loose gunpowder until fire or a blow stops it. Every DoDamage
// repeats the stop: pulse, smoke, and another slow-down of the blades.
//
// Configured: m_fanBlades (the blades' FanBlow), m_fanParticles (air stream, active at start),
// m_fanSmoke (inactive at start); Force is the blow strength.
class Fan : public DestructableBase {
public:
    bool IsDestructed() const { return Destructed; }
    float FanForce() const { return Force; }

    void DoDamage(bool autoDamage) override;

    static void Describe(engine::ComponentType<Fan>& t);

private:
    engine::Ref<FanBlow> m_fanBlades;
    engine::Ref<engine::SceneObject> m_fanParticles;
    engine::Ref<engine::SceneObject> m_fanSmoke;
};
