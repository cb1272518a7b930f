/*
 * Holds references to the enabled animators and calls Update on them from a copy of that list. Add
 * goes through Remove, so an animator is listed once at most, and Remove clears expired references
 * along the way.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/scene/World.h"

namespace engine {

void AnimationSystem::OnAnimate(World& world, float deltaTime) {
    std::vector<Ref<Animator>> run = m_animators;  // animators may join or leave during the stage
    float unscaled = world.GetTime().UnscaledDeltaTime();
    for (const Ref<Animator>& ref : run) {
        Animator* animator = ref.Get();
        // Checked at each animator's turn, since an event fired by an earlier one may have
        // disabled or destroyed it.
        if (!animator || animator->IsDestroyRequested() || !animator->IsActiveAndEnabled()) continue;
        float step = animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime;
        world.Handlers().Call(*animator, "OnAnimate", [&] { animator->Update(step); });
    }
}

void AnimationSystem::Add(Animator& animator) {
    Remove(animator);
    m_animators.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase_if(m_animators, [&](const Ref<Animator>& r) { return !r || r.Get() == &animator; });
}

}  // namespace engine
