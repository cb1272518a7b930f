/*
 * Drives a rewards page by polling. The first frame builds one card per catalogue entry, and each
 * late update then reads the managers again and redraws the cards, the status text and the worn
 * hat. Button handlers therefore change only the managers, the level count and the result line,
 * and never touch a card. The item on offer is looked up afresh for each press, so handlers keep
 * its id before they change anything. Pop-up flows report back later through callbacks that hold
 * the page by a Ref.
 */
#include "rewards/RewardsShowcase.h"

#include <algorithm>

#include "core/UI/PopUpBase.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/Text.h"
#include "rewards/CosmeticManager.h"
#include "rewards/PopUpCosmeticUnlock.h"
#include "rewards/PopUpProgressReward.h"
#include "rewards/PrizeBoxKeyCell.h"
#include "rewards/ProgressRewardItem.h"
#include "rewards/RewardsShowcaseCard.h"

namespace ZDGameplay {

// The strings are the names by which configured fields and button operations are found from
// outside the code, so changing one means changing whatever refers to it.
void RewardsShowcase::Describe(engine::ComponentType<RewardsShowcase>& type) {
    type.Field("m_cardTemplate", &RewardsShowcase::m_cardTemplate)
        .Field("m_cardParent", &RewardsShowcase::m_cardParent)
        .Field("m_columns", &RewardsShowcase::m_columns)
        .Field("m_cardSize", &RewardsShowcase::m_cardSize)
        .Field("m_statusText", &RewardsShowcase::m_statusText)
        .Field("m_resultText", &RewardsShowcase::m_resultText)
        .Field("m_hatAnchor", &RewardsShowcase::m_hatAnchor)
        .Operation("OnAddProgressPressed", &RewardsShowcase::OnAddProgressPressed)
        .Operation("OnUnlockNextPressed", &RewardsShowcase::OnUnlockNextPressed)
        .Operation("OnProgressRewardPressed", &RewardsShowcase::OnProgressRewardPressed)
        .Operation("OnCosmeticUnlockPressed", &RewardsShowcase::OnCosmeticUnlockPressed)
        .Operation("OnEquipPreviousPressed", &RewardsShowcase::OnEquipPreviousPressed)
        .Operation("OnEquipNextPressed", &RewardsShowcase::OnEquipNextPressed);
}

// The cards are built only here, so an entry added to the catalogue later gets no card.
void RewardsShowcase::OnFirstFrame() { MakeCards(); }

void RewardsShowcase::MakeCards() {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    engine::SceneObject* parent = m_cardParent.Get();
    // Returning here leaves m_cards empty. Refresh then has no cards to fill but still writes the
    // status text.
    if (!cosmetics || !parent || !m_cardTemplate) {
        engine::Log::Error("rewards showcase: m_cardTemplate and m_cardParent must be set", &GetSceneObject());
        return;
    }
    // The column count is a divisor below, so a configured zero or negative value becomes 1.
    const int columns = std::max(1, m_columns);
    const CosmeticManager::CosmeticList& catalogue = cosmetics->Catalogue();
    // Division rounded up, so that a part-filled last row counts: 7 items in 3 columns give (7 +
    // 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(catalogue.size()) + columns - 1) / columns;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        engine::SceneObject& card = GetWorld().Instantiate(m_cardTemplate, &parent->GetTransform());
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Centres the grid on the parent's anchor, with the first row at the largest y. With 3
        // columns of width 330, x is -330, 0 and 330; with 2 rows of height 400, y is 200 and then
        // -200.
        if (auto* rect = card.GetComponent<engine::RectNode>())
            rect->SetAnchoredPosition({(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * m_cardSize.x,
                                       (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * m_cardSize.y});
        card.SetName("Card" + std::to_string(i + 1));
        // Stored even when the instance has no card component, because Refresh pairs m_cards[i]
        // with catalogue[i] and a left-out entry would shift all later ones.
        m_cards.emplace_back(card.GetComponent<RewardsShowcaseCard>());
    }
}

// Once per frame, after the buttons and pop-ups of the frame have done their work.
void RewardsShowcase::OnLateUpdate() {
    Refresh();
    WearEquipped();
}

void RewardsShowcase::WearEquipped() {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    engine::SceneObject* anchor = m_hatAnchor.Get();
    // The unlock store throws when queried before ConfigureSystem, so the page waits, frame by
    // frame, until it is configured.
    if (!cosmetics || !anchor || !cosmetics->GetUnlockManager().IsConfigured()) return;
    const engine::TemplateRef appearance = cosmetics->GetEquipped();
    // The usual frame ends here: same appearance, and either its copy still exists or there is
    // none to wear. If the copy has gone while an appearance is set, the code goes on and makes a
    // new one.
    if (appearance.Path() == m_hatPath && (m_hat || !appearance)) return;
    if (engine::SceneObject* old = m_hat.Get()) GetWorld().Destroy(*old);
    m_hat.Reset();
    // Remembered even when empty, so that an item without an appearance removes the old hat once
    // and then passes the check above.
    m_hatPath = appearance.Path();
    if (appearance) m_hat = &GetWorld().Instantiate(appearance, &anchor->GetTransform());
}

void RewardsShowcase::Refresh() {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    ProgressRewardManager* track = ProgressRewardManager::Instance();
    if (!cosmetics || !track || !cosmetics->GetUnlockManager().IsConfigured()) return;
    const CosmeticManager::CosmeticList& catalogue = cosmetics->Catalogue();
    const std::string equipped = cosmetics->GetClientIDOfCurrentCosmetic();
    // Both bounds are needed: there may be fewer cards than entries when MakeCards gave up.
    for (size_t i = 0; i < m_cards.size() && i < catalogue.size(); ++i) {
        RewardsShowcaseCard* card = m_cards[i].Get();
        if (!card || !catalogue[i]) continue;
        const std::string& id = catalogue[i]->clientID;
        using State = RewardsShowcaseCard::State;
        // The order of the tests decides overlaps. The equipped id is normally unlocked as well,
        // and unlocking leaves an id in the skipped list, so an item skipped first and unlocked
        // later must show as Unlocked.
        const State state = id == equipped                       ? State::Equipped
                            : cosmetics->HasUnlockedCosmetic(id) ? State::Unlocked
                            : cosmetics->HasSkippedCosmetic(id)  ? State::Skipped
                                                                 : State::Locked;
        card->Show(*catalogue[i], state, track->GetRewardProgressFromClientID(id));
    }
    if (engine::Text* status = m_statusText.Get()) {
        const std::string next = NextOfferId();
        CosmeticManager::Cosmetic equippedItem = cosmetics->GetEquippedCosmetic();
        std::string text = "Equipped: " + (equippedItem ? equippedItem->localKey : std::string("nothing")) + "   Levels: " +
                           std::to_string(m_level) + "\nOn offer: ";
        if (next.empty()) text += "nothing, every item is unlocked";
        else
            text += cosmetics->GetCosmeticFromClientID(next)->localKey + " at " +
                    std::to_string(ProgressRewardItem::RoundHalfToEven(track->GetRewardProgressFromClientID(next))) + "%";
        status->SetText(text);
    }
}

std::string RewardsShowcase::NextOfferId() const {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    // Passing false keeps partly filled items on offer; otherwise an item would drop out after its
    // first gain. An empty id means that nothing is on offer, and callers test for that.
    CosmeticManager::Cosmetic next = cosmetics ? cosmetics->GetNextUnlock(false) : nullptr;
    return next ? next->clientID : "";
}

std::string RewardsShowcase::NameOf(const std::string& clientID) {
    CosmeticManager::Cosmetic cosmetic = CosmeticManager::Instance()->GetCosmeticFromClientID(clientID);
    // An id the catalogue doesn't know is shown as it stands.
    return cosmetic ? cosmetic->localKey : clientID;
}

void RewardsShowcase::ShowResult(const std::string& result) {
    // Kept even without a text field, so LastResult works on a page that has no result line.
    m_lastResult = result;
    if (engine::Text* text = m_resultText.Get()) text->SetText(result);
}

void RewardsShowcase::HandleResult(ProgressRewardManager::Result result, const std::string& clientID) {
    using Result = ProgressRewardManager::Result;
    const std::string item = clientID.empty() ? std::string("Nothing") : NameOf(clientID);
    switch (result) {
        case Result::AdRewardShown: return ShowResult(item + " unlocked: the video was watched");
        case Result::RewardRejected: return ShowResult(item + " turned down: it comes round again later");
        case Result::RewardInProgress: {
            // Read from the track when the flow ends, so the message shows the fill as the flow
            // left it.
            const float fill = ProgressRewardManager::Instance()->GetRewardProgressFromClientID(clientID);
            return ShowResult(item + " at " + std::to_string(ProgressRewardItem::RoundHalfToEven(fill)) + "%: not earned yet");
        }
        case Result::PopupNotShown: return ShowResult("No pop-up: nothing is on offer");
    }
}

void RewardsShowcase::OnAddProgressPressed() {
    const std::string next = NextOfferId();
    if (next.empty()) return ShowResult("Nothing left to fill");
    ProgressRewardManager* track = ProgressRewardManager::Instance();
    // The gain is looked up with the level count before it goes up, so the first press asks for
    // level 0 and reports "Level 1". A fill of 50 with a gain of 25 gives 75; a sum above
    // TARGET_PERCENT is cut to it. Reaching the target unlocks nothing in this handler.
    const float fill = std::min(ProgressRewardManager::TARGET_PERCENT,
                                track->GetRewardProgressFromClientID(next) +
                                    static_cast<float>(track->GetRewardIncreaseForLevel(m_level)));
    track->SetNewProgressForClientID(next, fill);
    ++m_level;
    ShowResult("Level " + std::to_string(m_level) + " complete: " + NameOf(next) + " at " +
               std::to_string(ProgressRewardItem::RoundHalfToEven(fill)) + "%");
}

void RewardsShowcase::OnUnlockNextPressed() {
    const std::string next = NextOfferId();
    if (next.empty()) return ShowResult("Nothing left to unlock");
    CosmeticManager::Instance()->UnlockItemWithClientID(next, true);
    // Uses the id taken before the unlock, since asking again now would name the following item.
    ShowResult("Unlocked the " + NameOf(next));
}

void RewardsShowcase::OnProgressRewardPressed() {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    ProgressRewardManager* track = ProgressRewardManager::Instance();
    engine::Ref<RewardsShowcase> self(this);
    // The offered id is captured now because settling the offer can move the next one up before
    // the result arrives. The Ref turns the callback into a no-op if the page has been destroyed
    // by then.
    auto callback = [self, offered = NextOfferId()](ProgressRewardManager::Result result) {
        if (RewardsShowcase* page = self.Get()) page->HandleResult(result, offered);
    };
    // The level counts as completed whichever way the flow goes, even if no pop-up can be opened.
    const int level = m_level++;
    // With the track off, everything unlocked or this pop-up already open, no second pop-up is
    // made here; the manager runs the flow and gets the same callback.
    if (!track->IsEnabled() || cosmetics->HasUnlockedAllItemsInCosmeticOrder() || PopUpProgressReward::IsShowing())
        return track->TryDoUnlockFlow(level, callback);

    auto* popup = ZDCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::TEMPLATE);
    if (!popup) return ShowResult("No pop-up canvas");
    popup->Config(level, callback);
    ProgressRewardItem* item = popup->GetProgressRewardItem();
    // Without a progress item or a cosmetic in it, there is no bar to fill and no video to offer.
    if (!item || !item->GetCosmeticData()) return;
    // Stands in for the advertising service: the video "finishes" as soon as it is asked for.
    if (engine::SceneObject* video = popup->GetRewardedVideoButton())
        if (auto* button = video->GetComponent<engine::Button>()) {
            // The listener holds the pop-up by a Ref, so a press after it has gone does nothing.
            engine::Ref<PopUpProgressReward> shown(popup);
            button->AddListener([shown] {
                if (PopUpProgressReward* p = shown.Get()) p->OnRewardVideoComplete();
            });
        }
    // The gain is added to the fill the pop-up now shows: 50 with a gain of 25 animates to 75.
    item->AnimateToProgress(item->CurrentProgress() + static_cast<float>(track->GetRewardIncreaseForLevel(level)));
}

void RewardsShowcase::OnCosmeticUnlockPressed() {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    CosmeticManager::Cosmetic prize = cosmetics->GetNextUnlock(false);
    const bool award = prize != nullptr;
    // With nothing on offer the equipped item is shown instead, and award stays false so that it
    // isn't given out again.
    if (!prize) prize = cosmetics->GetEquippedCosmetic();
    if (!prize) return ShowResult("No cosmetic to show");
    auto* popup = ZDCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE);
    if (!popup) return ShowResult("No pop-up canvas");
    popup->Config(prize, {}, false, award);
    // The chest's keys: two collected before, the third awarded now.
    std::vector<PrizeBoxKeyCell*> keys = popup->GetSceneObject().GetComponentsInChildren<PrizeBoxKeyCell>();
    engine::Ref<RewardsShowcase> self(this);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Only the last cell plays the reward animation: with three cells, 0 and 1 are shown as
        // unlocked and 2 is rewarded. A single cell is rewarded straight away, and with none the
        // loop does nothing.
        if (i + 1 < keys.size()) keys[i]->PlayUnlockedAnim();
        else
            keys[i]->PlayRewardedAnim([self] {
                if (RewardsShowcase* page = self.Get()) page->ShowResult("The third key opens the chest");
            });
    }
    ShowResult(award ? "Won: " + prize->localKey : "Shown: " + prize->localKey);
}

// The new hat and card frames appear with the next late update, which compares the equipped item
// with what is worn.
void RewardsShowcase::OnEquipPreviousPressed() { CosmeticManager::Instance()->CycleBackwardThroughCosmetics(); }

void RewardsShowcase::OnEquipNextPressed() { CosmeticManager::Instance()->CycleForwardsThroughCosmetics(); }

}  // namespace ZDGameplay
