#pragma once

#include <functional>

#include "core/Utils/BaseBehaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDCore::UI {
class UIAnimator;
}

namespace ZDGameplay {

// One key cell of a prize chest: shown or used up, and three animations of its UI animator.
// Configured field: m_anim, the UIAnimator that knows the "PrizeChest-Key..." states.
class PrizeBoxKeyCell : public ZDCore::Utils::BaseBehaviour {
public:
    static constexpr const char* ANIM_PRIZECHEST_KEYIDLE = "PrizeChest-KeyIdle";  // played by no operation
    static constexpr const char* ANIM_PRIZECHEST_KEYAWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_PRIZECHEST_KEYLOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_PRIZECHEST_KEYUNLOCKED = "PrizeChest-KeyUnlocked";

    static void Describe(engine::ComponentType<PrizeBoxKeyCell>& type);

    // Deactivates / activates the cell's own object.
    void UseKey();
    void ShowKey();
    // Plays "PrizeChest-KeyAwarded" from its start; when it has finished, plays the sound
    // PrizeBoxKeyUnlocked once (volume 1, sound-effect channel 2, pitch 1), then calls `callBack`.
    // Like every UI animation it does nothing, and never calls back, when it cannot play.
    void PlayRewardedAnim(std::function<void()> callBack);
    void PlayLockedAnim();
    void PlayUnlockedAnim();

private:
    engine::Ref<ZDCore::UI::UIAnimator> m_anim;
};

}  // namespace ZDGameplay
