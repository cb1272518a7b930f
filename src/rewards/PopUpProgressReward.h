#pragma once

#include <functional>
#include <string>

#include "core/UI/PopUpBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeRegistry.h"
#include "rewards/ProgressRewardManager.h"

namespace ZDGameplay {

class ProgressRewardItem;

// Shows the next cosmetic with its fill and settles the offer through exactly one of three exits,
// each of which calls back with the result first and closes second:
//   the rewarded video completed   -> the item is unlocked and equipped, AdRewardShown
//   no thanks                      -> the item is skipped and its fill set to 0, RewardRejected
//   still locked after 2 s         -> RewardInProgress
// Shown from TEMPLATE with PopUpBase::ShowPopup, then Config. When the fill display has finished
// (ProgressRewardItem::AnimateToProgress) ProgressFlowComplete starts the unlocked flow (both
// buttons shown; the pop-up waits for one) or the still-locked one. A second exit (a double tap)
// does nothing.
//
// Configured fields: m_progressRewardItem, m_rewardedVideoButton and m_noThanksButton (kept
// hidden until the unlocked flow). IsShowing is true from Config until the pop-up is destroyed;
// the progress-reward manager's unlock flow waits while it is. Main thread only.
class PopUpProgressReward : public ZDCore::UI::PopUpBase {
public:
    using Result = ProgressRewardManager::Result;

    static constexpr const char* TEMPLATE = "Prefabs/Popups/PopUpProgressReward";
    static constexpr float CONTINUE_DELAY = 2.0f;

    static void Describe(engine::ComponentType<PopUpProgressReward>& type);

    // Stores the callback, configures the item display, then counts as showing. Without an item
    // to offer the display stays empty and the pop-up reports PopupNotShown and closes at once.
    void Config(int levelForOverride, std::function<void(Result)> callback);
    void SetUnlockID(const std::string& unlockClientID) { m_unlockClientID = unlockClientID; }
    const std::string& UnlockID() const { return m_unlockClientID; }
    void ProgressFlowComplete(bool hasUnlocked);
    // The rewarded-video button: starting the advertising service's video is not part of this
    // game, so the press does nothing; the service would call OnRewardVideoComplete.
    void OnRewardVideoClicked() {}
    // Unlocks and equips the item on offer (when there is one), then reports AdRewardShown.
    void OnRewardVideoComplete();
    void OnNoThanksPressed();
    static bool IsShowing() { return s_isShowing; }

    ProgressRewardItem* GetProgressRewardItem() const { return m_progressRewardItem.Get(); }
    engine::SceneObject* GetRewardedVideoButton() const { return m_rewardedVideoButton.Get(); }
    engine::SceneObject* GetNoThanksButton() const { return m_noThanksButton.Get(); }

    // Clears IsShowing before the base's own destruction handling.
    void OnDestroyed() override;

private:
    void CloseAndTryCallback(Result result);
    engine::Routine UnlockedFlow();
    engine::Routine StillLockedFlow();

    engine::Ref<ProgressRewardItem> m_progressRewardItem;
    engine::Ref<engine::SceneObject> m_rewardedVideoButton;
    engine::Ref<engine::SceneObject> m_noThanksButton;
    static inline bool s_isShowing = false;
    std::string m_unlockClientID;
    std::function<void(Result)> m_levelCompleteCallback;
    bool m_settled = false;
};

}  // namespace ZDGameplay
