/*
 * Turns a covered pixel size into pixels per canvas unit, from a constant or from the size's ratio
 * to the reference resolution. OnCreate checks the fields once and only logs; ScaleFactorFor copes
 * with bad values itself on each call.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Lower limit that keeps the factor above 0, so a size can be divided by it.
constexpr float kSmallestScale = 1e-4f;
}

float CanvasScaler::MatchWidthOrHeight() const { return std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f); }

float CanvasScaler::ScaleFactorFor(Vector2 pixelSize) const {
    if (m_scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(m_scaleFactor, kSmallestScale);
    // log2 needs positive ratios, so an empty screen or reference leaves the canvas unscaled.
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0)
        return 1;
    // Blending on a log scale keeps the factor the same whether the screen doubles in width or
    // in height at match 0.5.
    float logWidth = std::log2(pixelSize.x / m_referenceResolution.x);
    float logHeight = std::log2(pixelSize.y / m_referenceResolution.y);
    if (m_screenMatchMode == CanvasScreenMatchMode::Expand)
        return std::max(std::exp2(std::min(logWidth, logHeight)), kSmallestScale);
    if (m_screenMatchMode == CanvasScreenMatchMode::Shrink)
        return std::max(std::exp2(std::max(logWidth, logHeight)), kSmallestScale);
    float match = MatchWidthOrHeight();
    // With reference 1080 x 1920 and 2160 x 1920 pixels, the logs are 1 and 0; match 0.5 gives
    // 2^0.5, about 1.41, where Expand gives 1 and Shrink 2.
    return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), kSmallestScale);
}

void CanvasScaler::OnCreate() {
    if (m_scaleMode == CanvasScaleMode::ScaleWithScreenSize &&
        (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0))
        Log::Error("CanvasScaler: referenceResolution must be above 0 in both directions; the canvas is not scaled",
                   &GetSceneObject());
    if (m_scaleMode == CanvasScaleMode::ConstantPixelSize && m_scaleFactor <= 0)
        Log::Error("CanvasScaler: scaleFactor must be above 0", &GetSceneObject());
}

void CanvasScaler::Describe(ComponentType<CanvasScaler>& type) {
    type.Field("scaleMode", &CanvasScaler::m_scaleMode)
        .Field("referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::m_screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::m_scaleFactor);
}

}  // namespace engine
