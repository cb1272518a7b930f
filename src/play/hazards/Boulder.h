#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

class Fence;

// A boulder held by a fence. Released, it rolls; on contact it breaks "Breakable" hazards (other
// fences) and knocks down enemies, but ignores the fence that held it. Until it rests again the
// level counts as busy (LevelActivity).
//
// Configured: m_pushForce (release speed, units per second).
class Boulder : public engine::Component {
public:
    static constexpr float ENEMY_FORCE = 30.0f;

    Boulder() { SetReceivesFrameCalls(false); }

    void RegisterFence(Fence& fence);
    // Sets the body's velocity to direction x m_pushForce.
    void ReleaseBoulder(const engine::Vector3& direction);

    void OnCreate() override;
    void OnContactEnter(const engine::Collision& contact) override;

    static void Describe(engine::ComponentType<Boulder>& t);

private:
    engine::Routine Roll();

    float m_pushForce = 6;
    engine::Ref<Fence> m_fence;
    engine::Ref<engine::Rigidbody> m_rigidbody;
};
