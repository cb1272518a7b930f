#include "level/CameraAutoFit.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

engine::ViewportRect CameraAutoFit::FitViewport(int screenWidth, int screenHeight) {
    return ViewportForRelativeAspect((static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / REFERENCE_ASPECT);
}

engine::ViewportRect CameraAutoFit::ViewportForRelativeAspect(float a) {
    if (a < 1.0f) return {0.0f, (1.0f - a) / 2.0f, 1.0f, a};
    return {(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f};
}

void CameraAutoFit::OnFirstFrame() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("CameraAutoFit: no Camera on its object", &GetSceneObject());
        return;
    }
    const engine::Screen& screen = GetWorld().GetScreen();
    camera->SetRect(FitViewport(screen.Width(), screen.Height()));
    SetEnabled(false);  // nothing more to do; keeps it off the frame lists
}

}  // namespace ZDGameplay
