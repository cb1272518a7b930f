/*
 * Keeps the operations that need the complete SceneObject and World types out of the header, whose
 * templates reach the random source through SharedRandom.
 */
#include "motion/ListExtensions.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

bool ListExtensions::AreAllItemsValid(const std::vector<engine::Ref<engine::SceneObject>>* list) {
    if (!list) return false;
    // An object awaiting destruction can still be reachable through its Ref, so a non-empty entry
    // alone is not enough.
    return std::all_of(list->begin(), list->end(),
                       [](const engine::Ref<engine::SceneObject>& o) { return o && !o->IsDestroyRequested(); });
}

void ListExtensions::DestroyAllAndClear(std::vector<engine::Ref<engine::SceneObject>>* list) {
    if (!list) return;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (engine::SceneObject* object = it->Get()) object->GetWorld().Destroy(*object);
    list->clear();
}

// Looked up on every call, so draws follow whichever World is current.
engine::Random& ListExtensions::SharedRandom() { return engine::World::Current().GetRandom(); }
