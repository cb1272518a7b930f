#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class MeshRenderer;

// Colours by property name, read by the renderer's one lit shader. A material is either a shared
// data asset ("Materials/Grain", a file {"type": "Material", "_Color": [...], ...}), an inline
// material of a template (shared by every copy of that template), or a per-object copy made by
// MeshRenderer::GetMaterial().
//
// The shader's properties, always present:
//   "_Color"          tint, multiplied with "_BaseColor" (default white)
//   "_BaseColor"      albedo (default white)
//   "_EmissionColor"  added after lighting, not fogged (default black)
//   "_FogColor"       fog colour of this material; its alpha blends from the scene's fog colour
//                     (alpha 0, the default) to this colour (alpha 1)
// Other names may be set and read back; the shader ignores them.
//
// Main thread only, like every scene object.
class Material {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* BASE_COLOR = "_BaseColor";
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    static constexpr const char* FOG_COLOR = "_FogColor";

    Material();
    explicit Material(std::string name);
    // A copy has the same colours and the same batch as its source (see BatchId).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    void SetColor(const std::string& property, const Color& value);
    // The property's colour; an unknown name logs a warning naming the material and reads as
    // Color::Clear().
    Color GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const;

    // The shader's inputs without a name lookup (the renderer reads these for every instance).
    const Color& Tint() const { return m_color; }
    const Color& BaseColor() const { return m_baseColor; }
    const Color& EmissionColor() const { return m_emissionColor; }
    const Color& FogColor() const { return m_fogColor; }
    // _Color times _BaseColor.
    Color Albedo() const { return m_color * m_baseColor; }
    // What SetColor(EMISSION_COLOR, ...) does, for callers that set it every frame.
    void SetEmissionColor(const Color& value) {
        m_emissionColor = value;
        ColoursChanged();
    }

    // Materials with the same batch id differ at most in their colours, so the renderer draws all
    // objects of one mesh and one batch id in one instanced call. A new material starts a batch;
    // a copy joins its source's batch.
    uint64_t BatchId() const { return m_batchId; }

    // Configured fields of the asset file and of inline materials.
    static void Describe(FieldSet<Material>& fields);

    // The mesh renderers that draw with this material now, told when its colours change (the
    // renderer keeps a copy of them in its instance). Called by MeshRenderer.
    void AddDrawingRenderer(MeshRenderer& renderer, size_t& slot);
    void RemoveDrawingRenderer(size_t& slot);

private:
    void ColoursChanged();

    Color* FindBuiltin(const std::string& property);
    const Color* FindBuiltin(const std::string& property) const;

    std::string m_name;
    Color m_color = Color::White();
    Color m_baseColor = Color::White();
    Color m_emissionColor = Color::Black();
    Color m_fogColor = Color::Clear();
    std::vector<std::pair<std::string, Color>> m_otherColors;
    uint64_t m_batchId;
    std::vector<std::pair<MeshRenderer*, size_t*>> m_drawing;  // each renderer and its slot here
};

// A material field: the resource path of a material asset ("Materials/Grain"), an inline
// material {"_Color": [...], "_EmissionColor": "#000000"} (one material shared by every copy of
// the template), or null for none.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static FieldAssign<std::shared_ptr<Material>> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
