/*
 * Takes a pop-up from the copying of its template to the destruction of its object.
 * InitialisePopup announces it, adds it to the static count s_popupsActive and subscribes it to
 * the back button; OnDestroyed undoes the last two. Close reaches CloseNow directly or through the
 * outro's callback, and the count falls only when the object is destroyed.
 */
#include "core/UI/PopUpBase.h"

#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioSoundList.h"
#include "core/CoreAccess.h"
#include "core/Events/CoreEvents.h"
#include "core/Events/UIEvents.h"
#include "core/UI/UIAnimator.h"
#include "core/Umbrella.h"
#include "platform/animation/Animator.h"
#include "platform/scene/World.h"

namespace ZDCore::UI {

engine::SceneObject* PopUpBase::Instantiate(const engine::TemplateRef& popupTemplate) {
    return &engine::World::Current().Instantiate(popupTemplate);
}

engine::SceneObject* PopUpBase::Instantiate(const engine::Template& popupTemplate) {
    return &engine::World::Current().Instantiate(popupTemplate);
}

bool PopUpBase::ParentToCanvas(engine::SceneObject& popup) {
    engine::SceneObject* canvas = Umbrella::Instance().Core().GetCanvas();
    if (!canvas) return false;
    popup.GetTransform().SetParent(&canvas->GetTransform(), false);
    popup.GetTransform().SetAsLastSibling();
    return true;
}

void PopUpBase::InitialisePopup(std::function<void()> closedCallback) {
    Events::CoreEvents::SendPopupShownEvent(*this);
    InitialiseBase(std::move(closedCallback));
}

void PopUpBase::InitialiseBase(std::function<void()> closedCallback) {
    m_closedcallback = std::move(closedCallback);
    m_counted = true;
    ++s_popupsActive;
    m_uiAnimator = GetComponent<UIAnimator>();
    for (engine::Animator* animator : GetSceneObject().GetComponentsInChildren<engine::Animator>(true))
        animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    Events::UIEvents::SendPopUpShownEvent(s_popupsActive);
    Events::CoreEvents::SystemBackPressed.Subscribe(this, &PopUpBase::HandleBackPressed);
}

void PopUpBase::HandleBackPressed() {
    // Each counted pop-up is subscribed, so with two open both get the event, see a count of 2 and
    // stay open.
    if (s_popupsActive == 1 && AllowHardBackButtonPress()) Close();
}

void PopUpBase::Close() {
    Umbrella::AudioAccess& audio = Umbrella::Instance().Audio();
    if (auto list = audio.GetAudioSoundList())
        audio.PlaySFX(list->ButtonNegative, 0, true, false, {}, Umbrella::AudioAccess::CHANNEL_SFX, 1.0f);
    UIAnimator* animator = m_uiAnimator.Get();
    if (animator && animator->HasAnimationStateWithName(ANIM_OUTRO)) {
        // Something else may destroy the object while the outro plays, so the callback holds a Ref
        // and does nothing once the pop-up is gone.
        engine::Ref<PopUpBase> self(this);
        animator->PlayAnimation(ANIM_OUTRO, [self] {
            if (PopUpBase* popup = self.Get()) popup->CloseNow();
        });
        return;
    }
    CloseNow();
}

void PopUpBase::CloseNow() {
    if (m_closedcallback) {
        std::function<void()> callback = m_closedcallback;
        callback();
    }
    // Comes after the callback, so the pop-up is still counted while that runs: a callback that
    // shows another raises the count from 1 to 2, and it returns to 1 when this object is
    // destroyed.
    GetWorld().Destroy(GetSceneObject());
}

void PopUpBase::OnDestroyed() {
    BaseBehaviour::OnDestroyed();
    // A copy that never reached InitialiseBase added nothing to the count, so it must not lower
    // it.
    if (!m_counted) return;
    m_counted = false;
    Events::CoreEvents::SendPopupClosedEvent(*this);
    --s_popupsActive;
    Events::UIEvents::SendPopUpShownEvent(s_popupsActive);
    Events::CoreEvents::SystemBackPressed.Unsubscribe(this, &PopUpBase::HandleBackPressed);
}

}  // namespace ZDCore::UI
