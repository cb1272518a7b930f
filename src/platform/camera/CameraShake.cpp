/*
 * Drives a decaying jitter of the camera's draw offset. Shake stores a strength and length,
 * OnUpdate turns the time left into an offset each frame, and the last update or OnDisable sets
 * that offset back to zero so the view doesn't stay displaced.
 */
#include "platform/camera/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/scene/World.h"

namespace engine {

void CameraShake::Shake(float amplitude, float seconds) {
    if (amplitude <= 0 || seconds <= 0) return;
    amplitude = std::min(amplitude, m_maxAmplitude);
    // Current strength on a straight-line fade: 0.4 over 1 s with 0.5 s left gives 0.2, so a
    // request for 0.1 is dropped and one for 0.2 restarts the shake. The test on m_duration avoids
    // dividing by zero before the first shake.
    float now = m_duration > 0 ? m_amplitude * m_left / m_duration : 0.0f;
    if (amplitude < now) return;
    m_amplitude = amplitude;
    m_duration = m_left = seconds;
    m_elapsed = 0;
}

void CameraShake::ShakeMain(World& world, float amplitude, float seconds) {
    Camera* camera = Camera::Main(world);
    if (CameraShake* shake = camera ? camera->GetComponent<CameraShake>() : nullptr) shake->Shake(amplitude, seconds);
}

void CameraShake::OnUpdate() {
    if (m_left <= 0) return;
    Camera* camera = GetComponent<Camera>();
    float dt = GetWorld().GetTime().DeltaTime();
    m_left -= dt;
    m_elapsed += dt;
    if (m_left <= 0 || !camera) {
        m_left = 0;
        if (camera) camera->SetShakeOffset({});
        return;
    }
    // Strong at once, then quickly less: the square of the share of the time left.
    float fade = m_left / m_duration;
    float strength = m_amplitude * fade * fade;
    float t = m_elapsed;
    // The weights 0.6 and 0.4 add up to 1, which keeps each axis within plus or minus `strength`.
    float x = std::sin(t * 71.0f) * 0.6f + std::sin(t * 113.0f + 1.3f) * 0.4f;
    float y = std::sin(t * 89.0f + 0.7f) * 0.6f + std::sin(t * 131.0f + 2.1f) * 0.4f;
    const Transform& transform = GetTransform();
    camera->SetShakeOffset((transform.Right() * x + transform.Up() * y) * strength);
}

void CameraShake::OnDisable() {
    m_left = 0;
    if (Camera* camera = GetComponent<Camera>()) camera->SetShakeOffset({});
}

void CameraShake::Describe(ComponentType<CameraShake>& type) { type.Field("maxAmplitude", &CameraShake::m_maxAmplitude); }

}  // namespace engine
