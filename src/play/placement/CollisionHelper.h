#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// Overlap tests for placing copies without overlaps.
class CollisionHelper {
public:
    // True when `target` penetrates any live object of the list nearer than `distance` (centre to
    // centre, strictly); a target without a collider counts as intersecting. Objects whose
    // collider is a non-convex mesh cannot be tested: each is logged and skipped.
    static bool DoesIntersectWithOtherSpawnedObjects(engine::SceneObject& target,
                                                     const std::vector<engine::Ref<engine::SceneObject>>& objectsToCheck,
                                                     float distance);
};
