#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Shakes the main camera (see CameraShake) whenever its object becomes active: put it on an
// effect that is switched on when something goes off. Configured: "amplitude" (world units,
// default 0.2), "seconds" (default 0.3).
class CameraShakeTrigger final : public Component {
public:
    CameraShakeTrigger() { SetReceivesFrameCalls(false); }

    void OnEnable() override;

    static void Describe(ComponentType<CameraShakeTrigger>& type);

private:
    float m_amplitude = 0.2f;
    float m_seconds = 0.3f;
};

}  // namespace engine
