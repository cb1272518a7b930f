/*
 * Simulates a capped list of particles and hands them to the frame builder with a size and colour
 * for their age. Play loads the preset, reseeds the generator and emits the burst. OnUpdate then
 * runs Simulate, which ages and moves the particles, removes the expired and emits what the rate
 * owes. Bursts, rate emission and outside calls all end in EmitAt, so the cap holds for each.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace engine {

namespace {

constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;

uint32_t Mix(uint32_t h, float value) {
    // Hashes the exact bits, so the smallest change of position alters the input, and 0 and -0
    // count as different.
    h ^= std::bit_cast<uint32_t>(value) + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
}

// A unit vector inside a cone of the given half angle around +y.
Vector3 InUpCone(Random& random, float halfAngleDegrees) {
    // A uniform height between the cosine and 1 spreads directions evenly over the cap, with no
    // crowding at the axis. For 60 degrees y runs from 0.5 to 1; y = 0.8 gives a radius of 0.6.
    float cosMax = std::cos(halfAngleDegrees * DEG_TO_RAD);
    float y = random.Range(cosMax, 1.0f);
    float around = random.Range(0.0f, 2.0f * 3.14159265358979323846f);
    float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(around), y, r * std::sin(around)};
}

}  // namespace

void ParticleEffect::Reseed() {
    Vector3 at = GetTransform().Position();
    m_random.Reseed(Mix(Mix(Mix(m_seed * 2654435761u + m_playCount, at.x), at.y), at.z));
}

void ParticleEffect::OnCreate() {
    // Loaded here as well as in Play, so that EmitAt works on an effect that has never been
    // played.
    m_settings = ParticlePresetSettings::For(m_preset);
    Reseed();
}

void ParticleEffect::Play() {
    m_settings = ParticlePresetSettings::For(m_preset);
    // Seeded before the count rises, so the first play uses count 0. Particles of an earlier play
    // stay alive and count towards the cap.
    Reseed();
    ++m_playCount;
    m_emitting = true;
    m_emitCarry = 0;
    Emit(m_settings.burst);
    // A burst-only preset is finished at once, so IsAlive turns false when its last particle dies.
    if (!m_settings.looping && m_settings.ratePerSecond <= 0) m_emitting = false;
}

void ParticleEffect::Clear() {
    m_emitting = false;
    m_particles.clear();
}

Vector3 ParticleEffect::DrawDirection() {
    using Direction = ParticlePresetSettings::Direction;
    const Transform& transform = GetTransform();
    switch (m_settings.direction) {
        case Direction::UpCone:
            return transform.TransformDirection(InUpCone(m_random, m_settings.coneDegrees));
        case Direction::ForwardCone: {
            Vector3 v = InUpCone(m_random, m_settings.coneDegrees);  // +y cone turned onto +z
            return transform.TransformDirection({v.x, v.z, v.y});
        }
        case Direction::Ring: {
            float around = m_random.Range(0.0f, 2.0f * 3.14159265358979323846f);
            // Tilts up from the object's horizontal plane: 0 is flat, 30 degrees gives y = 0.5.
            // The vector has unit length at any tilt.
            float tilt = m_random.Range(0.0f, m_settings.coneDegrees) * DEG_TO_RAD;
            return transform.TransformDirection(
                {std::cos(tilt) * std::cos(around), std::sin(tilt), std::cos(tilt) * std::sin(around)});
        }
        case Direction::Sphere:
            break;
    }
    // Not turned by the transform, unlike the other cases. A draw without length falls back to up.
    Vector3 d = m_random.InsideUnitSphere().Normalized();
    return d.SqrMagnitude() > 0 ? d : Vector3::Up();
}

void ParticleEffect::EmitAt(const Vector3& origin, int count) {
    // Particles over the cap are dropped, not postponed: with 500 alive, a count of 20 adds 12.
    for (int i = 0; i < count && m_particles.size() < MAX_PARTICLES; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = DrawDirection() * (m_random.Range(m_settings.speedMin, m_settings.speedMax) * m_speedScale);
        p.lifetime = m_random.Range(m_settings.lifetimeMin, m_settings.lifetimeMax);
        m_particles.push_back(p);
    }
}

void ParticleEffect::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The floor at 0 stops a long step from reversing
    // it.
    float keep = std::max(0.0f, 1.0f - m_settings.drag * seconds);
    Vector3 fall{0, -m_settings.gravity * seconds, 0};
    for (Particle& p : m_particles) {
        p.age += seconds;
        p.velocity = p.velocity * keep + fall;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before new ones are emitted, which frees room under the cap.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_emitting) return;
    // The fraction carries over, so low rates still emit: 20 per second at 0.03 s steps owes 0.6,
    // then 1.2, which emits one and keeps 0.2.
    m_emitCarry += m_settings.ratePerSecond * seconds;
    int due = static_cast<int>(m_emitCarry);
    m_emitCarry -= static_cast<float>(due);
    Emit(due);
}

void ParticleEffect::OnEnable() {
    RenderComponent::OnEnable();
    // Every enabling is a new play with its own count, and so its own seed.
    if (m_playOnEnable) Play();
}

void ParticleEffect::OnUpdate() { Simulate(GetWorld().GetTime().DeltaTime()); }

void ParticleEffect::Collect(RenderFrameBuilder& builder) const {
    int layer = GetSceneObject().Layer();
    // Tint and size scale are read here, so changing them also affects live particles; the speed
    // scale acts only at emission.
    Color start = m_settings.colorStart * m_tint;
    Color end = m_settings.colorEnd * m_tint;
    for (const Particle& p : m_particles) {
        // A lifetime of zero counts as fully aged, which avoids dividing by it.
        float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        // Sizes 0.2 to 1.0 at t = 0.25 give 0.4, or 0.8 with a scale of 2.
        float size = (m_settings.sizeStart + (m_settings.sizeEnd - m_settings.sizeStart) * t) * m_sizeScale;
        builder.AddParticle({p.position, size, Color::Lerp(start, end, t), layer, m_settings.softness, m_settings.flat});
    }
}

void ParticleEffect::Describe(ComponentType<ParticleEffect>& type) {
    type.Field("preset", &ParticleEffect::m_preset)
        .Field("playOnEnable", &ParticleEffect::m_playOnEnable)
        .Field("seed", &ParticleEffect::m_seed)
        .Field("sizeScale", &ParticleEffect::m_sizeScale)
        .Field("speedScale", &ParticleEffect::m_speedScale)
        .Field("tint", &ParticleEffect::m_tint)
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop)
        .Operation("Clear", &ParticleEffect::Clear);
}

}  // namespace engine
