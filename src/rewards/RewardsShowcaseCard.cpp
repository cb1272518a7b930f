/*
 * Draws one item's card from the values passed to Show and keeps none of them, so the caller can
 * repeat Show with fresh state as often as it likes. Locked and skipped items look the same apart
 * from the label.
 */
#include "rewards/RewardsShowcaseCard.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ProgressRewardItem.h"

namespace ZDGameplay {

void RewardsShowcaseCard::Describe(engine::ComponentType<RewardsShowcaseCard>& type) {
    type.Field("m_picture", &RewardsShowcaseCard::m_picture)
        .Field("m_frame", &RewardsShowcaseCard::m_frame)
        .Field("m_name", &RewardsShowcaseCard::m_name)
        .Field("m_state", &RewardsShowcaseCard::m_state)
        .Field("m_percent", &RewardsShowcaseCard::m_percent)
        .Field("m_bar", &RewardsShowcaseCard::m_bar)
        .Field("m_progress", &RewardsShowcaseCard::m_progress)
        .Field("m_equippedColour", &RewardsShowcaseCard::m_equippedColour)
        .Field("m_unlockedColour", &RewardsShowcaseCard::m_unlockedColour)
        .Field("m_lockedColour", &RewardsShowcaseCard::m_lockedColour);
}

const char* RewardsShowcaseCard::StateName(State state) {
    switch (state) {
        case State::Locked: return "locked";
        case State::Skipped: return "skipped";
        case State::Unlocked: return "unlocked";
        case State::Equipped: return "equipped";
    }
    // Reached by a value outside the enum, such as one made by a cast.
    return "";
}

void RewardsShowcaseCard::Show(const CosmeticData& cosmetic, State state, float fill) {
    // This one flag picks the picture's tint, the frame colour of an item that is not equipped,
    // and whether the progress part is visible.
    const bool owned = state == State::Unlocked || state == State::Equipped;
    if (engine::Image* picture = m_picture.Get()) {
        picture->SetSprite(cosmetic.displayImage);
        // A locked item shows as a shadow of itself.
        picture->SetColor(owned ? engine::Color{1, 1, 1, 1} : engine::Color{0.35f, 0.35f, 0.4f, 0.8f});
    }
    if (engine::Image* frame = m_frame.Get())
        frame->SetColor(state == State::Equipped ? m_equippedColour : owned ? m_unlockedColour : m_lockedColour);
    if (engine::Text* name = m_name.Get()) name->SetText(cosmetic.localKey);
    if (engine::Text* label = m_state.Get()) label->SetText(StateName(state));
    // Set on each call in both directions, so the bar comes back if a later call passes Locked or
    // Skipped.
    if (engine::SceneObject* progress = m_progress.Get()) progress->SetActive(!owned);
    if (engine::Text* percent = m_percent.Get())
        percent->SetText(std::to_string(ProgressRewardItem::RoundHalfToEven(fill)) + "%");
    // The bar takes the unrounded fill: 62.5 fills it to 0.625 while the text reads 62%.
    if (engine::Image* bar = m_bar.Get()) bar->SetFillAmount(fill / 100.0f);
}

}  // namespace ZDGameplay
