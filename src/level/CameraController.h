#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Camera;
}

// The game camera's rig. When created it takes the scene's main camera and hands it to the game
// manager's canvas. While a level is designed, UpdateCameraPos places the camera on an arm of
// m_armLength behind the pivot m_cameraPosition (the camera's parent space), turned by
// m_cameraRotation (Euler degrees); at run time the camera keeps the placement stored in the scene.
class CameraController : public engine::Component {
public:
    static constexpr float DEFAULT_ARM_LENGTH = 100.0f;

    CameraController() { SetReceivesFrameCalls(false); }

    void OnCreate() override;
    // Rotation from m_cameraRotation, then position m_cameraPosition − forward × m_armLength.
    void UpdateCameraPos();

    engine::Camera* GetCamera() const { return m_camera.Get(); }

    static void Describe(engine::ComponentType<CameraController>& t) {
        t.Field("m_armLength", &CameraController::m_armLength)
            .Field("m_cameraPosition", &CameraController::m_cameraPosition)
            .Field("m_cameraRotation", &CameraController::m_cameraRotation)
            .Operation("UpdateCameraPos", &CameraController::UpdateCameraPos);
    }

private:
    engine::Ref<engine::Camera> m_camera;
    float m_armLength = DEFAULT_ARM_LENGTH;  // world units
    engine::Vector3 m_cameraPosition;
    engine::Vector3 m_cameraRotation;        // Euler degrees
};
