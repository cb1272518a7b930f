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
        case ParticlePreset::FanStream:  // faint streaks along the fan's blowing direction
            s.ratePerSecond = 40, s.looping = true;
            s.lifetimeMin = 0.5f, s.lifetimeMax = 0.9f;
            s.speedMin = 4.0f, s.speedMax = 6.0f;
            s.direction = Direction::ForwardCone, s.coneDegrees = 12;
            s.sizeStart = 0.05f, s.sizeEnd = 0.05f;
            s.colorStart = {1.0f, 1.0f, 1.0f, 0.35f}, s.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
            s.drag = 0.5f;
            break;
    }
    return s;
}

}  // namespace engine
