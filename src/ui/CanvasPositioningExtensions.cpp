/*
 * Brings positions from other spaces onto a canvas by way of viewport coordinates. The world form
 * projects through a camera and the screen form divides by the screen size; both then leave
 * centring and scaling to ViewportToCanvasPosition. The random point goes the other way, from
 * viewport to world.
 */
#include "ui/CanvasPositioningExtensions.h"

#include <stdexcept>

#include "platform/camera/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace {

// Returns a reference, so a missing camera ends in the exception here and callers need no null
// check.
const engine::Camera& CameraOrMain(const engine::Camera* camera) {
    if (camera) return *camera;
    if (const engine::Camera* main = engine::Camera::Main()) return *main;
    throw std::logic_error("canvas positioning: there is no main camera");
}

}  // namespace

engine::Vector3 CanvasPositioningExtensions::WorldToCanvasPosition(const engine::Canvas& canvas,
                                                                   const engine::Vector3& worldPosition,
                                                                   const engine::Camera* camera) {
    return ViewportToCanvasPosition(canvas, CameraOrMain(camera).WorldToViewportPoint(worldPosition));
}

engine::Vector3 CanvasPositioningExtensions::ViewportToCanvasPosition(const engine::Canvas& canvas,
                                                                      const engine::Vector3& viewportPosition) {
    engine::Vector2 size = canvas.Rect().Size();
    // On an 800 by 600 canvas, viewport (0.75, 0.5) gives (200, 0) and (0, 0) gives (-400, -300).
    return {(viewportPosition.x - 0.5f) * size.x, (viewportPosition.y - 0.5f) * size.y, 0};
}

engine::Vector3 CanvasPositioningExtensions::ScreenToCanvasPosition(const engine::Canvas& canvas,
                                                                    const engine::Vector3& screenPosition) {
    const engine::Screen& screen = canvas.GetWorld().GetScreen();
    // Needs a screen of non-zero size. Pixel 480 on a screen 1920 wide is viewport 0.25, a quarter
    // of the canvas width left of its centre.
    return ViewportToCanvasPosition(canvas, {screenPosition.x / static_cast<float>(screen.Width()),
                                             screenPosition.y / static_cast<float>(screen.Height()), 0});
}

engine::Vector3 CanvasPositioningExtensions::GetRandomVisableWorldPoint(float zPos) {
    engine::Random& random = engine::World::Current().GetRandom();
    const float x = random.Range(0.0f, 1.0f);
    const float y = random.Range(0.0f, 1.0f);
    engine::Vector3 world = CameraOrMain(nullptr).ViewportToWorldPoint({x, y, 0});
    return {world.x, world.y, zPos};
}
