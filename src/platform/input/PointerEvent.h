#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace engine {

class SceneObject;

// What a pointer handler (Component::OnPointerDown/Up/Click/Enter/Exit) is told. Filled by the
// system that routes the pointer: the UI event system for canvas elements, the scene pointer
// system for objects with colliders.
struct PointerEvent {
    Vector2 position;                // screen pixels, origin bottom left
    Ref<SceneObject> pressTarget;    // object that received the press; empty when none is pressed
    Ref<SceneObject> currentTarget;  // object under the pointer now (empty over nothing)
    bool overPressTarget = false;    // the pointer is over the press target now
    int button = 0;                  // 0: the primary pointer (finger, left button)
    Vector2 pressPosition;           // screen pixels where the current or last press began
    Vector3 worldPosition;           // scene objects: where the pointer's ray meets currentTarget
    Vector3 worldNormal;             // scene objects: the surface normal there (zero over nothing)
};

}  // namespace engine
