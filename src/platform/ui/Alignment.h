#pragma once

namespace engine {

// Where content sits inside a rectangle: text inside its label, children inside a layout group.
enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 at the left edge, 0.5 centred, 1 at the right edge.
constexpr float HorizontalFraction(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 at the bottom edge, 0.5 centred, 1 at the top edge.
constexpr float VerticalFraction(Alignment a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
