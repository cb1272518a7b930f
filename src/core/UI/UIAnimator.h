#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/UI/UIAnimState.h"
#include "core/Utils/BaseBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDCore::UI {

// Plays named states of the engine animator on its object and calls back once when the state it
// started has finished; tracks states the animator enters by itself, and can apply a state's
// animated position relative to where the object stood when the state began.
//
// Configured fields:
//   m_animStates                 the known states (UIAnimState)
//   m_animator                   the engine animator; default: the one on this object
//   m_useFirstFrameHack          advance the animator by 0.02 s on the first frame
//   m_continueAnimationOnEnable  when re-enabled, resume the active state where it was
//   m_turnOnAnimatorOnEnable     the animator's enabled state whenever this one is enabled
// States pass through: none -> incoming (requested) -> active (the animator reports it) ->
// finished (callback run, checked each frame from the frame after it became active). Main thread
// only.
class UIAnimator : public Utils::BaseBehaviour {
public:
    static void Describe(engine::ComponentType<UIAnimator>& type);

    // Starts the state named `animationName` (from `startTime`, normalised, or cross-fading over
    // `crossFade`, normalised) and runs `onFinished` once when it has finished. Does nothing, and
    // never runs the callback, when the animator is missing or disabled, when
    // `checkIsPlayingFirst` is set and that state already plays, when the object is inactive, or
    // when no known state has that name.
    void PlayAnimation(const std::string& animationName, std::function<void()> onFinished = {}, float startTime = 0,
                       bool checkIsPlayingFirst = false, float crossFade = 0);
    bool HasAnimationStateWithName(const std::string& stateName) const;
    // The active state's name, or "".
    std::string GetCurrentAnim() const;

    engine::Animator* GetAnimator() const { return m_animator.Get(); }
    void SetAnimator(engine::Animator* animator) { m_animator = animator; }
    std::vector<UIAnimState>& GetAnimationList() { return m_animStates; }
    void SetAnimatorSpeed(float speed);
    // Disables the animator.
    void StopAnimator();
    // Runs and clears the pending finished-callback (an animation event at a clip's end).
    void AnimationFinished();

    bool ActiveAnimHasFinished() const { return m_activeAnimHasFinished; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    UIAnimState* GetAnimStateFromAnimationName(const std::string& name);
    UIAnimState* GetAnimStateFromHash(int hash);
    void PlayAnimationInternal(UIAnimState* state, std::function<void()> onFinished, float startTime,
                               float crossfade);
    void MakeActive(const UIAnimState& state);
    void CheckFinished(const engine::AnimatorStateInfo& info);
    void RunFinishedCallback();

    // Configured.
    std::vector<UIAnimState> m_animStates;
    engine::Ref<engine::Animator> m_animator;
    bool m_useFirstFrameHack = false;
    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;

    engine::Vector3 m_startPosition;
    bool m_animStarted = false;
    std::function<void()> m_animFinishedCallback;
    std::optional<UIAnimState> m_activeUIAnimState;
    std::optional<UIAnimState> m_incomingUIAnimState;
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
};

}  // namespace ZDCore::UI
