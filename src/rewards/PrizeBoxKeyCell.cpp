/*
 * Shows or hides one key cell through its object's active flag and plays its awarded, locked and
 * unlocked animations on an animator looked up again at each call. The play methods don't touch
 * the active flag, so a cell put away by UseKey stays inactive until ShowKey.
 */
#include "rewards/PrizeBoxKeyCell.h"

#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioSoundList.h"
#include "core/UI/UIAnimator.h"
#include "core/Umbrella.h"
#include "platform/scene/SceneObject.h"

namespace ZDGameplay {

void PrizeBoxKeyCell::Describe(engine::ComponentType<PrizeBoxKeyCell>& type) {
    type.Field("m_anim", &PrizeBoxKeyCell::m_anim)
        .Operation("UseKey", &PrizeBoxKeyCell::UseKey)
        .Operation("ShowKey", &PrizeBoxKeyCell::ShowKey)
        .Operation("PlayLockedAnim", &PrizeBoxKeyCell::PlayLockedAnim)
        .Operation("PlayUnlockedAnim", &PrizeBoxKeyCell::PlayUnlockedAnim);
}

void PrizeBoxKeyCell::UseKey() { GetSceneObject().SetActive(false); }

void PrizeBoxKeyCell::ShowKey() { GetSceneObject().SetActive(true); }

void PrizeBoxKeyCell::PlayRewardedAnim(std::function<void()> callBack) {
    ZDCore::UI::UIAnimator* anim = m_anim.Get();
    if (!anim) return;
    // The callback moves into the completion handler because the animation ends after this call
    // has returned. The sound is requested before the callback runs, and a missing sound list
    // drops the sound but not the callback.
    anim->PlayAnimation(ANIM_PRIZECHEST_KEYAWARDED, [callBack = std::move(callBack)] {
        ZDCore::Umbrella::AudioAccess& audio = ZDCore::Umbrella::Instance().Audio();
        if (auto list = audio.GetAudioSoundList())
            audio.PlayOneShotSFX(list->PrizeBoxKeyUnlocked, 1.0f, ZDCore::Umbrella::AudioAccess::CHANNEL_SFX, 1.0f);
        if (callBack) callBack();
    });
}

void PrizeBoxKeyCell::PlayLockedAnim() {
    if (ZDCore::UI::UIAnimator* anim = m_anim.Get()) anim->PlayAnimation(ANIM_PRIZECHEST_KEYLOCKED);
}

void PrizeBoxKeyCell::PlayUnlockedAnim() {
    if (ZDCore::UI::UIAnimator* anim = m_anim.Get()) anim->PlayAnimation(ANIM_PRIZECHEST_KEYUNLOCKED);
}

}  // namespace ZDGameplay
