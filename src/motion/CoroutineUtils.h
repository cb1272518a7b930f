#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "motion/EasingCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Routine.h"

namespace engine {
class Image;
class Material;
class MeshRenderer;
class RenderComponent;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZDGameplay {

// Factories of tween routines: each returns a frame routine that a component starts
// (component.StartRoutine(CoroutineUtils::LerpFloat(...))). A routine does nothing until it is
// started; its first step runs inside StartRoutine, then one step per frame. It ends by itself,
// or with its component (stopped, destroyed or deactivated), in which case neither its end
// action nor its callback runs.
//
// Duration-driven members (MoveTo, MoveToLocal, ScaleTo, LerpFloat, LerpVector, LerpColour) step
// like this, in game time (the engine's frame time, scaled by the time scale):
//   1. if the elapsed time is greater than `duration`: the end action, and the routine ends;
//   2. elapsed += frame time; t = elapsed / duration, clamped to 0..1 when `clamp`;
//   3. t = curve(t) when a curve is given;
//   4. value = interpolation from start to end at t (clamped when `clamp`, else extrapolating);
//   5. apply the value, wait for the next frame.
// So with `clamp` the last value applied is exactly the end value; without it the last one may
// lie past the end (the transform members then snap to the end; LerpFloat/Vector/Colour pass the
// exact end value to their finished callback).
//
// `duration` must be positive (0 makes t infinite). A missing value-changed callback of the Lerp
// members, or a missing callback of Delay/DelayRealTime, throws std::invalid_argument from the
// factory. A target transform whose object is destroyed while the routine runs on another
// component fails the step with std::runtime_error (the engine logs it and stops the routine).
class CoroutineUtils {
public:
    using Action = std::function<void()>;
    using Curve = std::optional<EasingCurve>;

    // Waits `delayInSeconds` of game time, then calls `finishedCallback` (required).
    static engine::Routine Delay(float delayInSeconds, Action finishedCallback);
    // The same in real time: unaffected by the time scale (runs while the game is paused).
    static engine::Routine DelayRealTime(float delayInSeconds, Action finishedCallback);

    // World position from `origin` to `target`; ends with the position set to `target` exactly.
    static engine::Routine MoveTo(engine::Transform& transform, engine::Vector3 origin, engine::Vector3 target,
                                  float duration, Curve curve = std::nullopt, Action finishedCallback = {},
                                  bool clamp = true);
    // The same for the local position.
    static engine::Routine MoveToLocal(engine::Transform& transform, engine::Vector3 origin, engine::Vector3 target,
                                       float duration, Curve curve = std::nullopt, Action finishedCallback = {},
                                       bool clamp = true);
    // Local scale; ends with the scale set to `endScale`.
    static engine::Routine ScaleTo(engine::Transform& transform, engine::Vector3 startScale, engine::Vector3 endScale,
                                   float duration, Curve curve = std::nullopt, Action finishedCallback = {},
                                   bool clamp = true);

    // World rotation towards the Euler angles `targetRot` (degrees) by spherical interpolation;
    // `rotationSpeed` is the fraction of the way covered per second of game time (1: one second,
    // 2: half a second). Ends with the rotation set to the target exactly.
    static engine::Routine Rotate(engine::Transform& transform, engine::Vector3 targetRot, float rotationSpeed,
                                  Curve curve = std::nullopt, Action finishedCallback = {});
    // World rotation towards `targetRot` over `duration` by normalised linear interpolation of
    // rotations (clamped when `clamp`); ends re-applying the last interpolated rotation.
    static engine::Routine RotateOverTime(engine::Transform& transform, engine::Vector3 targetRot, float duration,
                                          Curve curve = std::nullopt, Action finishedCallback = {},
                                          bool clamp = true);

    // Reports each value to `valueChangedCallback` (required); at the end `finishedCallback`
    // receives the exact end value.
    static engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     std::function<void(float)> valueChangedCallback,
                                     std::function<void(float)> finishedCallback = {}, Curve curve = std::nullopt,
                                     bool clamp = true);
    static engine::Routine LerpVector(engine::Vector3 startValue, engine::Vector3 endValue, float duration,
                                      std::function<void(engine::Vector3)> valueChangedCallback,
                                      Curve curve = std::nullopt,
                                      std::function<void(engine::Vector3)> finishedCallback = {}, bool clamp = true);
    static engine::Routine LerpColour(engine::Color startColour, engine::Color endColour, float duration,
                                      std::function<void(engine::Color)> valueChangedCallback,
                                      Curve curve = std::nullopt,
                                      std::function<void(engine::Color)> finishedCallback = {}, bool clamp = true);

    // The colour of a UI image, stepped as above; at the end only `finishedCallback` runs (no
    // final colour write, so an unclamped run may leave the image slightly past `endColour`).
    static engine::Routine LerpImageColour(engine::Image& image, engine::Color startColour, engine::Color endColour,
                                           float duration, Curve curve = std::nullopt, Action finishedCallback = {},
                                           bool clamp = true);
    // LerpImageColour from the image's colour as it is now (when this is called) with alpha
    // `startAlpha`, to the same colour with alpha `endAlpha`.
    static engine::Routine LerpAlpha(engine::Image& image, float startAlpha, float endAlpha, float duration,
                                     Curve curve = std::nullopt, Action finishedCallback = {}, bool clamp = true);

    // The colour of a sprite renderer, like LerpImageColour (no final colour write).
    static engine::Routine LerpSpriteColour(engine::SpriteRenderer& sprite, engine::Color startColour,
                                            engine::Color endColour, float duration, Curve curve = std::nullopt,
                                            Action finishedCallback = {}, bool clamp = true);

    // The main colour ("_Color") of a material, like LerpImageColour; the routine keeps the
    // material alive. A null material throws std::invalid_argument.
    static engine::Routine LerpMaterialColour(std::shared_ptr<engine::Material> material, engine::Color startColour,
                                              engine::Color endColour, float duration, Curve curve = std::nullopt,
                                              Action finishedCallback = {}, bool clamp = true);
    // LerpMaterialColour on the renderer's own material (made on this call when it has none, so
    // other renderers sharing its material are not changed).
    static engine::Routine LerpRendererColour(engine::MeshRenderer& renderer, engine::Color startColour,
                                              engine::Color endColour, float duration, Curve curve = std::nullopt,
                                              Action finishedCallback = {}, bool clamp = true);
    // LerpMaterialColour from the material's main colour as it is now with alpha `startAlpha` to
    // the same colour with alpha `endAlpha`.
    static engine::Routine LerpAlpha(std::shared_ptr<engine::Material> material, float startAlpha, float endAlpha,
                                     float duration, Curve curve = std::nullopt, Action finishedCallback = {},
                                     bool clamp = true);
    // The same on the renderer's own material.
    static engine::Routine LerpAlpha(engine::MeshRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                     Curve curve = std::nullopt, Action finishedCallback = {}, bool clamp = true);
    static engine::Routine LerpAlpha(engine::SpriteRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                     Curve curve = std::nullopt, Action finishedCallback = {}, bool clamp = true);
    // Any renderer with a material (mesh, sprite, line: a line's material is first copied for it
    // alone); a renderer without one (a light, particles) throws std::invalid_argument.
    static engine::Routine LerpAlpha(engine::RenderComponent& renderer, float startAlpha, float endAlpha,
                                     float duration, Curve curve = std::nullopt, Action finishedCallback = {},
                                     bool clamp = true);
};

}  // namespace ZDGameplay
