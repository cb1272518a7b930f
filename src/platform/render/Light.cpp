/*
 * Copies the light's settings and its object's forward direction into a LightState, offers that to
 * the frame builder, and binds the configured field names to the members.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void Light::Collect(RenderFrameBuilder& builder) const {
    LightState light;
    light.present = true;
    light.direction = GetTransform().Forward();
    light.color = m_color;
    light.intensity = m_intensity;
    light.shadows = m_shadows;
    // Limits apply to the offered copy only: a configured strength of 1.5 stays stored and goes
    // out as 1.
    light.shadowStrength = std::clamp(m_shadowStrength, 0.0f, 1.0f);
    light.shadowDistance = std::max(m_shadowDistance, 0.0f);
    builder.OfferLight(light);
}

void Light::Describe(ComponentType<Light>& type) {
    type.Field("color", &Light::m_color)
        .Field("intensity", &Light::m_intensity)
        .Field("shadows", &Light::m_shadows)
        .Field("shadowStrength", &Light::m_shadowStrength)
        .Field("shadowDistance", &Light::m_shadowDistance);
}

}  // namespace engine
