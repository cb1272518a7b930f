#include "platform/render/ParticlePreset.h"

namespace engine {

ParticlePresetSettings ParticlePresetSettings::For(ParticlePreset preset) {
    ParticlePresetSettings s;
    switch (preset) {
        case ParticlePreset::Explosion:  // a fast ball of fire that cools as it spreads
            s.burst = 48;
            s.lifetimeMin = 0.35f, s.lifetimeMax = 0.7f;
            s.speedMin = 3.0f, s.speedMax = 7.0f;
            s.sizeStart = 0.45f, s.sizeEnd = 0.05f;
            s.colorStart = {1.0f, 0.9f, 0.4f, 1.0f}, s.colorEnd = {0.6f, 0.1f, 0.0f, 0.0f};
            s.gravity = 2.0f, s.drag = 3.0f;
            break;
        case ParticlePreset::FuseSparks:  // short bright sparks thrown up from a burning point
            s.ratePerSecond = 60, s.looping = true;
            s.lifetimeMin = 0.15f, s.lifetimeMax = 0.35f;
            s.speedMin = 1.5f, s.speedMax = 3.5f;
            s.direction = Direction::UpCone, s.coneDegrees = 60;
            s.sizeStart = 0.08f, s.sizeEnd = 0.02f;
            s.colorStart = {1.0f, 1.0f, 0.7f, 1.0f}, s.colorEnd = {1.0f, 0.4f, 0.0f, 0.0f};
            s.gravity = 9.8f;
            break;
        case ParticlePreset::SmokePuff:  // a slow grey cloud that rises and fades
            s.burst = 14;
            s.lifetimeMin = 0.8f, s.lifetimeMax = 1.6f;
            s.speedMin = 0.3f, s.speedMax = 1.0f;
            s.sizeStart = 0.3f, s.sizeEnd = 1.1f;
            s.colorStart = {0.5f, 0.5f, 0.5f, 0.6f}, s.colorEnd = {0.35f, 0.35f, 0.35f, 0.0f};
            s.gravity = -0.8f, s.drag = 1.5f;
            break;
        case ParticlePreset::FanStream:  // puffs of air along the fan's blowing direction, widening as they go
            s.ratePerSecond = 45, s.looping = true;
            s.lifetimeMin = 0.6f, s.lifetimeMax = 0.9f;
            s.speedMin = 5.0f, s.speedMax = 7.0f;
            s.direction = Direction::ForwardCone, s.coneDegrees = 10;
            s.sizeStart = 0.12f, s.sizeEnd = 0.4f;
            s.colorStart = {1.0f, 1.0f, 1.0f, 0.6f}, s.colorEnd = {0.85f, 0.95f, 1.0f, 0.0f};
            s.drag = 0.6f, s.softness = 0.8f;
            break;
        case ParticlePreset::Flash:  // the blinding first instant of a blast
            s.burst = 1;
            s.lifetimeMin = 0.14f, s.lifetimeMax = 0.14f;
            s.speedMin = 0.0f, s.speedMax = 0.0f;
            s.sizeStart = 4.5f, s.sizeEnd = 6.5f;
            s.colorStart = {1.0f, 1.0f, 0.92f, 1.0f}, s.colorEnd = {1.0f, 0.85f, 0.5f, 0.0f};
            s.softness = 1.0f;  // bright in the middle, fading all the way out: no disc with a rim
            break;
        case ParticlePreset::GroundGlow:  // a blast's light on the floor round it, soft to its rim
            s.burst = 1;
            s.lifetimeMin = 0.32f, s.lifetimeMax = 0.32f;
            s.speedMin = 0.0f, s.speedMax = 0.0f;
            s.sizeStart = 6.0f, s.sizeEnd = 8.0f;
            s.colorStart = {1.0f, 0.92f, 0.7f, 0.6f}, s.colorEnd = {1.0f, 0.75f, 0.4f, 0.0f};
            s.softness = 1.0f;
            s.flat = true;
            break;
        case ParticlePreset::ShockRing:  // a ring of dust thrown outwards along the ground
            s.burst = 56;
            s.lifetimeMin = 0.35f, s.lifetimeMax = 0.45f;
            s.speedMin = 9.0f, s.speedMax = 10.0f;
            s.direction = Direction::Ring, s.coneDegrees = 6;
            s.sizeStart = 0.45f, s.sizeEnd = 0.9f;
            s.colorStart = {1.0f, 1.0f, 0.95f, 0.9f}, s.colorEnd = {0.95f, 0.9f, 0.85f, 0.0f};
            s.drag = 3.5f, s.softness = 0.6f;
            break;
        case ParticlePreset::Debris:  // dark chunks thrown up that fall back
            s.burst = 22;
            s.lifetimeMin = 0.7f, s.lifetimeMax = 1.1f;
            s.speedMin = 4.0f, s.speedMax = 8.0f;
            s.direction = Direction::UpCone, s.coneDegrees = 55;
            s.sizeStart = 0.16f, s.sizeEnd = 0.12f;
            s.colorStart = {0.35f, 0.2f, 0.15f, 1.0f}, s.colorEnd = {0.15f, 0.12f, 0.1f, 1.0f};
            s.gravity = 14.0f, s.softness = 0.1f;
            break;
        case ParticlePreset::Embers:  // glowing bits tossed up where burning powder flares out
            s.lifetimeMin = 0.2f, s.lifetimeMax = 0.4f;
            s.speedMin = 1.0f, s.speedMax = 2.8f;
            s.direction = Direction::UpCone, s.coneDegrees = 35;
            s.sizeStart = 0.1f, s.sizeEnd = 0.03f;
            s.colorStart = {1.0f, 0.95f, 0.6f, 1.0f}, s.colorEnd = {1.0f, 0.35f, 0.0f, 0.0f};
            s.gravity = 6.0f, s.softness = 0.5f;
            break;
    }
    return s;
}

}  // namespace engine
