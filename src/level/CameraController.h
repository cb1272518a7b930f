#pragma once

#include <functional>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

// The game camera's rig. When created it takes the scene's main camera and hands it to the game
// manager's canvas. While a level is designed, UpdateCameraPos places the camera on an arm of
// m_armLength behind the pivot m_cameraPosition (the camera's parent space), turned by
// m_cameraRotation (Euler degrees); at run time the camera keeps the placement stored in the scene.
//
// The game manager sits on a floor above this one, so the rig does not call it: the manager sets
// itself as the World's camera receiver when it starts, and the rig hands its camera to whatever
// receiver is set.
class CameraController : public engine::Component {
public:
    static constexpr float DEFAULT_ARM_LENGTH = 100.0f;

    CameraController() { SetReceivesFrameCalls(false); }

    void OnCreate() override;
    // Rotation from m_cameraRotation, then position m_cameraPosition − forward × m_armLength.
    void UpdateCameraPos();

    engine::Camera* GetCamera() const { return m_camera.Get(); }

    // Who puts a rig's camera to use, one per World (the game manager: AssignCameraToCanvas). A
    // rig created later hands its camera over as it is created; the camera of a rig created
    // before is handed over as the receiver is set (nullptr once that camera is gone).
    using CameraReceiver = std::function<void(engine::Camera*)>;
    static void SetCameraReceiver(engine::World& world, CameraReceiver receiver);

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
