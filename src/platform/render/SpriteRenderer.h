#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponent.h"

namespace engine {

// A flat picture in the scene: a quad of `size` world units in its object's local x-y plane,
// centred on the object (so it faces along the object's forward axis), drawn unlit and blended
// over the meshes. Its colour is `color` times the material's _Color x _BaseColor when a
// material is set; alpha below 1 shows what lies behind. Configured fields:
//   "sprite"    a built-in picture by the image names of SpriteShapes: the circle names draw an
//               ellipse, every other name the whole rectangle
//   "color", "size" ([width, height], default [1, 1]), "material" (as MeshRenderer's)
// Materials follow MeshRenderer's rule: GetMaterial() makes and keeps this renderer's own copy.
class SpriteRenderer final : public RenderComponent {
public:
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite);
    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }

    // The assigned material; nullptr when none is assigned.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the assigned one (or a white one) on first call.
    Material& GetMaterial();

    // The colour drawn: `color` times the material's albedo.
    Color DrawnColor() const;

    void Collect(RenderFrameBuilder& builder) const override;
    void OnCreate() override;

    static void Describe(ComponentType<SpriteRenderer>& type);

private:
    std::string m_sprite;
    Color m_color = Color::White();
    Vector2 m_size{1, 1};
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    bool m_round = false;  // the sprite name is a circle's
};

}  // namespace engine
