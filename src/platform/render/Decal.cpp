/*
 * Hands the frame builder one ground sprite at the object's position, or none when the size or
 * opacity is not above zero.
 */
#include "platform/render/Decal.h"

#include <algorithm>

#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void Decal::Collect(RenderFrameBuilder& builder) const {
    if (m_size <= 0 || m_color.a <= 0) return;
    const SceneObject& object = GetSceneObject();
    // The configured softness is not limited when set, so it is clamped on use.
    builder.AddGroundSprite(object.GetTransform().Position(), m_size, m_color, object.Layer(), std::clamp(m_softness, 0.0f, 1.0f));
}

void Decal::Describe(ComponentType<Decal>& type) {
    type.Field("size", &Decal::m_size).Field("color", &Decal::m_color).Field("softness", &Decal::m_softness);
}

}  // namespace engine
