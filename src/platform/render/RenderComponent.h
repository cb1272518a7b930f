#pragma once

#include <cstddef>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class Renderer;
class RenderFrameBuilder;

// Base of the components the Renderer draws (mesh renderers, lines, particle effects, lights).
// While enabled and active, a render component is on its World's Renderer's list, so that a
// frame visits only what draws instead of every object; without a Renderer in the World it is
// simply not drawn. Subclasses that override OnEnable/OnDisable call these first.
class RenderComponent : public Component {
public:
    // Adds this component's contribution to the frame being built. Called by the Renderer in its
    // OnRender turn, once per frame, for every listed component.
    virtual void Collect(RenderFrameBuilder& builder) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    RenderComponent() { SetReceivesFrameCalls(false); }
    // Leaves the Renderer's list (a component freed without having been disabled).
    void DetachFromRenderer();

private:
    friend class Renderer;
    friend class MeshInstances;
    Renderer* m_renderer = nullptr;  // the Renderer whose list holds this, or nullptr
    size_t m_renderSlot = 0;         // index in that list
};

}  // namespace engine
