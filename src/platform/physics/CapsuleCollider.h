#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// Axis of a capsule in its object's local space.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A capsule around Center(): `height` end to end (caps included) along `direction`, caps of
// `radius`. The object's scale along the axis multiplies the height; the larger of the other two
// scales multiplies the radius.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return m_direction; }
    void SetDirection(CapsuleDirection direction);
    ColliderShape Shape() const override;

    static void Describe(ComponentType<CapsuleCollider>& t);

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    CapsuleDirection m_direction = CapsuleDirection::Y;
};

}  // namespace engine
