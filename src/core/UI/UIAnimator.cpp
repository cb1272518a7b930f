/*
 * Follows an engine animator by polling layer 0 each frame. PlayAnimation stores the request as
 * the incoming state; OnUpdate adopts it as active once the animator reports its hash, and on
 * later frames looks for its end and runs the pending callback. OnLateUpdate then adjusts the
 * animated local position, using the start position and flags saved by the request. There is one
 * callback slot, so a new request replaces a callback that has not run yet.
 */
#include "core/UI/UIAnimator.h"

#include <algorithm>
#include <limits>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace ZDCore::UI {

void UIAnimator::Describe(engine::ComponentType<UIAnimator>& type) {
    type.Field("m_animStates", &UIAnimator::m_animStates)
        .Field("m_animator", &UIAnimator::m_animator)
        .Field("m_useFirstFrameHack", &UIAnimator::m_useFirstFrameHack)
        .Field("m_continueAnimationOnEnable", &UIAnimator::m_continueAnimationOnEnable)
        .Field("m_turnOnAnimatorOnEnable", &UIAnimator::m_turnOnAnimatorOnEnable)
        .Operation("AnimationFinished", &UIAnimator::AnimationFinished);
}

void UIAnimator::OnCreate() {
    // The object's own animator is only a fallback; a configured one is kept.
    if (!m_animator) m_animator = GetComponent<engine::Animator>();
}

// With duplicate names the first entry in the list wins.
UIAnimState* UIAnimator::GetAnimStateFromAnimationName(const std::string& name) {
    for (UIAnimState& state : m_animStates)
        if (state.animationName == name) return &state;
    return nullptr;
}

// Not const, because Hash() fills in each entry's cached hash as the search passes it.
UIAnimState* UIAnimator::GetAnimStateFromHash(int hash) {
    for (UIAnimState& state : m_animStates)
        if (state.Hash() == hash) return &state;
    return nullptr;
}

bool UIAnimator::HasAnimationStateWithName(const std::string& stateName) const {
    return std::any_of(m_animStates.begin(), m_animStates.end(),
                       [&](const UIAnimState& s) { return s.animationName == stateName; });
}

std::string UIAnimator::GetCurrentAnim() const {
    return m_activeUIAnimState ? m_activeUIAnimState->animationName : std::string();
}

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (engine::Animator* animator = m_animator.Get()) animator->SetSpeed(speed);
}

void UIAnimator::StopAnimator() {
    if (engine::Animator* animator = m_animator.Get()) animator->SetEnabled(false);
}

void UIAnimator::PlayAnimation(const std::string& animationName, std::function<void()> onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade) {
    engine::Animator* animator = m_animator.Get();
    if (!animator || !animator->Enabled()) return;
    if (checkIsPlayingFirst && animator->GetCurrentAnimatorStateInfo(0).IsName(animationName)) return;
    const engine::SceneObject& object = GetSceneObject();
    if (!object.ActiveSelf() || !object.ActiveInHierarchy()) return;
    // An unknown name ends here without touching the state being played or its pending callback.
    if (UIAnimState* state = GetAnimStateFromAnimationName(animationName))
        PlayAnimationInternal(state, std::move(onFinished), startTime, crossFade);
}

void UIAnimator::PlayAnimationInternal(UIAnimState* state, std::function<void()> onFinished, float startTime,
                                       float crossfade) {
    if (!state) {
        if (onFinished) onFinished();
        return;
    }
    m_animFinishedCallback = std::move(onFinished);
    // Fills the cached hash before the copy below is made. OnUpdate compares the copy's
    // animationNameHash field directly, and one still at -1 would not match the reported state.
    state->Hash();
    m_incomingUIAnimState = *state;
    // Taken before the animator is told to play, so it is where the object stood at the request.
    m_startPosition = GetTransform().LocalPosition();
    m_isOverrideFirstPosition = state->overrideFirstPosition;
    m_isRelativePosition = state->isPositionRelative;
    engine::Animator& animator = *m_animator.Get();
    // A positive cross-fade ignores startTime; only the plain Play uses it.
    if (crossfade > 0)
        animator.CrossFade(state->animationName, crossfade, 0);
    else
        animator.Play(state->animationName, 0, startTime);
    // Until the state is adopted, OnLateUpdate uses a blend factor of 0, which holds an
    // overrideFirstPosition state at the start position.
    m_animStarted = false;
    m_currentClipTime = 0;
}

// Serves both requested states and those the animator enters by itself. Clearing the finished flag
// is what arms CheckFinished for the new state.
void UIAnimator::MakeActive(const UIAnimState& state) {
    m_activeUIAnimState = state;
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

void UIAnimator::OnUpdate() {
    engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // Kept for the position blend in OnLateUpdate and for resuming in OnEnable.
    m_currentClipTime = info.normalizedTime;
    if (m_incomingUIAnimState) {
        if (info.nameHash == m_incomingUIAnimState->animationNameHash) {
            MakeActive(*m_incomingUIAnimState);
            m_incomingUIAnimState.reset();
        }
        // Skips the finish check while a request is waiting. The animator may still report the
        // earlier state, whose end would otherwise run the new request's callback too early.
        return;
    }
    // Must come before the tracking below: once the new state is made active, the hashes match and
    // the end of the old one would go unnoticed.
    CheckFinished(info);
    // Track the states the animator moves to by itself.
    int activeHash = m_activeUIAnimState ? m_activeUIAnimState->animationNameHash : -1;
    if (info.nameHash != activeHash)
        if (UIAnimState* state = GetAnimStateFromHash(info.nameHash)) MakeActive(*state);
}

void UIAnimator::CheckFinished(const engine::AnimatorStateInfo& info) {
    if (m_activeAnimHasFinished) return;
    const engine::AnimationClip* clip = m_animator->GetCurrentClip(0);
    int activeHash = m_activeUIAnimState ? m_activeUIAnimState->animationNameHash : -1;
    // Three things count as the end: a clip of practically zero length, the animator having moved
    // to another state, or a normalised time of 1 or more. A missing clip alone does not.
    bool finished = (clip && clip->Length() <= std::numeric_limits<float>::epsilon()) ||
                    info.nameHash != activeHash || info.normalizedTime >= 1.0f;
    if (!finished) return;
    // Set first, so later frames skip the check until MakeActive clears it.
    m_activeAnimHasFinished = true;
    RunFinishedCallback();
}

void UIAnimator::RunFinishedCallback() {
    if (!m_animFinishedCallback) return;
    // Cleared first: the callback may start another state with a callback of its own.
    std::function<void()> callback = std::move(m_animFinishedCallback);
    m_animFinishedCallback = nullptr;
    callback();
}

// When a clip's event gets here before CheckFinished sees the end, the slot is already empty by
// then, so the callback still runs once.
void UIAnimator::AnimationFinished() { RunFinishedCallback(); }

void UIAnimator::OnLateUpdate() {
    if (!m_animator) return;
    engine::Transform& transform = GetTransform();
    engine::Vector3 animated = transform.LocalPosition();
    // Relative wins when both flags are set. With a start x of 100 and an animated x of 30, the
    // object lands at 130.
    if (m_isRelativePosition) {
        transform.SetLocalPosition(animated + m_startPosition);
    } else if (m_isOverrideFirstPosition) {
        // The start position's share fades as the clip runs. With start x 100, animated x 20 and t
        // 0.25, the result is 20 + 80 * 0.75 = 80; at t 1 it is the animated 20. Clamping keeps
        // times above 1 from overshooting.
        float t = m_animStarted ? std::clamp(m_currentClipTime, 0.0f, 1.0f) : 0.0f;
        transform.SetLocalPosition(animated + (m_startPosition - animated) * (1.0f - t));
    }
}

void UIAnimator::OnEnable() {
    engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    // Resumes at the normalised time last stored, so a state left at 0.4 continues from 0.4.
    if (m_activeUIAnimState && m_continueAnimationOnEnable)
        animator->Play(m_activeUIAnimState->animationName, 0, m_currentClipTime);
}

void UIAnimator::OnDisable() {
    if (engine::Animator* animator = m_animator.Get()) animator->SetEnabled(false);
}

void UIAnimator::OnFirstFrame() {
    if (!m_useFirstFrameHack) return;
    if (engine::Animator* animator = m_animator.Get()) animator->Update(0.02f);
}

}  // namespace ZDCore::UI
