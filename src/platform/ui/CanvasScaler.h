#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize turns the screen's size into a factor.
enum class CanvasScreenMatchMode {
    MatchWidthOrHeight,  // the width, the height or a blend of the two (matchWidthOrHeight)
    Expand,              // the smaller of the two factors: the whole reference size always fits
    Shrink,              // the larger: the canvas never exceeds the reference size
};

// How many pixels a canvas unit covers, on the canvas's object. Configured fields:
//   scaleMode             "ScaleWithScreenSize" (default) or "ConstantPixelSize"
//   referenceResolution   the screen size, in pixels, the UI was laid out for
//   screenMatchMode       "MatchWidthOrHeight" (default), "Expand" or "Shrink"
//   matchWidthOrHeight    0: scale with the width, 1: with the height, between: a blend of the
//                         two on a logarithmic scale (clamped to 0..1)
//   scaleFactor           the factor used by ConstantPixelSize
// With ScaleWithScreenSize the canvas is referenceResolution units wide when matching the width
// exactly, and as high when matching the height. With Expand the canvas is at least the reference
// size in both directions, so a layout made for it fits every screen shape without overlapping.
// The factor follows the screen's size every frame (a resized window re-lays the canvas out).
class CanvasScaler final : public Component {
public:
    CanvasScaler() { SetReceivesFrameCalls(false); }

    CanvasScaleMode ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { m_scaleMode = mode; }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    float MatchWidthOrHeight() const;
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
    CanvasScreenMatchMode ScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(CanvasScreenMatchMode mode) { m_screenMatchMode = mode; }
    void SetConstantScaleFactor(float factor) { m_scaleFactor = factor; }

    // Pixels per canvas unit for a canvas covering `pixelSize`; always above 0.
    float ScaleFactorFor(Vector2 pixelSize) const;

    void OnCreate() override;
    static void Describe(ComponentType<CanvasScaler>& type);

private:
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1080, 1920};
    CanvasScreenMatchMode m_screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0;
    float m_scaleFactor = 1;
};

}  // namespace engine
