#pragma once

#include "platform/math/Color.h"
#include "platform/render/RenderComponent.h"

namespace engine {

// The scene's directional light: it shines along its object's forward axis (+z of its
// transform) with the given colour and intensity. A scene has one; with several enabled, the
// Renderer uses one of them. Configured fields: "color", "intensity", "shadows" (cast shadows of
// the meshes that cast them, default false), "shadowStrength" (share of this light a shadow takes
// away, 0..1, default 0.6), "shadowDistance" (how far from the eye shadows reach, world units,
// default 40).
class Light final : public RenderComponent {
public:
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    bool Shadows() const { return m_shadows; }
    void SetShadows(bool shadows) { m_shadows = shadows; }

    void Collect(RenderFrameBuilder& builder) const override;

    static void Describe(ComponentType<Light>& type);

private:
    Color m_color = Color::White();
    float m_intensity = 1.0f;  // multiplies the colour; 0 leaves only ambient light
    bool m_shadows = false;
    float m_shadowStrength = 0.6f;
    float m_shadowDistance = 40.0f;
};

}  // namespace engine
