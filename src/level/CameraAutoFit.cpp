/*
 * Turns the screen's aspect ratio into a centred viewport in fractions of the screen and gives it
 * to the camera on the same object. The first frame does the first fit; later frames only compare
 * sizes until one differs.
 */
#include "level/CameraAutoFit.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

engine::ViewportRect CameraAutoFit::FitViewport(int screenWidth, int screenHeight) {
    return ViewportForRelativeAspect((static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / REFERENCE_ASPECT);
}

// A ratio of 0.8 gives full width and height 0.8 starting at 0.1; 1.25 gives width 0.8 starting at
// 0.1 and full height.
engine::ViewportRect CameraAutoFit::ViewportForRelativeAspect(float a) {
    if (a < 1.0f) return {0.0f, (1.0f - a) / 2.0f, 1.0f, a};
    return {(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f};
}

void CameraAutoFit::OnFirstFrame() {
    if (!GetComponent<engine::Camera>()) {
        engine::Log::Error("CameraAutoFit: no Camera on its object", &GetSceneObject());
        SetEnabled(false);  // nothing it could ever fit
        return;
    }
    Fit();
}

void CameraAutoFit::OnUpdate() {
    const engine::Screen& screen = GetWorld().GetScreen();
    if (screen.Width() != m_fittedWidth || screen.Height() != m_fittedHeight) Fit();
}

void CameraAutoFit::Fit() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Screen& screen = GetWorld().GetScreen();
    // Remembering the size here is what keeps OnUpdate idle until the next resize.
    m_fittedWidth = screen.Width();
    m_fittedHeight = screen.Height();
    camera->SetRect(FitViewport(m_fittedWidth, m_fittedHeight));
}

}  // namespace ZDGameplay
