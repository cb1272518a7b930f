#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class World;

// A short shake of the picture, on a camera's object: the drawn view jitters across the camera's
// right and up axes and settles within the shake's time. Only the drawing moves (the camera's
// shake offset): pointer rays and everything the game computes from the camera stay put, so a
// shake changes nothing a run does. The jitter is a fixed sum of sines, the same on every run.
//
// Configured: "maxAmplitude" (world units; larger shakes are held to it, default 0.4).
class CameraShake final : public Component {
public:
    CameraShake() { SetReceivesFrameCalls(true); }

    // Starts a shake of `amplitude` world units that dies away over `seconds` of game time. A
    // weaker shake asked for during a stronger one leaves the stronger one running.
    void Shake(float amplitude, float seconds);
    // Shakes the World's main camera, when it carries a CameraShake.
    static void ShakeMain(World& world, float amplitude, float seconds);
    bool IsShaking() const { return m_left > 0; }

    void OnUpdate() override;
    void OnDisable() override;

    static void Describe(ComponentType<CameraShake>& type);

private:
    float m_maxAmplitude = 0.4f;
    float m_amplitude = 0;
    float m_duration = 0;
    float m_left = 0;     // seconds of the shake still to run
    float m_elapsed = 0;  // seconds into the shake
};

}  // namespace engine
