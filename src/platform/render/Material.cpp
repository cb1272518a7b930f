/*
 * Keeps a material's colours, passes changes on to the mesh renderers drawing with it, and turns
 * JSON values into shared material pointers. A colour write first tries the four built-in
 * properties; a hit is stored and the registered renderers are told, while other names go to a
 * list whose changes are not announced. Renderers register with a slot variable that the material
 * rewrites when it compacts its list, so that variable must stay at its address until removal. The
 * codec fills inline materials through the same field table that Describe builds.
 */
#include "platform/render/Material.h"

#include <atomic>

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TemplateLibrary.h"

namespace engine {

namespace {
uint64_t NextBatchId() {
    // Ids start at 1, and the atomic increment gives concurrent callers different ones.
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Material::Material() : Material("Material") {}

Material::Material(std::string name) : m_name(std::move(name)), m_batchId(NextBatchId()) {}

// The list of drawing renderers is not copied: they draw with the source, so a copy starts with
// none.
Material::Material(const Material& other)
    : m_name(other.m_name),
      m_color(other.m_color),
      m_baseColor(other.m_baseColor),
      m_emissionColor(other.m_emissionColor),
      m_fogColor(other.m_fogColor),
      m_otherColors(other.m_otherColors),
      m_batchId(other.m_batchId) {}

Color* Material::FindBuiltin(const std::string& property) {
    return const_cast<Color*>(static_cast<const Material*>(this)->FindBuiltin(property));
}

const Color* Material::FindBuiltin(const std::string& property) const {
    if (property == COLOR) return &m_color;
    if (property == BASE_COLOR) return &m_baseColor;
    if (property == EMISSION_COLOR) return &m_emissionColor;
    if (property == FOG_COLOR) return &m_fogColor;
    return nullptr;
}

void Material::SetColor(const std::string& property, const Color& value) {
    if (Color* builtin = FindBuiltin(property)) {
        *builtin = value;
        ColoursChanged();
        return;
    }
    for (auto& [name, colour] : m_otherColors)
        if (name == property) {
            colour = value;
            return;
        }
    // Reached only when the name is absent, so names in the list stay unique.
    m_otherColors.emplace_back(property, value);
}

Color Material::GetColor(const std::string& property) const {
    if (const Color* builtin = FindBuiltin(property)) return *builtin;
    for (const auto& [name, colour] : m_otherColors)
        if (name == property) return colour;
    Log::Warning("material '" + m_name + "' has no colour property '" + property + "'");
    return Color::Clear();
}

void Material::AddDrawingRenderer(MeshRenderer& renderer, size_t& slot) {
    slot = m_drawing.size();
    m_drawing.emplace_back(&renderer, &slot);
}

void Material::RemoveDrawingRenderer(size_t& slot) {
    // The last entry fills the gap, so order is not kept. With three entries, removing slot 0
    // moves entry 2 to index 0 and writes 0 into its slot variable; removing slot 2 only pops.
    if (slot + 1 != m_drawing.size()) {
        m_drawing[slot] = m_drawing.back();
        *m_drawing[slot].second = slot;
    }
    m_drawing.pop_back();
}

void Material::ColoursChanged() {
    // A callback must not add or remove renderers on this material, as that would invalidate the
    // loop's iterators.
    for (const auto& [renderer, slot] : m_drawing) renderer->MaterialColoursChanged();
}

bool Material::HasColor(const std::string& property) const {
    if (FindBuiltin(property)) return true;
    for (const auto& entry : m_otherColors)
        if (entry.first == property) return true;
    return false;
}

void Material::Describe(FieldSet<Material>& fields) {
    fields.Field("name", &Material::m_name)
        .Field(COLOR, &Material::m_color)
        .Field(BASE_COLOR, &Material::m_baseColor)
        .Field(EMISSION_COLOR, &Material::m_emissionColor)
        .Field(FOG_COLOR, &Material::m_fogColor);
}

FieldAssign<std::shared_ptr<Material>> FieldCodec<std::shared_ptr<Material>>::Compile(const nlohmann::json& v,
                                                                                     CompileContext& ctx) {
    if (v.is_null()) return detail::AssignConstant(std::shared_ptr<Material>());
    if (v.is_string()) {
        try {
            auto asset = ctx.Library().GetAsset<Material>(v.get<std::string>());
            if (asset->Name() == "Material") asset->SetName(v.get<std::string>());  // unnamed in its file
            return detail::AssignConstant(asset);
        } catch (const ContentError& e) {
            ctx.Fail(std::string("cannot load material: ") + e.what());
        }
    }
    if (!v.is_object())
        ctx.Fail("expected the resource path of a material or an object of colours, got " + v.dump());
    FieldSet<Material> fields;
    Material::Describe(fields);
    auto setters = CompileFields(fields.Fields(), v, ctx, {});
    auto material = std::make_shared<Material>("Inline material");
    InstanceContext none;
    // The setters run once, here, with an empty instance context; the constant assignment then
    // hands out this same pointer each time.
    for (const auto& set : setters) set(material.get(), none);
    return detail::AssignConstant(material);
}

}  // namespace engine
