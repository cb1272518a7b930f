/*
 * Passes the scene's main camera to a receiver through a record held in the World's services, so
 * the rig and the receiver may arrive in either order. Placing the camera on its arm is a separate
 * step that uses only the rig's own fields.
 */
#include "level/CameraController.h"

#include <utility>

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/World.h"

namespace {
// The World's receiver, and the camera the last rig handed over.
struct CameraHandOver {
    CameraController::CameraReceiver receiver;
    engine::Ref<engine::Camera> camera;
    // Tells "no rig yet" from "a rig came but its camera is missing or gone"; the Ref gives null
    // in both cases.
    bool handed = false;
};
}  // namespace

void CameraController::SetCameraReceiver(engine::World& world, CameraReceiver receiver) {
    CameraHandOver& handOver = world.Services().Get<CameraHandOver>();
    handOver.receiver = std::move(receiver);
    if (handOver.handed && handOver.receiver) handOver.receiver(handOver.camera.Get());
}

void CameraController::OnCreate() {
    m_camera = engine::Camera::Main(GetWorld());
    if (!m_camera) engine::Log::Warning("CameraController: the scene has no main camera", &GetSceneObject());
    CameraHandOver& handOver = GetWorld().Services().Get<CameraHandOver>();
    handOver.camera = m_camera;
    // Set even when no main camera was found, so a receiver set later is still called, with
    // nullptr.
    handOver.handed = true;
    if (handOver.receiver) handOver.receiver(m_camera.Get());
}

void CameraController::UpdateCameraPos() {
    if (!m_camera) return;
    engine::Transform& camera = m_camera->GetTransform();
    const engine::Quaternion rotation = engine::Quaternion::Euler(m_cameraRotation);
    camera.SetLocalRotation(rotation);
    // The negated arm puts the camera behind the pivot: with zero angles and an arm of 100 it sits
    // at the pivot minus 100 × Forward().
    camera.SetLocalPosition(m_cameraPosition + (rotation * engine::Vector3::Forward()) * -m_armLength);
}
