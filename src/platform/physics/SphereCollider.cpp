/*
 * Supplies a sphere's centre and unscaled radius to the physics as a ColliderShape, and announces
 * a new radius through ShapeChanged so that it is picked up.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Sphere;
    s.center = m_center;
    s.radius = m_radius;
    return s;
}

void SphereCollider::Describe(ComponentType<SphereCollider>& t) {
    DescribeCollider(t);
    t.Field("m_radius", &SphereCollider::m_radius);
}

}  // namespace engine
