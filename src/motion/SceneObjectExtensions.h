#pragma once

#include "platform/scene/SceneObject.h"

// Component lookups on a scene object beyond the engine's own.
struct SceneObjectExtensions {
    // The object's own T, or else the first T on its active ancestors, nearest first; nullptr
    // without an object or when none carries a T.
    template <class T>
    static T* GetComponentInSelfOrFirstParent(const engine::SceneObject* object) {
        if (!object) return nullptr;
        if (T* own = object->GetComponent<T>()) return own;
        return object->GetComponentInParent<T>();
    }
};
