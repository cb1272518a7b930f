#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

// What Component::OnContactEnter is told: the first touch between one of this object's solid
// colliders and another one, found after a physics step. Each side gets its own copy, seen from
// its side.
struct Collision {
    Ref<Collider> collider;        // the other object's collider
    Ref<Rigidbody> rigidbody;      // the body of that collider; empty for scenery
    Ref<Collider> thisCollider;    // the collider of this object that was touched
    Vector3 point;                 // world point of the deepest contact
    Vector3 normal;                // unit, pointing from the other collider towards this one
    Vector3 relativeVelocity;      // the other's velocity minus this one's at the point, before the step
    Vector3 impulse;               // impulse the contact gave this side during the step
};

}  // namespace engine
