#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How many pixels a canvas unit covers, on the canvas's object. Configured fields:
//   scaleMode             "ScaleWithScreenSize" (default) or "ConstantPixelSize"
//   referenceResolution   the screen size, in pixels, the UI was laid out for
//   matchWidthOrHeight    0: scale with the width, 1: with the height, between: a blend of the
//                         two on a logarithmic scale (clamped to 0..1)
//   scaleFactor           the factor used by ConstantPixelSize
// With ScaleWithScreenSize the canvas is referenceResolution units wide when matching the width
// exactly, and as high when matching the height.
class CanvasScaler final : public Component {
public:
    CanvasScaler() { SetReceivesFrameCalls(false); }

    CanvasScaleMode ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { m_scaleMode = mode; }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    float MatchWidthOrHeight() const;
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
    void SetConstantScaleFactor(float factor) { m_scaleFactor = factor; }

    // Pixels per canvas unit for a canvas covering `pixelSize`; always above 0.
    float ScaleFactorFor(Vector2 pixelSize) const;

    void OnCreate() override;
    static void Describe(ComponentType<CanvasScaler>& type);

private:
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1080, 1920};
    float m_matchWidthOrHeight = 0;
    float m_scaleFactor = 1;
};

}  // namespace engine
