#pragma once

#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderComponent.h"
#include "platform/scene/TransformWatch.h"

namespace engine {

class MeshInstances;

// Draws a mesh with a material at its object's transform. Configured fields:
//   "mesh"      built-in mesh name ("box", "sphere", "cylinder", "capsule", "plane", "quad")
//   "material"  material asset path, inline colours, or null (drawn white)
//   "castShadows"  whether it casts a shadow from a light that has shadows (default true; flat
//               marks on the floor and the many grains of poured powder do not)
// Material semantics follow the common engines: GetSharedMaterial() is the material assigned to
// the renderer (changing it changes every renderer that shares it); GetMaterial() makes, on its
// first call, a copy owned by this renderer, assigns it and returns it, so later changes affect
// this object alone (later calls return the same copy). The copy stays in its source's draw batch.
//
// The Renderer keeps the renderer's instance from frame to frame (MeshInstances): it hears of the
// changes of the transform, the layer and the material's colours, and the setters here tell it of
// the rest.
class MeshRenderer final : public RenderComponent {
public:
    ~MeshRenderer() override;

    const std::shared_ptr<const Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    // The assigned material; nullptr when none is assigned.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    // Assigns a material (shared with whoever else holds it); drops this renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the assigned one (or from a white material) on
    // the first call.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return m_ownsMaterial; }
    bool CastsShadows() const { return m_castShadows; }
    void SetCastsShadows(bool casts);

    // Drawn through the Renderer's MeshInstances, which the Renderer updates itself.
    void Collect(RenderFrameBuilder&) const override {}

    static void Describe(ComponentType<MeshRenderer>& type);

    // Drawn for renderers without a material.
    static const Material& DefaultMaterial();

    // Called by the material this renderer draws with.
    void MaterialColoursChanged();

private:
    friend class MeshInstances;
    struct Watch : TransformWatch {
        explicit Watch(MeshRenderer& r) : renderer(r) {}
        MeshRenderer& renderer;
    };

    // The drawn instance's batch changes with these.
    void Rebatch();
    void ObserveMaterial();
    void StopObservingMaterial();

    std::shared_ptr<const Mesh> m_mesh = Mesh::Builtin("box");
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    bool m_castShadows = true;

    // The Renderer's instance (see MeshInstances); kept by it.
    MeshInstances* m_instances = nullptr;
    Watch m_watch{*this};
    size_t m_batch = SIZE_MAX;
    size_t m_instance = 0;
    size_t m_recolourSlot = SIZE_MAX;
    Material* m_observed = nullptr;  // the material whose list of drawing renderers holds this one
    size_t m_observedSlot = 0;
};

}  // namespace engine
