#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere around Center(). Its world radius is `radius` times the object's (lossy) scale on x.
class SphereCollider final : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

    static void Describe(ComponentType<SphereCollider>& t);

private:
    float m_radius = 0.5f;
};

}  // namespace engine
