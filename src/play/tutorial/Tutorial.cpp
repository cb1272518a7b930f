/*
 * Hides the pointing hand at the first gunpowder event and keeps the list of checkpoints still to
 * be touched. The event handler drops its own subscription when it runs. Checkpoints add and
 * remove themselves, and IsComplete reports done when the list is empty.
 */
#include "play/tutorial/Tutorial.h"

#include <algorithm>

#include "play/GameplayEvents.h"
#include "play/tutorial/TutorialCompletionChecker.h"

void Tutorial::OnCreate() {
    GameplayEvents::GunpowderSpawnedEvent.Subscribe(this, &Tutorial::GameplayEvents_GunpowderSpawnedEvent);
}

void Tutorial::OnDestroyed() {
    // Still needed when no gunpowder was spawned, because the shared event would otherwise keep a
    // subscription for a destroyed object.
    GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(this, &Tutorial::GameplayEvents_GunpowderSpawnedEvent);
}

void Tutorial::GameplayEvents_GunpowderSpawnedEvent(int /*spawned*/) {
    if (m_hand) m_hand->SetActive(false);
    // Once: the hand never comes back for later strokes.
    GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(this, &Tutorial::GameplayEvents_GunpowderSpawnedEvent);
}

void Tutorial::RegisterChecker(TutorialCompletionChecker& completionChecker) {
    engine::Ref<TutorialCompletionChecker> ref(&completionChecker);
    if (std::find(m_checkers.begin(), m_checkers.end(), ref) == m_checkers.end()) m_checkers.push_back(ref);
}

void Tutorial::RemoveChecker(TutorialCompletionChecker& completionChecker) {
    // Removing a checkpoint that is not listed changes nothing.
    std::erase_if(m_checkers, [&](const engine::Ref<TutorialCompletionChecker>& r) { return r.Get() == &completionChecker; });
}

void Tutorial::Describe(engine::ComponentType<Tutorial>& t) { t.Field("m_hand", &Tutorial::m_hand); }
