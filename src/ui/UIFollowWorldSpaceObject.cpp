/*
 * Resolves the canvas once, then projects the target's world position onto it for each placement.
 * The first frame and the late update share Place, which does its own checks.
 */
#include "ui/UIFollowWorldSpaceObject.h"

#include "platform/camera/Camera.h"
#include "platform/scene/World.h"
#include "ui/CanvasPositioningExtensions.h"
#include "ui/ScreenManager.h"

void UIFollowWorldSpaceObject::Describe(engine::ComponentType<UIFollowWorldSpaceObject>& type) {
    type.Field("m_followTarget", &UIFollowWorldSpaceObject::m_followTarget)
        .Field("m_canvas", &UIFollowWorldSpaceObject::m_canvas)
        .Field("m_follow", &UIFollowWorldSpaceObject::m_follow)
        .Field("m_offset", &UIFollowWorldSpaceObject::m_offset);
}

void UIFollowWorldSpaceObject::OnFirstFrame() {
    // A configured canvas wins over the screen manager's.
    if (!m_canvas)
        if (auto* screens = ZDUserInterface::ScreenManager::Instance()) m_canvas = screens->GetCanvas();
    if (!m_followTarget) {
        GetWorld().GetLog().Write(engine::LogLevel::Error, "UIFollowWorldSpaceObject: no m_followTarget to follow",
                                  &GetSceneObject());
        // m_follow stays set, so a target given later through SetTarget is still picked up by
        // OnLateUpdate.
        return;
    }
    Place();
}

void UIFollowWorldSpaceObject::OnLateUpdate() {
    if (m_follow) Place();
}

void UIFollowWorldSpaceObject::Place() {
    engine::SceneObject* target = m_followTarget.Get();
    engine::Canvas* canvas = m_canvas.Get();
    // On a miss the element keeps its last position.
    if (!target || !canvas || !engine::Camera::Main()) return;
    engine::Vector3 p = CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, target->GetTransform().Position());
    // A projection of (100, 50) with offset (0, 20) gives (100, 70, 0).
    GetTransform().SetLocalPosition({p.x + m_offset.x, p.y + m_offset.y, 0});
}
