/*
 * Enabling looks the Renderer up in the World, while leaving goes through the stored back pointer,
 * so a second detach does nothing.
 */
#include "platform/render/RenderComponent.h"

#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace engine {

void RenderComponent::OnEnable() {
    if (Renderer* renderer = GetWorld().GetSystem<Renderer>()) renderer->Attach(*this);
}

void RenderComponent::OnDisable() { DetachFromRenderer(); }

void RenderComponent::DetachFromRenderer() {
    if (m_renderer) m_renderer->Detach(*this);
}

}  // namespace engine
