#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace engine {

// What a track animates on its object.
//   Position, Scale   local position / scale, three values
//   Rotation          local rotation as Euler degrees (z, then x, then y), three values; the
//                     angles themselves are interpolated, so 0 -> 360 is a whole turn
//   Color             colour of the object's Image (or, without one, its Text), four values
//   FillAmount        fill amount of the object's Image, one value
//   Active            the object's own active flag, one value (0 or 1); steps, never blends
enum class AnimatedProperty { Position, Scale, Rotation, Color, FillAmount, Active };

// Up to four channels; a property uses the first ValueSize(property) of them.
using AnimatedValue = std::array<float, 4>;

int ValueSize(AnimatedProperty property);
const char* PropertyName(AnimatedProperty property);  // the name templates use ("position")

struct AnimationKey {
    float time = 0;  // seconds from the clip's start
    AnimatedValue value{};
};

// One property of one object of the animated tree, keyed over time: linear between keys, held
// before the first and after the last key; the active flag takes the value of the last key at
// or before the time.
struct AnimationTrack {
    std::string path;  // child path from the animated object ("Panel/Icon"); empty: the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // in time order; at least one

    AnimatedValue Evaluate(float time) const;
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

// Template form, compact for hand-written clips:
//   {"path": "Panel/Icon", "property": "position", "keys": [[0, [0, 0, 0]], [0.25, [0, 120, 0]]]}
//   {"property": "fillAmount", "keys": [[0, 0], [1, 1]]}
//   {"path": "Glow", "property": "active", "keys": [[0, false], [0.5, true]]}
//   {"property": "color", "keys": [[0, "#FFFFFF00"], [0.3, [1, 1, 1]]]}
// Properties: "position", "scale", "rotation", "color", "fillAmount", "active". Keys are
// [time, value] pairs in time order, times 0 or more.
template <>
struct FieldCodec<AnimationTrack> {
    static FieldAssign<AnimationTrack> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
