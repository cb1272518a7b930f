/*
 * Walks the direct children by index and asks each child's own world to destroy it; without
 * children nothing happens.
 */
#include "motion/PlacementExtensions.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

void PlacementExtensions::DestroyAllChildren(engine::Transform& placement) {
    for (int i = placement.ChildCount() - 1; i >= 0; --i) {
        engine::SceneObject& child = placement.GetChild(i)->GetSceneObject();
        child.GetWorld().Destroy(child);
    }
}
