#pragma once

#include <memory>
#include <string>

#include "core/Utils/BaseBehaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeRegistry.h"
#include "rewards/CosmeticData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace ZDCore::UI {
class UIAnimator;
}

namespace ZDGameplay {

class PopUpProgressReward;

// The item on offer in the progress-reward pop-up: its picture, the cover over the part not yet
// earned, an optional progress bar and the percentage text.
//
// Configured fields:
//   m_displayImage         shows the item's picture
//   m_fillImageDisplay     a filled Image over the picture: covers 1 - fill/100 of it; it takes
//                          the item's picture as its sprite, drawn in its own (dark) colour
//   m_fillImageBar         optional filled Image: the fill as a bar, fill/100
//   m_progressDisplayText  the percentage, written with m_percentageFormat ("{0}%")
//   m_uiAnimator           plays "Unlocked" or "StillLocked" at the end of the fill animation
//   m_percentageFormat     text with one placeholder {0} for the rounded percentage
//   m_progressRewardPopup  the owning pop-up
// Main thread only.
class ProgressRewardItem : public ZDCore::Utils::BaseBehaviour {
public:
    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;     // pause before the fill animation moves
    static constexpr float FILL_DURATION = 1.0f;  // seconds the fill takes from old to new

    static void Describe(engine::ComponentType<ProgressRewardItem>& type);

    // Takes the cosmetic manager's next unlock and its stored fill; a fill already at 100 or more
    // counts as an offer the player let pass: that item is skipped, its fill set to 0, and the
    // following item taken. Shows the item's picture and fill, and tells the pop-up the id on
    // offer. False when the manager has no item to offer (nothing is shown then).
    bool Config(int levelForOverride, PopUpProgressReward* progressRewardPopup);
    // The next unlock and its stored fill into m_cosmeticData and m_currentProgress.
    void GetUnlockData();
    // The percentage, rounded to the nearest whole number with halves to the even one (12.5 shows
    // 12, 13.5 shows 14), in the text; the bar at fill/100, the cover at 1 - fill/100.
    void UpdateDisplay(float newPercentage);

    // The fill animation: stores `newPercentage` (clamped to 0..100) as the item's fill, raises
    // ItemFillStartedEvent, waits LERP_WAIT, moves the display from the old fill to the new one
    // over FILL_DURATION (game time), plays "Unlocked" (100 reached) or "StillLocked", raises
    // ItemFillEndedEvent with the id, then tells the pop-up whether the item is earned
    // (ProgressFlowComplete). Nothing without an item on offer.
    void AnimateToProgress(float newPercentage);

    const std::shared_ptr<CosmeticData>& GetCosmeticData() const { return m_cosmeticData; }
    float CurrentProgress() const { return m_currentProgress; }
    int LevelForOverride() const { return m_levelForOverride; }

    // Round to nearest, halves to even: the percentage shown for a fill.
    static int RoundHalfToEven(float value);

private:
    engine::Routine FillRoutine(float from, float to);

    engine::Ref<engine::Image> m_displayImage;
    engine::Ref<engine::Image> m_fillImageDisplay;
    engine::Ref<engine::Image> m_fillImageBar;
    engine::Ref<engine::Text> m_progressDisplayText;
    engine::Ref<ZDCore::UI::UIAnimator> m_uiAnimator;
    std::string m_percentageFormat = "{0}%";
    engine::Ref<PopUpProgressReward> m_progressRewardPopup;
    std::shared_ptr<CosmeticData> m_cosmeticData;
    engine::RoutineId m_fillRoutine = 0;
    float m_currentProgress = 0;
    int m_levelForOverride = 0;
};

}  // namespace ZDGameplay
