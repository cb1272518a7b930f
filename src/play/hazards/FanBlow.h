#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

class Fan;

// The fan's blades and its air stream: a box trigger along the stream. While the fan runs the
// blades turn 10 degrees a frame (not while the game is paused) and every grain entering the stream is pushed against the fan's
// forward direction, harder the nearer it is.
//
// Configured: m_fanBlades (the spinning blade mesh). m_maxRange is replaced, when created, by the
// box's size along its local z axis.
class FanBlow : public engine::Component {
public:
    static constexpr float SPIN_DEGREES_PER_FRAME = 10.0f;
    static constexpr float SLOW_DOWN_SECONDS = 2.0f;
    static constexpr float BLOW_FACTOR = 8.0f;

    void StopFan();
    engine::Routine SlowDownFan();

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::ComponentType<FanBlow>& t);

private:
    engine::Ref<engine::SceneObject> m_fanBlades;
    engine::Ref<Fan> m_fan;
    engine::Ref<engine::BoxCollider> m_collider;
    float m_maxRange = 5;
};
