#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"
#include "rewards/ProgressRewardManager.h"

namespace engine {
class Text;
}

namespace ZDGameplay {

class RewardsShowcaseCard;

// The showcase's rewards page: a card per cosmetic of the catalogue, and the controls that drive
// the unlock store, the reward track and both reward pop-ups, the way a game's own flow would.
// The page's cosmetic manager (with an unlock order) and progress-reward manager (track on) are
// found through their singletons.
//
// Press handlers (the page's buttons):
//   OnAddProgressPressed       a completed level: the item on offer gains the level's reward
//   OnUnlockNextPressed        unlocks and equips the item on offer at once
//   OnProgressRewardPressed    a level-complete flow: the item on offer gains the level's reward
//                              in the progress-reward pop-up, which then settles the offer (its
//                              rewarded video "finishes" at once when pressed); with nothing to
//                              offer, the manager's TryDoUnlockFlow answers
//   OnCosmeticUnlockPressed    the cosmetic-unlock pop-up with the item on offer, awarded when it
//                              closes, over the prize chest's three key cells
//   OnEquipPreviousPressed, OnEquipNextPressed   step the equipped item through the unlocked ones
// Configured fields: m_cardTemplate (a RewardsShowcaseCard), m_cardParent, m_columns, m_cardSize
// (canvas units, with the gap), m_statusText, m_resultText, m_hatAnchor (where a copy of the
// equipped item's appearance is worn).
class RewardsShowcase : public engine::Component {
public:
    static void Describe(engine::ComponentType<RewardsShowcase>& type);

    void OnAddProgressPressed();
    void OnUnlockNextPressed();
    void OnProgressRewardPressed();
    void OnCosmeticUnlockPressed();
    void OnEquipPreviousPressed();
    void OnEquipNextPressed();

    // Levels completed on the page so far.
    int LevelsCompleted() const { return m_level; }
    const std::string& LastResult() const { return m_lastResult; }

    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void MakeCards();
    void Refresh();
    void WearEquipped();
    void ShowResult(const std::string& result);
    // Says in words how the flow for the item `clientID` (empty: none was on offer) ended.
    void HandleResult(ProgressRewardManager::Result result, const std::string& clientID);
    std::string NextOfferId() const;
    static std::string NameOf(const std::string& clientID);

    engine::TemplateRef m_cardTemplate;
    engine::Ref<engine::SceneObject> m_cardParent;
    int m_columns = 3;
    engine::Vector2 m_cardSize{330, 400};
    engine::Ref<engine::Text> m_statusText;
    engine::Ref<engine::Text> m_resultText;
    engine::Ref<engine::SceneObject> m_hatAnchor;

    std::vector<engine::Ref<RewardsShowcaseCard>> m_cards;
    int m_level = 0;
    std::string m_lastResult;
    engine::Ref<engine::SceneObject> m_hat;
    std::string m_hatPath;
};

}  // namespace ZDGameplay
