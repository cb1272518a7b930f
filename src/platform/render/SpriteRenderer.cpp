/*
 * Describes a flat sprite as four world-space corners, a colour and a round flag, and adds it to
 * the frame builder on each Collect. The flag is worked out when the sprite name is set, not while
 * drawing.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

void SpriteRenderer::Describe(ComponentType<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::m_sprite)
        .Field("color", &SpriteRenderer::m_color)
        .Field("size", &SpriteRenderer::m_size)
        .Field("material", &SpriteRenderer::m_material);
}

// Describe binds m_sprite directly, bypassing SetSprite, so m_round is derived here from the
// configured name.
void SpriteRenderer::OnCreate() { SetSprite(m_sprite); }

void SpriteRenderer::SetSprite(std::string sprite) {
    m_sprite = std::move(sprite);
    m_round = SpriteShapes().Resolve(m_sprite) == UiShape::Circle;  // an unknown name warns here
}

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    // Clearing the flag makes the next GetMaterial() copy this material instead of editing the
    // shared one.
    m_ownsMaterial = false;
}

Material& SpriteRenderer::GetMaterial() {
    if (!m_ownsMaterial) {
        m_material = std::make_shared<Material>(m_material ? *m_material : Material("Sprite"));
        m_material->SetName(m_material->Name() + " (Instance)");
        m_ownsMaterial = true;
    }
    return *m_material;
}

Color SpriteRenderer::DrawnColor() const { return m_material ? m_color * m_material->Albedo() : m_color; }

void SpriteRenderer::Collect(RenderFrameBuilder& builder) const {
    const Transform& t = GetTransform();
    // Half extents: size [2, 1] gives local corners from (-1, -0.5) to (1, 0.5).
    const float w = m_size.x * 0.5f, h = m_size.y * 0.5f;
    SpriteQuad quad;
    quad.corners[0] = t.TransformPoint({-w, -h, 0});
    quad.corners[1] = t.TransformPoint({w, -h, 0});
    quad.corners[2] = t.TransformPoint({w, h, 0});
    quad.corners[3] = t.TransformPoint({-w, h, 0});
    quad.color = DrawnColor();
    quad.round = m_round;
    quad.layer = GetSceneObject().Layer();
    builder.AddSprite(quad);
}

}  // namespace engine
