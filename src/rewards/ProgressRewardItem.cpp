/*
 * Draws the item on offer with its stored fill, then animates that fill to a new value and hands
 * the outcome to the pop-up. GetUnlockData sets item and fill as a pair that the other steps build
 * on, so Config has to run before AnimateToProgress.
 */
#include "rewards/ProgressRewardItem.h"

#include <algorithm>
#include <cmath>

#include "core/UI/UIAnimator.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CosmeticManager.h"
#include "rewards/PopUpProgressReward.h"
#include "rewards/ProgressRewardManager.h"
#include "ui/NumberText.h"

namespace ZDGameplay {

void ProgressRewardItem::Describe(engine::ComponentType<ProgressRewardItem>& type) {
    type.Field("m_displayImage", &ProgressRewardItem::m_displayImage)
        .Field("m_fillImageDisplay", &ProgressRewardItem::m_fillImageDisplay)
        .Field("m_fillImageBar", &ProgressRewardItem::m_fillImageBar)
        .Field("m_progressDisplayText", &ProgressRewardItem::m_progressDisplayText)
        .Field("m_uiAnimator", &ProgressRewardItem::m_uiAnimator)
        .Field("m_percentageFormat", &ProgressRewardItem::m_percentageFormat)
        .Field("m_progressRewardPopup", &ProgressRewardItem::m_progressRewardPopup);
}

bool ProgressRewardItem::Config(int levelForOverride, PopUpProgressReward* progressRewardPopup) {
    m_levelForOverride = levelForOverride;
    // Set before GetUnlockData, which passes the offered id to the pop-up through this reference.
    m_progressRewardPopup = progressRewardPopup;
    GetUnlockData();
    if (m_cosmeticData && m_currentProgress >= ProgressRewardManager::TARGET_PERCENT) {
        // Earned before and never settled: the offer passed, so it counts as declined.
        CosmeticManager::Instance()->SkipItemWithClientID(m_cosmeticData->clientID);
        // Skipped items can be recycled; with a fill left at 100 this one would be skipped again
        // as soon as it came back.
        ProgressRewardManager::Instance()->SetNewProgressForClientID(m_cosmeticData->clientID, 0);
        GetUnlockData();
    }
    if (!m_cosmeticData) return false;
    if (engine::Image* image = m_displayImage.Get()) image->SetSprite(m_cosmeticData->displayImage);
    // The cover is the same picture in its own colour, so that it darkens the item, not its box.
    if (engine::Image* cover = m_fillImageDisplay.Get()) cover->SetSprite(m_cosmeticData->displayImage);
    UpdateDisplay(m_currentProgress);
    return true;
}

void ProgressRewardItem::GetUnlockData() {
    m_cosmeticData = CosmeticManager::Instance()->GetNextUnlock(false);
    m_currentProgress =
        m_cosmeticData ? ProgressRewardManager::Instance()->GetRewardProgressFromClientID(m_cosmeticData->clientID) : 0;
    // Without an item the empty id replaces the one from an earlier lookup.
    if (PopUpProgressReward* popup = m_progressRewardPopup.Get())
        popup->SetUnlockID(m_cosmeticData ? m_cosmeticData->clientID : "");
}

int ProgressRewardItem::RoundHalfToEven(float value) {
    const double floor = std::floor(static_cast<double>(value));
    const double rest = static_cast<double>(value) - floor;
    double rounded = floor;
    // For 13.5 the floor 13 is odd, so the half goes up to 14; for 12.5 the floor 12 is even and
    // stays. A fill of 99.5 therefore reads 100 although the item is not yet earned, as that test
    // uses the unrounded value.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0)) rounded = floor + 1;
    return static_cast<int>(rounded);
}

void ProgressRewardItem::UpdateDisplay(float newPercentage) {
    if (engine::Text* text = m_progressDisplayText.Get())
        text->SetText(FormatNumber(m_percentageFormat, static_cast<double>(RoundHalfToEven(newPercentage)), "m_percentageFormat", GetSceneObject()));
    if (engine::Image* bar = m_fillImageBar.Get()) bar->SetFillAmount(newPercentage / 100.0f);
    // A fill of 30 gives the bar 0.3 and leaves 0.7 of the picture covered.
    if (engine::Image* cover = m_fillImageDisplay.Get()) cover->SetFillAmount(1.0f - newPercentage / 100.0f);
}

void ProgressRewardItem::AnimateToProgress(float newPercentage) {
    if (!m_cosmeticData) return;
    const float to = std::clamp(newPercentage, 0.0f, ProgressRewardManager::TARGET_PERCENT);
    // Stored before the animation starts, so a pop-up closed halfway through loses no progress.
    ProgressRewardManager::Instance()->SetNewProgressForClientID(m_cosmeticData->clientID, to);
    // Two running fills would both write the display. The new one starts from m_currentProgress,
    // where the stopped one left off, so the picture does not jump.
    if (m_fillRoutine) StopRoutine(m_fillRoutine);
    m_fillRoutine = StartRoutine(FillRoutine(m_currentProgress, to));
}

engine::Routine ProgressRewardItem::FillRoutine(float from, float to) {
    ProgressRewardManager::SendItemFillStartedEvent();
    co_await engine::WaitForSeconds{LERP_WAIT};
    for (float elapsed = 0; elapsed < FILL_DURATION;) {
        elapsed += GetWorld().GetTime().DeltaTime();
        // The cap keeps a long last frame from overshooting: from 20 to 60, 0.5 s gives 40, and
        // 1.2 s gives 60 rather than 68.
        const float t = std::min(elapsed / FILL_DURATION, 1.0f);
        m_currentProgress = from + (to - from) * t;
        UpdateDisplay(m_currentProgress);
        co_await engine::NextFrame{};
    }
    m_currentProgress = to;
    UpdateDisplay(to);
    const bool earned = to >= ProgressRewardManager::TARGET_PERCENT;
    if (ZDCore::UI::UIAnimator* animator = m_uiAnimator.Get()) animator->PlayAnimation(earned ? UNLOCKED_ANIM : STILL_LOCKED_ANIM);
    // Cleared before the event and the pop-up call, so that a handler starting another fill
    // neither stops this routine nor has its new id overwritten.
    m_fillRoutine = 0;
    ProgressRewardManager::SendItemFillEndedEvent(m_cosmeticData->clientID);
    if (PopUpProgressReward* popup = m_progressRewardPopup.Get()) popup->ProgressFlowComplete(earned);
}

}  // namespace ZDGameplay
