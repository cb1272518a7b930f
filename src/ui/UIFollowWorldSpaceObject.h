#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"

// Keeps a UI element over an object of the 3D scene: its local position becomes the target's
// position as the main camera shows it, in canvas units from the canvas centre, plus m_offset
// (z = 0), so the element's parent should be centred on the canvas (a full-screen rectangle).
// It places itself once on its first frame (taking the screen stack's root canvas when it has
// none), then every frame after all per-frame work while m_follow is
// set. A missing target, canvas or main camera stops the following; the first frame reports a
// missing target.
//
// Configured fields: m_followTarget (object), m_canvas (the canvas whose units are used),
// m_follow (default true), m_offset (canvas units).
class UIFollowWorldSpaceObject : public engine::Component {
public:
    static void Describe(engine::ComponentType<UIFollowWorldSpaceObject>& type);

    void SetCanvas(engine::Canvas* canvas) { m_canvas = canvas; }
    void SetTarget(engine::Transform* trans) { m_followTarget = trans ? &trans->GetSceneObject() : nullptr; }
    engine::SceneObject* Target() const { return m_followTarget.Get(); }

    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void Place();

    engine::Ref<engine::SceneObject> m_followTarget;
    engine::Ref<engine::Canvas> m_canvas;
    bool m_follow = true;
    engine::Vector2 m_offset;
};
