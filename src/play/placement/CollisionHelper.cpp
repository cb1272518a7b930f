/*
 * Decides whether a placed object overlaps earlier ones, with cheap rejections first (dead
 * references, itself, distance) and the exact penetration test last.
 */
#include "play/placement/CollisionHelper.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(
    engine::SceneObject& target, const std::vector<engine::Ref<engine::SceneObject>>& objectsToCheck, float distance) {
    engine::Collider* targetCollider = target.GetComponent<engine::Collider>();
    // Without a collider nothing can be tested, so the answer is the cautious one: the place
    // counts as taken.
    if (!targetCollider) return true;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(target.GetWorld());
    const engine::Transform& tt = target.GetTransform();
    for (const auto& ref : objectsToCheck) {
        engine::SceneObject* o = ref.Get();
        if (!o || o == &target) continue;
        const engine::Transform& ot = o->GetTransform();
        // Compares squares to avoid a root: for a distance of 2, objects whose squared gap is 4 or
        // more are skipped.
        if ((ot.Position() - tt.Position()).SqrMagnitude() >= distance * distance) continue;
        engine::Collider* collider = o->GetComponent<engine::Collider>();
        if (!collider) continue;
        if (auto* mesh = dynamic_cast<engine::MeshCollider*>(collider); mesh && !mesh->Convex()) {
            engine::Log::Info("Overlapping will happen. " + o->Name() + " needs a convex mesh collider", o);
            continue;
        }
        // Without a physics world no pair is tested, and the result is false for a target that has
        // a collider.
        if (physics && physics->ComputePenetration(*targetCollider, tt.Position(), tt.Rotation(), *collider,
                                                   ot.Position(), ot.Rotation()))
            return true;
    }
    return false;
}
