/*
 * Spins a fan's blades and pushes gunpowder grains that enter its stream. The update and trigger
 * handlers work only while the fan's Destructed flag is false. StopFan does not touch that flag;
 * it starts the routine that winds the blades down.
 */
#include "play/hazards/FanBlow.h"

#include <algorithm>

#include "play/gunpowder/Gunpowder.h"
#include "play/hazards/Fan.h"
#include "platform/scene/World.h"

void FanBlow::OnCreate() {
    m_fan = GetComponentInParent<Fan>(true);
    m_collider = GetComponent<engine::BoxCollider>();
    // Without a box, the configured range stays in use.
    if (m_collider) m_maxRange = m_collider->Size().z;
}

void FanBlow::OnUpdate() {
    // A turn a frame, so frames of a paused game must not count.
    if (GetWorld().GetTime().Paused()) return;
    if (m_fan && !m_fan->Destructed && m_fanBlades)
        m_fanBlades->GetTransform().Rotate(engine::Vector3::Up(), SPIN_DEGREES_PER_FRAME, engine::Space::Self);
}

void FanBlow::OnTriggerEnter(engine::Collider& other) {
    if (!m_fan || m_fan->Destructed) return;
    auto* grain = other.GetSceneObject().GetComponent<Gunpowder>();
    if (!grain) return;
    float d = engine::Vector3::Distance(grain->GetTransform().Position(), GetTransform().Position());
    // With a range of 5, a grain 2 away gets 1 - 2/5 = 0.6; from 4.5 outwards the floor of 0.1
    // still moves it. At 0.6 and a Force of 50 the push is 0.6 x 8 x 50 = 240.
    float k = std::clamp(1.0f - d / m_maxRange, 0.1f, 1.0f);
    grain->BlowGunpowder(-m_fan->GetTransform().Forward() * k * BLOW_FACTOR * m_fan->Force);
}

// Calls are not merged: overlapping routines each turn the blades in the same frame.
void FanBlow::StopFan() { StartRoutine(SlowDownFan()); }

engine::Routine FanBlow::SlowDownFan() {
    float elapsed = 0;
    do {
        const engine::Time& time = GetWorld().GetTime();
        elapsed += time.DeltaTime();
        // Falls linearly: after 0.5 s the step is 10 x (1 - 0.25) = 7.5 degrees. The last pass can
        // overshoot 2 s, and the lower bound of 0 keeps the blades from turning backwards.
        float angle = std::max(0.0f, SPIN_DEGREES_PER_FRAME * (1.0f - elapsed / SLOW_DOWN_SECONDS));
        if (m_fanBlades && !time.Paused())
            m_fanBlades->GetTransform().Rotate(engine::Vector3::Up(), angle, engine::Space::Self);
        co_await engine::NextFrame{};
    } while (elapsed < SLOW_DOWN_SECONDS);
}

void FanBlow::Describe(engine::ComponentType<FanBlow>& t) {
    t.Field("m_fanBlades", &FanBlow::m_fanBlades).Field("m_maxRange", &FanBlow::m_maxRange);
}
