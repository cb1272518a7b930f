/*
 * Keeps a capsule's radius, height and direction and hands them over as a ColliderShape. Each
 * setter stores its value before calling ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    m_direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = m_center;
    s.radius = m_radius;
    s.height = m_height;
    // Relies on the CapsuleDirection values matching the axis numbers of ColliderShape;
    // renumbering the enum would turn capsules onto another axis.
    s.axis = static_cast<int>(m_direction);
    return s;
}

void CapsuleCollider::Describe(ComponentType<CapsuleCollider>& t) {
    DescribeCollider(t);
    t.Field("m_radius", &CapsuleCollider::m_radius)
        .Field("m_height", &CapsuleCollider::m_height)
        .Field("m_direction", &CapsuleCollider::m_direction);
}

}  // namespace engine
