#pragma once

#include <cstdint>

namespace engine {

// Layer masks: bit n stands for scene object layer n (0..31); -1 is every layer, as authored
// content writes it.
using LayerMask = int32_t;

constexpr LayerMask ALL_LAYERS = -1;
constexpr int DEFAULT_LAYER = 0;
// Objects on this layer are never hit by the pointer's ray (they may still be hit by ray casts
// that ask for the layer).
constexpr int IGNORE_RAYCAST_LAYER = 2;

constexpr LayerMask LayerBit(int layer) { return static_cast<LayerMask>(1u << static_cast<unsigned>(layer)); }
constexpr bool MaskHasLayer(LayerMask mask, int layer) {
    return (static_cast<uint32_t>(mask) >> static_cast<unsigned>(layer)) & 1u;
}

// Whether queries report trigger colliders.
enum class TriggerQuery { Collide, Ignore };

}  // namespace engine
