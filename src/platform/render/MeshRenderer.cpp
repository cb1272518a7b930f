#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshInstances.h"
#include "platform/scene/SceneObject.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    // Normally gone already (OnDisable runs before any destruction).
    DetachFromRenderer();
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    m_mesh = std::move(mesh);
    Rebatch();
}

void MeshRenderer::SetCastsShadows(bool casts) {
    if (m_castShadows == casts) return;
    m_castShadows = casts;
    Rebatch();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    StopObservingMaterial();  // the old material may go with the assignment
    m_material = std::move(material);
    m_ownsMaterial = false;
    Rebatch();
}

Material& MeshRenderer::GetMaterial() {
    if (!m_ownsMaterial) {
        // The copy has the same colours and batch: the instance stands; only its colours now
        // come from the copy. The shared one is left first, as it may go with the assignment.
        const bool observed = m_observed != nullptr;
        StopObservingMaterial();
        m_material = std::make_shared<Material>(m_material ? *m_material : DefaultMaterial());
        m_material->SetName(m_material->Name() + " (Instance)");
        m_ownsMaterial = true;
        if (observed) ObserveMaterial();
    }
    return *m_material;
}

void MeshRenderer::Rebatch() {
    if (m_instances) m_instances->Rebatch(*this);
}

void MeshRenderer::MaterialColoursChanged() {
    if (m_instances) m_instances->Recolour(*this);
}

void MeshRenderer::ObserveMaterial() {
    if (!m_material) return;
    m_observed = m_material.get();
    m_observed->AddDrawingRenderer(*this, m_observedSlot);
}

void MeshRenderer::StopObservingMaterial() {
    if (!m_observed) return;
    m_observed->RemoveDrawingRenderer(m_observedSlot);
    m_observed = nullptr;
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
