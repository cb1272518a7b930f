#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

// A fired cannonball: sets off the first hazard it touches each time and knocks down enemies with
// ten times its shot force; it is not stopped by a hit and disappears 4 s after the shot. Until
// it rests (or goes) the level counts as busy (LevelActivity).
class CannonBall : public engine::Component {
public:
    static constexpr float LIFETIME_SECONDS = 4.0f;
    static constexpr float ENEMY_FORCE_FACTOR = 10.0f;

    CannonBall() { SetReceivesFrameCalls(false); }

    void FireCannonBall(const engine::Vector3& up, float force);

    void OnCreate() override;
    void OnContactEnter(const engine::Collision& contact) override;

private:
    engine::Routine InFlight();

    engine::Ref<engine::Rigidbody> m_rigidbody;
    float m_force = 0;
};
