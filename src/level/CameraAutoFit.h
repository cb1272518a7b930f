#pragma once

#include "platform/camera/ViewportRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Keeps the whole designed view visible on any screen shape: on its first frame it shrinks the
// viewport of the camera on the same object to the reference aspect ratio, with bars above and
// below on narrower screens and at the sides on wider ones; and again in any later frame that
// finds the screen resized (a window made larger or smaller, fullscreen switched on or off).
class CameraAutoFit : public engine::Component {
public:
    // Width over height the views are designed for (about 1 : 1.7826).
    static constexpr float REFERENCE_ASPECT = 0.56097174f;

    // The viewport for a screen of that size in pixels.
    static engine::ViewportRect FitViewport(int screenWidth, int screenHeight);
    // The viewport for a screen whose aspect is `relativeAspect` times the reference aspect:
    // bars above and below below 1, at the sides from 1 on.
    static engine::ViewportRect ViewportForRelativeAspect(float relativeAspect);

    void OnFirstFrame() override;
    // Refits when the screen's size has changed since the last fit.
    void OnUpdate() override;

    static void Describe(engine::ComponentType<CameraAutoFit>&) {}

private:
    void Fit();

    int m_fittedWidth = 0, m_fittedHeight = 0;
};

}  // namespace ZDGameplay
