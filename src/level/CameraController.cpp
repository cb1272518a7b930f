/*
 * Looks up the main camera once, at creation, and passes it to the game manager if there is one;
 * the placement method reuses that reference.
 */
#include "level/CameraController.h"

#include "play/GameManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"

void CameraController::OnCreate() {
    m_camera = engine::Camera::Main(GetWorld());
    if (!m_camera) engine::Log::Warning("CameraController: the scene has no main camera", &GetSceneObject());
    if (GameManager* manager = GameManager::Instance()) manager->AssignCameraToCanvas(m_camera.Get());
}

void CameraController::UpdateCameraPos() {
    if (!m_camera) return;
    engine::Transform& camera = m_camera->GetTransform();
    const engine::Quaternion rotation = engine::Quaternion::Euler(m_cameraRotation);
    camera.SetLocalRotation(rotation);
    // With no rotation and an arm of 100, the camera ends up 100 units behind the pivot, facing
    // it.
    camera.SetLocalPosition(m_cameraPosition + (rotation * engine::Vector3::Forward()) * -m_armLength);
}
