#pragma once

#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderComponent.h"

namespace engine {

// Draws a mesh with a material at its object's transform. Configured fields:
//   "mesh"      built-in mesh name ("box", "sphere", "cylinder", "capsule", "plane", "quad")
//   "material"  material asset path, inline colours, or null (drawn white)
//   "castShadows"  whether it casts a shadow from a light that has shadows (default true; flat
//               marks on the floor and the many grains of poured powder do not)
// Material semantics follow the common engines: GetSharedMaterial() is the material assigned to
// the renderer (changing it changes every renderer that shares it); GetMaterial() makes, on its
// first call, a copy owned by this renderer, assigns it and returns it, so later changes affect
// this object alone (later calls return the same copy). The copy stays in its source's draw batch.
class MeshRenderer final : public RenderComponent {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }

    // The assigned material; nullptr when none is assigned.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    // Assigns a material (shared with whoever else holds it); drops this renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the assigned one (or from a white material) on
    // the first call.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return m_ownsMaterial; }
    bool CastsShadows() const { return m_castShadows; }
    void SetCastsShadows(bool casts) { m_castShadows = casts; }

    void Collect(RenderFrameBuilder& builder) const override;

    static void Describe(ComponentType<MeshRenderer>& type);

    // Drawn for renderers without a material.
    static const Material& DefaultMaterial();

private:
    std::shared_ptr<const Mesh> m_mesh = Mesh::Builtin("box");
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    bool m_castShadows = true;
};

}  // namespace engine
