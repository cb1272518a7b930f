#pragma once

namespace engine {
class Transform;
}

// Operations on object placements (transforms).
struct PlacementExtensions {
    // Destroys the scene object of every child, from the last child to the first. The objects go
    // at the end of the frame, as every destruction does, so they still read as children until then.
    static void DestroyAllChildren(engine::Transform& placement);
};
