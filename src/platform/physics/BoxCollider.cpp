/*
 * Keeps a box's edge lengths, reports changes to them through ShapeChanged and hands them over as
 * a ColliderShape in local, unscaled units.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    m_size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Box;
    s.center = m_center;
    s.size = m_size;
    return s;
}

void BoxCollider::Describe(ComponentType<BoxCollider>& t) {
    DescribeCollider(t);
    t.Field("m_size", &BoxCollider::m_size);
}

}  // namespace engine
