/*
 * Config hands this pop-up to the item display, whose end-of-fill call picks one of two routines.
 * The exits all end in CloseAndTryCallback, where m_settled lets only the first through.
 */
#include "rewards/PopUpProgressReward.h"

#include "platform/scene/SceneObject.h"
#include "rewards/CosmeticManager.h"
#include "rewards/ProgressRewardItem.h"

namespace ZDGameplay {

void PopUpProgressReward::Describe(engine::ComponentType<PopUpProgressReward>& type) {
    type.Field("m_progressRewardItem", &PopUpProgressReward::m_progressRewardItem)
        .Field("m_rewardedVideoButton", &PopUpProgressReward::m_rewardedVideoButton)
        .Field("m_noThanksButton", &PopUpProgressReward::m_noThanksButton)
        .Operation("OnRewardVideoClicked", &PopUpProgressReward::OnRewardVideoClicked)
        .Operation("OnNoThanksPressed", &PopUpProgressReward::OnNoThanksPressed);
    DescribePopUp(type);
}

void PopUpProgressReward::Config(int levelForOverride, std::function<void(Result)> callback) {
    // Stored before the item is configured, because the immediate exit below already needs it.
    m_levelCompleteCallback = std::move(callback);
    ProgressRewardItem* item = m_progressRewardItem.Get();
    const bool hasItem = item && item->Config(levelForOverride, this);
    // Set before the possible immediate close, so that OnDestroyed clears the flag afterwards and
    // it cannot stay true.
    s_isShowing = true;
    if (!hasItem) CloseAndTryCallback(Result::PopupNotShown);
}

void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked) {
    if (m_settled) return;
    StartRoutine(hasUnlocked ? UnlockedFlow() : StillLockedFlow());
}

engine::Routine PopUpProgressReward::UnlockedFlow() {
    if (engine::SceneObject* button = m_rewardedVideoButton.Get()) button->SetActive(true);
    if (engine::SceneObject* button = m_noThanksButton.Get()) button->SetActive(true);
    // This co_await makes the function a coroutine; nothing follows it, as the buttons take over
    // from here.
    co_await engine::NextFrame{};
}

engine::Routine PopUpProgressReward::StillLockedFlow() {
    co_await engine::WaitForSeconds{CONTINUE_DELAY};
    // If another exit settled the offer during the wait, this call does nothing.
    CloseAndTryCallback(Result::RewardInProgress);
}

void PopUpProgressReward::OnRewardVideoComplete() {
    if (m_settled) return;
    if (!m_unlockClientID.empty()) CosmeticManager::Instance()->UnlockItemWithClientID(m_unlockClientID, true);
    CloseAndTryCallback(Result::AdRewardShown);
}

void PopUpProgressReward::OnNoThanksPressed() {
    if (m_settled) return;
    CosmeticManager::Instance()->SkipItemWithClientID(m_unlockClientID);
    ProgressRewardManager::Instance()->SetNewProgressForClientID(m_unlockClientID, 0);
    CloseAndTryCallback(Result::RewardRejected);
}

void PopUpProgressReward::CloseAndTryCallback(Result result) {
    if (m_settled) return;
    // Set before the callback runs, so an exit triggered from inside it cannot report a second
    // result.
    m_settled = true;
    if (m_levelCompleteCallback) m_levelCompleteCallback(result);
    Close();
}

void PopUpProgressReward::OnDestroyed() {
    // The flag is static and outlives this object, so it has to be reset by hand for the next
    // pop-up.
    s_isShowing = false;
    PopUpBase::OnDestroyed();
}

}  // namespace ZDGameplay
