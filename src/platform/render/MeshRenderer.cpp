/*
 * Passes a mesh, a material and the object's transform to the frame builder, and tracks whether
 * the material is shared or this renderer's own. m_ownsMaterial holds that state: GetMaterial
 * copies once and sets it, and SetSharedMaterial clears it, so the next GetMaterial copies again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Material& MeshRenderer::GetMaterial() {
    if (!m_ownsMaterial) {
        // Copies made from the default material keep its batch id, so recoloured renderers that
        // had no material still batch together.
        m_material = std::make_shared<Material>(m_material ? *m_material : DefaultMaterial());
        m_material->SetName(m_material->Name() + " (Instance)");
        m_ownsMaterial = true;
    }
    return *m_material;
}

void MeshRenderer::Collect(RenderFrameBuilder& builder) const {
    if (!m_mesh) return;
    const Material& material = m_material ? *m_material : DefaultMaterial();
    const SceneObject& object = GetSceneObject();
    builder.AddMeshInstance(*m_mesh, material, object.Layer(), object.GetTransform().LocalToWorldMatrix(), m_castShadows);
}

const Material& MeshRenderer::DefaultMaterial() {
    // A single static instance gives all renderers without a material the same batch id.
    static const Material material("Default");
    return material;
}

void MeshRenderer::Describe(ComponentType<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::m_mesh)
        .Field("material", &MeshRenderer::m_material)
        .Field("castShadows", &MeshRenderer::m_castShadows);
}

}  // namespace engine
