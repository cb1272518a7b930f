#pragma once

// A trigger or contact event found during a step, waiting for delivery. Private to the back-end.

#include <cstdint>

#include "platform/physics/Collision.h"
#include "platform/scene/Ref.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

struct PhysicsEvent {
    enum class Kind { TriggerEnter, TriggerExit, ContactEnter };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a;
    Ref<Collider> b;
    uint32_t serialA = 0;   // registrations the event belongs to; stale once either changed
    uint32_t serialB = 0;
    Collision forA;         // contacts: what each side is told
    Collision forB;
};

}  // namespace engine::physics_detail
