#pragma once

#include "platform/math/Color.h"

namespace engine {

enum class ParticlePreset { Explosion, FuseSparks, SmokePuff, FanStream, Flash, ShockRing, Debris, Embers, GroundGlow };

// How a preset emits and moves its particles. Directions are in the effect object's space.
struct ParticlePresetSettings {
    // Sphere: any way; UpCone / ForwardCone: within coneDegrees of +y / +z; Ring: outwards in the
    // x-z plane, tilted up by up to coneDegrees.
    enum class Direction { Sphere, UpCone, ForwardCone, Ring };

    int burst = 0;               // particles emitted at once when playing starts
    float ratePerSecond = 0;     // continuous emission while playing
    bool looping = false;        // emits until stopped; else stops after the burst
    float lifetimeMin = 1, lifetimeMax = 1;  // seconds
    float speedMin = 1, speedMax = 1;        // world units per second
    Direction direction = Direction::Sphere;
    float coneDegrees = 30;      // half angle of the cone directions
    float sizeStart = 0.1f, sizeEnd = 0.1f;  // world units across, over a particle's life
    Color colorStart = Color::White();
    Color colorEnd = Color::Clear();
    float gravity = 0;           // downward acceleration (negative rises)
    float drag = 0;              // share of speed lost per second
    float softness = 0.25f;      // share of a sprite's radius over which its edge fades
    bool flat = false;           // a disc lying level (light cast on the floor), not facing the eye

    static ParticlePresetSettings For(ParticlePreset preset);
};

}  // namespace engine
