#pragma once

#include "platform/render/RenderSettings.h"
#include "platform/scene/Component.h"

namespace engine {

// Scene content's way to set the World's ambient light and fog: when enabled, it copies its
// settings into the Renderer (the last one enabled wins; disabling leaves the settings as they
// are). Configured field "settings": {"ambientColor", "fog", "fogMode" ("Linear" or
// "Exponential"), "fogColor", "fogFromSky", "fogStart", "fogEnd", "fogDensity"}.
class RenderEnvironment final : public Component {
public:
    RenderEnvironment() { SetReceivesFrameCalls(false); }

    const RenderSettings& Settings() const { return m_settings; }
    // Changes the settings and, while enabled, the World's.
    void SetSettings(const RenderSettings& settings);

    void OnEnable() override;

    static void Describe(ComponentType<RenderEnvironment>& type);

private:
    void Apply() const;

    RenderSettings m_settings;
};

}  // namespace engine
