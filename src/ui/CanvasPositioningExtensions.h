#pragma once

#include "platform/math/Vector3.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

// Conversions of world, viewport (0..1 across the view) and screen (pixels) positions into
// positions on a canvas: canvas units relative to the canvas centre, z = 0. Stateless; main
// thread only. The forms that need a camera use the main camera when none is given and throw
// std::logic_error when there is none.
class CanvasPositioningExtensions {
public:
    static engine::Vector3 WorldToCanvasPosition(const engine::Canvas& canvas, const engine::Vector3& worldPosition,
                                                 const engine::Camera* camera = nullptr);
    // (viewport - (0.5, 0.5)) times the canvas rectangle's size; the viewport's z is dropped.
    static engine::Vector3 ViewportToCanvasPosition(const engine::Canvas& canvas, const engine::Vector3& viewportPosition);
    // The screen point over the World's screen size, then as a viewport position.
    static engine::Vector3 ScreenToCanvasPosition(const engine::Canvas& canvas, const engine::Vector3& screenPosition);
    // A uniformly drawn viewport point (z = 0) turned into a world point by the main camera, with
    // `zPos` as its z (the shared random source draws x, then y).
    static engine::Vector3 GetRandomVisableWorldPoint(float zPos);
};
