/*
 * Builds routines that wait, move, scale, rotate or recolour something over several frames and
 * then call back. The public functions are not coroutines themselves: they check required
 * arguments, pack the target into handles the routine can keep, and return a routine made by a
 * helper above them. Moves, scales, plain values and colours all run through Tween, while the
 * delays and the two rotations have bodies of their own. Alpha changes are reduced to colour
 * changes on an image or a material. Objects, images and sprites may be destroyed between frames,
 * so their handles are tested before use and a write to a lost one throws.
 */
#include "motion/CoroutineUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace ZDGameplay {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Looked up again on each pass, so a step uses the length of the frame it runs in.
float FrameTime() { return engine::World::Current().GetTime().DeltaTime(); }

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The fraction is limited here as well as in Tween because a curve may return a value outside 0 to
// 1. With clamp false the overshoot is kept: from 0 to 10, a fraction of 1.2 gives 12 instead of
// 10.
float Interpolate(float a, float b, float t, bool clamp) { return a + (b - a) * (clamp ? Clamp01(t) : t); }
Vector3 Interpolate(const Vector3& a, const Vector3& b, float t, bool clamp) {
    return clamp ? Vector3::Lerp(a, b, t) : Vector3::LerpUnclamped(a, b, t);
}
Color Interpolate(const Color& a, const Color& b, float t, bool clamp) {
    return clamp ? Color::Lerp(a, b, t) : Color::LerpUnclamped(a, b, t);
}

// Normalised linear interpolation of rotations along the shorter way.
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t, bool clamp) {
    if (clamp) t = Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation, so a negative dot product means the
    // blend is shorter towards the negated b.
    float sign = dot < 0 ? -1.0f : 1.0f;
    Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                 a.w + (sign * b.w - a.w) * t};
    // Blending component by component shortens the quaternion: halfway between no turn and a 90
    // degree turn its length is about 0.92, so it has to be scaled back to a unit rotation.
    return q.Normalized();
}

// The transform of a target object, which must still exist.
engine::Transform& TargetOf(const engine::Ref<engine::SceneObject>& target, const char* member) {
    if (!target) throw std::runtime_error(std::string("CoroutineUtils::") + member + ": the target object was destroyed");
    return target->GetTransform();
}

// Works for anything that can be tested as a bool, here callbacks and material pointers. Its
// callers are ordinary functions, so the exception is thrown at the call that lacks the argument
// and not later, inside a running routine.
template <class F>
void Require(const F& callback, const char* member, const char* argument) {
    if (!callback)
        throw std::invalid_argument(std::string("CoroutineUtils::") + member + ": " + argument + " is missing");
}

// The duration-driven shape shared by the interpolating members (see the header). The apply and
// end actions live in the routine's frame as they are (not wrapped again in std::function): a
// burning level runs hundreds of these colour tweens at once.
template <class V, class Apply, class AtEnd>
engine::Routine Tween(V start, V end, float duration, CoroutineUtils::Curve curve, bool clamp, Apply apply,
                      AtEnd atEnd) {
    // The end test comes before the step, so the step that passes the duration is still applied
    // and atEnd runs a frame later. With duration 1 and frames of 0.4 s, elapsed goes 0.4, 0.8,
    // 1.2, the clamped t goes 0.4, 0.8, 1, and the fourth pass calls atEnd. The test is strictly
    // greater, so after two frames of 0.5 s a third step follows.
    float elapsed = 0;
    for (;;) {
        if (elapsed > duration) {
            atEnd();
            co_return;
        }
        // Time is added before the first apply, so the first value shown is already one frame
        // along and not start itself.
        elapsed += FrameTime();
        float t = elapsed / duration;
        // Limited before the curve so that the curve is not sampled past 1; with clamp false it
        // would receive the 1.2 of the last step above.
        if (clamp) t = Clamp01(t);
        if (curve) t = curve->Evaluate(t);
        apply(Interpolate(start, end, t, clamp));
        co_await engine::NextFrame{};
    }
}

// The callback is taken by value and so lives in the routine's frame after the requesting call has
// returned. It is called without a test because Delay and DelayRealTime have both required it.
engine::Routine WaitThen(float seconds, bool realTime, CoroutineUtils::Action finished) {
    if (realTime) co_await engine::WaitForRealSeconds{seconds};
    else co_await engine::WaitForSeconds{seconds};
    finished();
}

// Turns from the object's current rotation to the target, with rotationSpeed as the share of the
// turn made per second: 2 takes half a second whatever the angle, and 0 leaves t at 0 and the
// routine running. The target is a Ref and not a Transform reference, which could dangle between
// frames.
engine::Routine RotateRoutine(engine::Ref<engine::SceneObject> target, Vector3 targetRot, float rotationSpeed,
                              CoroutineUtils::Curve curve, CoroutineUtils::Action finished) {
    Quaternion start = TargetOf(target, "Rotate").Rotation();
    Quaternion end = Quaternion::Euler(targetRot);
    float t = 0;
    for (;;) {
        TargetOf(target, "Rotate").SetRotation(Quaternion::Slerp(start, end, curve ? curve->Evaluate(t) : t));
        co_await engine::NextFrame{};
        t += FrameTime() * rotationSpeed;
        if (t >= 1) {
            // The exact target is set when t reaches 1, so neither a last step from 0.9 to 1.1 nor
            // a curve that ends away from 1 affects the final rotation. It is set before finished
            // runs, which therefore finds the object in place.
            TargetOf(target, "Rotate").SetRotation(end);
            if (finished) finished();
            co_return;
        }
    }
}

// Turns within a given time instead of at a given speed. Reaching the duration exactly is enough
// here, so a turn of 1 s with frames of 0.5 s makes two steps and ends on the third pass, where
// Tween would make one more step.
engine::Routine RotateOverTimeRoutine(engine::Ref<engine::SceneObject> target, Vector3 targetRot, float duration,
                                      CoroutineUtils::Curve curve, CoroutineUtils::Action finished, bool clamp) {
    Quaternion start = TargetOf(target, "RotateOverTime").Rotation();
    Quaternion end = Quaternion::Euler(targetRot);
    Quaternion current = Quaternion::Identity();
    float elapsed = 0;
    for (;;) {
        if (elapsed >= duration) {
            // Writes the last interpolated rotation again, not the target: with a curve that ends
            // at 0.9 the object stays at that fraction of the turn. A change made to the rotation
            // by other code since the last step is overwritten.
            TargetOf(target, "RotateOverTime").SetRotation(current);
            if (finished) finished();
            co_return;
        }
        elapsed += FrameTime();
        float t = elapsed / duration;
        // The time is not limited before the curve, unlike in Tween; clamp acts on the curve's
        // result, inside Nlerp.
        if (curve) t = curve->Evaluate(t);
        current = Nlerp(start, end, t, clamp);
        TargetOf(target, "RotateOverTime").SetRotation(current);
        co_await engine::NextFrame{};
    }
}

// MoveTo, MoveToLocal and ScaleTo: a tween of one transform vector that snaps to the target.
using VectorSetter = void (engine::Transform::*)(const Vector3&);

// Takes the setter as a member pointer so that position, local position and scale share one body.
// This is a plain function: the transform reference is used only during the call, and the routine
// keeps a Ref to its object.
engine::Routine TransformTween(engine::Transform& transform, VectorSetter set, const char* member, Vector3 from,
                               Vector3 to, float duration, CoroutineUtils::Curve curve, CoroutineUtils::Action finished,
                               bool clamp) {
    engine::Ref<engine::SceneObject> target(&transform.GetSceneObject());
    auto apply = [target, set, member](const Vector3& v) { (TargetOf(target, member).*set)(v); };
    // Captures its own copy of apply, which is why apply can still be moved into Tween below.
    // Setting the exact end value first removes any overshoot of an unclamped tween before
    // finished runs; if the object is gone, apply throws and finished is not called.
    auto atEnd = [apply, to, finished] {
        apply(to);
        if (finished) finished();
    };
    return Tween<Vector3>(from, to, duration, std::move(curve), clamp, std::move(apply), std::move(atEnd));
}

// The colour members: a colour tween whose end action is the callback alone.
engine::Routine ColourTween(std::function<void(const Color&)> apply, Color start, Color end, float duration,
                            CoroutineUtils::Curve curve, CoroutineUtils::Action finished, bool clamp) {
    // No end colour is written here, so the last step's colour stays. That is the end colour for a
    // clamped tween without a curve, but a curve ending at 0.9, or an unclamped last step at 1.2,
    // leaves the colour at that fraction.
    auto atEnd = [finished = std::move(finished)] {
        if (finished) finished();
    };
    return Tween<Color>(start, end, duration, std::move(curve), clamp, std::move(apply), std::move(atEnd));
}

// The counterpart of TargetOf for components: it tests the component's own handle, and member puts
// the public function's name into the message.
template <class T>
T& Live(const engine::Ref<T>& target, const char* member) {
    if (!target) throw std::runtime_error(std::string("CoroutineUtils::") + member + ": the target was destroyed");
    return *target;
}

Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

// The renderer's own material instance, as a handle the routine can hold.
std::shared_ptr<engine::Material> OwnMaterial(engine::MeshRenderer& renderer) {
    // Called for its effect: it gives the renderer its own instance, which the next line returns
    // as a shared pointer. Without it the tween would recolour a material that other renderers may
    // share.
    renderer.GetMaterial();
    return renderer.GetSharedMaterial();
}
std::shared_ptr<engine::Material> OwnMaterial(engine::SpriteRenderer& renderer) {
    renderer.GetMaterial();
    return renderer.GetSharedMaterial();
}
// A line has no copy of its own to make: it gets one here, so lines sharing its material keep theirs.
std::shared_ptr<engine::Material> OwnMaterial(engine::LineRenderer& renderer) {
    const std::shared_ptr<engine::Material>& shared = renderer.GetSharedMaterial();
    // Copies the current material, or starts from a new "Line" material when the renderer has
    // none. The copy is made before SetSharedMaterial, since shared refers to the pointer that the
    // renderer holds.
    auto own = std::make_shared<engine::Material>(shared ? *shared : engine::Material("Line"));
    renderer.SetSharedMaterial(own);
    return own;
}

}  // namespace

engine::Routine CoroutineUtils::Delay(float delayInSeconds, Action finishedCallback) {
    Require(finishedCallback, "Delay", "finishedCallback");
    return WaitThen(delayInSeconds, false, std::move(finishedCallback));
}

engine::Routine CoroutineUtils::DelayRealTime(float delayInSeconds, Action finishedCallback) {
    Require(finishedCallback, "DelayRealTime", "finishedCallback");
    return WaitThen(delayInSeconds, true, std::move(finishedCallback));
}

// The origin comes from the caller and is not read from the transform, so an object standing
// elsewhere jumps to the path on the first step. MoveToLocal and ScaleTo treat their start values
// the same way.
engine::Routine CoroutineUtils::MoveTo(engine::Transform& transform, Vector3 origin, Vector3 target, float duration,
                                       Curve curve, Action finishedCallback, bool clamp) {
    return TransformTween(transform, &engine::Transform::SetPosition, "MoveTo", origin, target, duration,
                          std::move(curve), std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::MoveToLocal(engine::Transform& transform, Vector3 origin, Vector3 target,
                                            float duration, Curve curve, Action finishedCallback, bool clamp) {
    return TransformTween(transform, &engine::Transform::SetLocalPosition, "MoveToLocal", origin, target, duration,
                          std::move(curve), std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::ScaleTo(engine::Transform& transform, Vector3 startScale, Vector3 endScale,
                                        float duration, Curve curve, Action finishedCallback, bool clamp) {
    return TransformTween(transform, &engine::Transform::SetLocalScale, "ScaleTo", startScale, endScale, duration,
                          std::move(curve), std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::Rotate(engine::Transform& transform, Vector3 targetRot, float rotationSpeed,
                                       Curve curve, Action finishedCallback) {
    return RotateRoutine(engine::Ref<engine::SceneObject>(&transform.GetSceneObject()), targetRot, rotationSpeed,
                         std::move(curve), std::move(finishedCallback));
}

engine::Routine CoroutineUtils::RotateOverTime(engine::Transform& transform, Vector3 targetRot, float duration,
                                               Curve curve, Action finishedCallback, bool clamp) {
    return RotateOverTimeRoutine(engine::Ref<engine::SceneObject>(&transform.GetSceneObject()), targetRot, duration,
                                 std::move(curve), std::move(finishedCallback), clamp);
}

// The finished callback gets endValue itself, which the value callback may not have reported: from
// 0 to 10 in 1 s with frames of 0.4 s, an unclamped run reports 4, 8, 12 and then finishes with
// 10. Here finishedCallback comes before curve in the argument list, the reverse of LerpVector and
// LerpColour.
engine::Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                          std::function<void(float)> valueChangedCallback,
                                          std::function<void(float)> finishedCallback, Curve curve, bool clamp) {
    Require(valueChangedCallback, "LerpFloat", "valueChangedCallback");
    auto apply = [report = std::move(valueChangedCallback)](const float& v) { report(v); };
    auto atEnd = [finishedCallback = std::move(finishedCallback), endValue] {
        if (finishedCallback) finishedCallback(endValue);
    };
    return Tween<float>(startValue, endValue, duration, std::move(curve), clamp, std::move(apply), std::move(atEnd));
}

engine::Routine CoroutineUtils::LerpVector(Vector3 startValue, Vector3 endValue, float duration,
                                           std::function<void(Vector3)> valueChangedCallback, Curve curve,
                                           std::function<void(Vector3)> finishedCallback, bool clamp) {
    Require(valueChangedCallback, "LerpVector", "valueChangedCallback");
    auto apply = [report = std::move(valueChangedCallback)](const Vector3& v) { report(v); };
    auto atEnd = [finishedCallback = std::move(finishedCallback), endValue] {
        if (finishedCallback) finishedCallback(endValue);
    };
    return Tween<Vector3>(startValue, endValue, duration, std::move(curve), clamp, std::move(apply), std::move(atEnd));
}

engine::Routine CoroutineUtils::LerpColour(Color startColour, Color endColour, float duration,
                                           std::function<void(Color)> valueChangedCallback, Curve curve,
                                           std::function<void(Color)> finishedCallback, bool clamp) {
    Require(valueChangedCallback, "LerpColour", "valueChangedCallback");
    auto apply = [report = std::move(valueChangedCallback)](const Color& c) { report(c); };
    auto atEnd = [finishedCallback = std::move(finishedCallback), endColour] {
        if (finishedCallback) finishedCallback(endColour);
    };
    return Tween<Color>(startColour, endColour, duration, std::move(curve), clamp, std::move(apply), std::move(atEnd));
}

// Holds the image through a Ref that is tested on each step. The end action does not touch the
// image, so one destroyed after the last step no longer stops the callback.
engine::Routine CoroutineUtils::LerpImageColour(engine::Image& image, Color startColour, Color endColour,
                                                float duration, Curve curve, Action finishedCallback, bool clamp) {
    engine::Ref<engine::Image> target(&image);
    auto apply = [target](const Color& c) { Live(target, "LerpImageColour").SetColor(c); };
    return ColourTween(apply, startColour, endColour, duration, std::move(curve), std::move(finishedCallback), clamp);
}

// Red, green and blue are read once, at the call, and written back on each step together with the
// alpha, so a colour set by other code during the tween is lost.
engine::Routine CoroutineUtils::LerpAlpha(engine::Image& image, float startAlpha, float endAlpha, float duration,
                                          Curve curve, Action finishedCallback, bool clamp) {
    Color now = image.GetColor();
    return LerpImageColour(image, WithAlpha(now, startAlpha), WithAlpha(now, endAlpha), duration, std::move(curve),
                           std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::LerpSpriteColour(engine::SpriteRenderer& sprite, Color startColour, Color endColour,
                                                 float duration, Curve curve, Action finishedCallback, bool clamp) {
    engine::Ref<engine::SpriteRenderer> target(&sprite);
    auto apply = [target](const Color& c) { Live(target, "LerpSpriteColour").SetColor(c); };
    return ColourTween(apply, startColour, endColour, duration, std::move(curve), std::move(finishedCallback), clamp);
}

// The shared pointer in apply keeps the material alive for as long as the routine exists, so no
// test is needed per step, and destroying a renderer that uses the material does not make the
// tween throw.
engine::Routine CoroutineUtils::LerpMaterialColour(std::shared_ptr<engine::Material> material, Color startColour,
                                                   Color endColour, float duration, Curve curve,
                                                   Action finishedCallback, bool clamp) {
    Require(material, "LerpMaterialColour", "material");
    auto apply = [material](const Color& c) { material->SetColor(engine::Material::COLOR, c); };
    return ColourTween(apply, startColour, endColour, duration, std::move(curve), std::move(finishedCallback), clamp);
}

// The renderer gets its own material at the call, before the routine's first step, and the routine
// then holds only that material.
engine::Routine CoroutineUtils::LerpRendererColour(engine::MeshRenderer& renderer, Color startColour,
                                                   Color endColour, float duration, Curve curve,
                                                   Action finishedCallback, bool clamp) {
    return LerpMaterialColour(OwnMaterial(renderer), startColour, endColour, duration, std::move(curve),
                              std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::LerpAlpha(std::shared_ptr<engine::Material> material, float startAlpha,
                                          float endAlpha, float duration, Curve curve, Action finishedCallback,
                                          bool clamp) {
    // Must come before GetColor, which would dereference a null pointer; the check in
    // LerpMaterialColour would be too late.
    Require(material, "LerpAlpha", "material");
    Color now = material->GetColor(engine::Material::COLOR);
    return LerpMaterialColour(std::move(material), WithAlpha(now, startAlpha), WithAlpha(now, endAlpha), duration,
                              std::move(curve), std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::LerpAlpha(engine::MeshRenderer& renderer, float startAlpha, float endAlpha,
                                          float duration, Curve curve, Action finishedCallback, bool clamp) {
    return LerpAlpha(OwnMaterial(renderer), startAlpha, endAlpha, duration, std::move(curve),
                     std::move(finishedCallback), clamp);
}

// Fades the sprite's material colour, whereas LerpSpriteColour sets the colour on the sprite
// renderer itself.
engine::Routine CoroutineUtils::LerpAlpha(engine::SpriteRenderer& renderer, float startAlpha, float endAlpha,
                                          float duration, Curve curve, Action finishedCallback, bool clamp) {
    return LerpAlpha(OwnMaterial(renderer), startAlpha, endAlpha, duration, std::move(curve),
                     std::move(finishedCallback), clamp);
}

// Chooses by the renderer's runtime type, for callers that hold only the base class; an argument
// already typed as a mesh or sprite renderer picks its own overload above. Lines are handled only
// here. A renderer of another type throws at the call, before a routine is made.
engine::Routine CoroutineUtils::LerpAlpha(engine::RenderComponent& renderer, float startAlpha, float endAlpha,
                                          float duration, Curve curve, Action finishedCallback, bool clamp) {
    std::shared_ptr<engine::Material> material;
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(&renderer))
        material = OwnMaterial(*mesh);
    else if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&renderer))
        material = OwnMaterial(*sprite);
    else if (auto* line = dynamic_cast<engine::LineRenderer*>(&renderer))
        material = OwnMaterial(*line);
    else
        throw std::invalid_argument("CoroutineUtils::LerpAlpha: the renderer on '" + renderer.GetSceneObject().Path() +
                                    "' has no material");
    return LerpAlpha(std::move(material), startAlpha, endAlpha, duration, std::move(curve), std::move(finishedCallback),
                     clamp);
}

}  // namespace ZDGameplay
