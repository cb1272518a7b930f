/*
 * Draws random positions inside a sphere collider or a box for placing objects.
 */
#include "play/placement/ColliderExtension.h"

#include "platform/scene/World.h"

engine::Vector3 ColliderExtension::RandomPointInSphere(const engine::SphereCollider& col) {
    const engine::Transform& t = col.GetTransform();
    // Radius 2 at an x scale of 3 reaches 6 units; the y and z scales are ignored.
    return t.Position() + col.GetWorld().GetRandom().InsideUnitSphere() * (col.Radius() * t.LocalScale().x);
}

engine::Vector3 ColliderExtension::RandomPointInBounds(const engine::Bounds& bounds) {
    engine::Random& random = engine::World::Current().GetRandom();
    engine::Vector3 min = bounds.Min();
    engine::Vector3 max = bounds.Max();
    // Separate statements keep the order of the draws fixed, so a seeded sequence repeats.
    float x = random.Range(min.x, max.x);
    float y = random.Range(min.y, max.y);
    float z = random.Range(min.z, max.z);
    return {x, y, z};
}
