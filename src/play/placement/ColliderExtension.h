#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/SphereCollider.h"

// Random points for placing copies of templates in volumes, drawn from the shared random source.
class ColliderExtension {
public:
    // The collider's object position (its centre offset is not used) plus a random point inside
    // the unit sphere times radius x the object's local scale on x.
    static engine::Vector3 RandomPointInSphere(const engine::SphereCollider& col);
    // A random point of the box, drawn x, then y, then z.
    static engine::Vector3 RandomPointInBounds(const engine::Bounds& bounds);
};
