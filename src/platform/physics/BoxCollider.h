#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box centred on Center() with edge lengths `size` in the object's local space; the object's
// scale multiplies each edge.
class BoxCollider final : public Collider {
public:
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size);
    ColliderShape Shape() const override;

    static void Describe(ComponentType<BoxCollider>& t);

private:
    Vector3 m_size{1, 1, 1};
};

}  // namespace engine
