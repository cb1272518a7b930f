#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// An enemy figure: standing and animated until killed, then limp physics bodies pushed away from
// the blow. Registers with the game manager when created and reports its fall.
//
// Configured: m_rigidbodies (the figure's bodies, kinematic while it stands; the first is pushed).
class Ragdoll : public engine::Component {
public:
    Ragdoll() { SetReceivesFrameCalls(false); }

    // Knocks the figure down once: animator off, bodies limp, the first body pushed by
    // (figure position - forceFrom) x forceMultiplier, then the game manager is told.
    void KillRagdoll(const engine::Vector3& forceFrom, float forceMultiplier);
    bool Killed() const { return m_killed; }

    void OnCreate() override;

    static void Describe(engine::ComponentType<Ragdoll>& t);

private:
    std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;
    engine::Ref<engine::Animator> m_animator;
    bool m_killed = false;
};
