#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

class TutorialCompletionChecker;

// The first level's guide: a pointing hand that hides as soon as the player starts pouring, and
// checkpoints along the path to pour. Complete once every checkpoint has been touched; until then
// the spawner does not ask the detonator for its hint or for a loss.
//
// Configured: m_hand (the hand object, active at start). Checkpoints register themselves.
class Tutorial : public engine::Component {
public:
    Tutorial() { SetReceivesFrameCalls(false); }

    void GameplayEvents_GunpowderSpawnedEvent(int spawned);
    void RegisterChecker(TutorialCompletionChecker& completionChecker);
    void RemoveChecker(TutorialCompletionChecker& completionChecker);
    bool IsComplete() const { return m_checkers.empty(); }
    size_t RemainingCheckers() const { return m_checkers.size(); }

    void OnCreate() override;
    void OnDestroyed() override;

    static void Describe(engine::ComponentType<Tutorial>& t);

private:
    // The checkpoints not yet touched (a set: each appears once).
    std::vector<engine::Ref<TutorialCompletionChecker>> m_checkers;
    engine::Ref<engine::SceneObject> m_hand;
};
