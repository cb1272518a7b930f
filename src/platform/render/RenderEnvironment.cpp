/*
 * Overwrites the Renderer's settings as a whole with this component's, on enable and on a change
 * made while enabled.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace engine {

void RenderEnvironment::SetSettings(const RenderSettings& settings) {
    m_settings = settings;
    // While inactive the new settings are only stored; OnEnable applies them later.
    if (IsActiveAndEnabled()) Apply();
}

void RenderEnvironment::OnEnable() { Apply(); }

void RenderEnvironment::Apply() const {
    if (Renderer* renderer = GetWorld().GetSystem<Renderer>()) renderer->Settings() = m_settings;
}

void RenderEnvironment::Describe(ComponentType<RenderEnvironment>& type) {
    type.Field("settings", &RenderEnvironment::m_settings);
}

}  // namespace engine
