#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDCore::UI {

// On the start-up scene object: the pop-up canvas and the core pop-up templates, configured in the
// scene. CoreUI and the network-settings plug-in read it; it does nothing itself.
class CoreUIInterface : public engine::Component {
public:
    CoreUIInterface() { SetReceivesFrameCalls(false); }

    static void Describe(engine::ComponentType<CoreUIInterface>& type);

    const engine::TemplateRef& GetPrefabDebugMenu() const { return m_prefabDebugMenu; }
    const engine::TemplateRef& GetPrefabInfoPopUp() const { return m_prefabInfoPopUp; }
    const engine::TemplateRef& GetPrefabForceConnectionPopUp() const { return m_prefabForceConnectionPopUp; }
    // The canvas pop-ups are parented to; nullptr when none is configured or it is gone.
    engine::SceneObject* GetCanvas() const { return m_canvas.Get(); }

    void SetPrefabInfoPopUp(engine::TemplateRef prefab) { m_prefabInfoPopUp = std::move(prefab); }
    void SetCanvas(engine::SceneObject* canvas) { m_canvas = canvas; }

private:
    engine::TemplateRef m_prefabDebugMenu;
    engine::TemplateRef m_prefabInfoPopUp;
    engine::TemplateRef m_prefabForceConnectionPopUp;
    engine::Ref<engine::SceneObject> m_canvas;
};

}  // namespace ZDCore::UI
