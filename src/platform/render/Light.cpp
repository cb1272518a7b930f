#include "platform/render/Light.h"

#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void Light::Collect(RenderFrameBuilder& builder) const {
    LightState light;
    light.present = true;
    light.direction = GetTransform().Forward();
    light.color = m_color;
    light.intensity = m_intensity;
    builder.OfferLight(light);
}

void Light::Describe(ComponentType<Light>& type) {
    type.Field("color", &Light::m_color).Field("intensity", &Light::m_intensity);
}

}  // namespace engine
