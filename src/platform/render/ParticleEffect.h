#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticlePreset.h"
#include "platform/render/RenderComponent.h"

namespace engine {

// A small particle effect (explosion burst, fuse sparks, smoke puff, fan stream), simulated on
// the CPU in its own OnUpdate with the frame's game time, so it costs little headless and pauses
// with the time scale; the Renderer draws the live particles as camera-facing sprites.
// Particles live in world space: moving the object moves where new ones start, not the old ones.
//
// The draws are repeatable: each play seeds a local generator from "seed", the object's world
// position and the play count, and never touches the World's shared random source.
//
// Configured fields: "preset" (Explosion, FuseSparks, SmokePuff, FanStream, Flash, ShockRing,
// Debris, Embers, GroundGlow), "playOnEnable" (default true), "seed", "sizeScale", "speedScale", "tint"
// (multiplies the preset's colours). Operations: "Play", "Stop" (no new particles; live ones
// finish), "Clear" (removes them too). EmitAt adds particles at any point (one effect serving many
// places, such as the embers along a burning trail).
class ParticleEffect final : public RenderComponent {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;       // seconds
        float lifetime = 1;  // seconds
    };

    ParticleEffect() { SetReceivesFrameCalls(true); }

    ParticlePreset Preset() const { return m_preset; }
    // Takes effect from the next Play.
    void SetPreset(ParticlePreset preset) { m_preset = preset; }

    void Play();
    void Stop() { m_emitting = false; }
    // Emits `count` particles of the preset from `position` (world), playing or not.
    void EmitAt(const Vector3& position, int count);
    void Clear();
    bool IsEmitting() const { return m_emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_emitting || !m_particles.empty(); }
    const std::vector<Particle>& Particles() const { return m_particles; }

    // Advances the simulation by `seconds` (OnUpdate calls it with the frame's game time).
    void Simulate(float seconds);

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void Collect(RenderFrameBuilder& builder) const override;

    static void Describe(ComponentType<ParticleEffect>& type);

    static constexpr size_t MAX_PARTICLES = 512;

private:
    void Emit(int count) { EmitAt(GetTransform().Position(), count); }
    void Reseed();
    Vector3 DrawDirection();

    ParticlePreset m_preset = ParticlePreset::Explosion;
    bool m_playOnEnable = true;
    uint32_t m_seed = 1;
    float m_sizeScale = 1.0f;
    float m_speedScale = 1.0f;
    Color m_tint = Color::White();

    ParticlePresetSettings m_settings;
    Random m_random;
    std::vector<Particle> m_particles;
    bool m_emitting = false;
    float m_emitCarry = 0;  // fractional particles owed by the emission rate
    uint32_t m_playCount = 0;
};

}  // namespace engine
