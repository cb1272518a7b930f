#pragma once

#include "platform/math/Color.h"
#include "platform/render/RenderComponent.h"

namespace engine {

// A round mark lying flat on the ground under its object (a scorch, a soot patch, a soft blob of
// shadow): a horizontal disc at the object's world position, unlit, its edge fading out, blended
// over the floor. Configured fields: "size" (world units across, default 1), "color" (its alpha
// is the mark's opacity), "softness" (share of the radius over which the edge fades, 0..1,
// default 0.5).
class Decal final : public RenderComponent {
public:
    float Size() const { return m_size; }
    void SetSize(float size) { m_size = size; }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    void Collect(RenderFrameBuilder& builder) const override;

    static void Describe(ComponentType<Decal>& type);

private:
    float m_size = 1.0f;
    Color m_color{0, 0, 0, 0.6f};
    float m_softness = 0.5f;
};

}  // namespace engine
