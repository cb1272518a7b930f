#pragma once

#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace engine {

class Animator;

// Advances every enabled Animator on an active object once a frame, in the animate stage (after
// frame routines, before the late per-frame handlers), by the frame's game time, or by the real
// frame time for animators in UnscaledTime mode. Add it to the World before animators are
// enabled (world.AddSystem<AnimationSystem>()); animators join and leave it as they are enabled
// and disabled, and advance in the order they joined. An animator enabled during the stage first
// advances in the next frame. An exception escaping an animator is logged and the others go on.
class AnimationSystem final : public EngineSystem {
public:
    void OnAnimate(World& world, float deltaTime) override;

    void Add(Animator& animator);     // called by Animator::OnEnable
    void Remove(Animator& animator);  // called by Animator::OnDisable
    size_t Count() const { return m_animators.size(); }

private:
    std::vector<Ref<Animator>> m_animators;
};

}  // namespace engine
