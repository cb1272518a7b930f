/*
 * Loads palette assets whose concrete type is known only from the asset file, and compiles palette
 * fields from a resource path. Registration stores one upcast per concrete type; loading reads the
 * type name from the file, resolves it through the registry, and applies the matching upcast to
 * the untyped pointer the library returns. A palette type must therefore be registered before an
 * asset of it is loaded.
 */
#include "level/SimplePaletteScriptable.h"

#include <fstream>
#include <unordered_map>

#include "platform/scene/ContentError.h"
#include "platform/scene/TemplateLibrary.h"

namespace ZDGameplay {

namespace {

// A function-local static, so the table is constructed on first use however early a registration
// runs.
std::unordered_map<std::type_index, std::function<std::shared_ptr<SimplePaletteScriptable>(std::shared_ptr<void>)>>&
PaletteTypes() {
    static std::unordered_map<std::type_index,
                              std::function<std::shared_ptr<SimplePaletteScriptable>(std::shared_ptr<void>)>>
        types;
    return types;
}

// The "type" member of a data asset file; the library then loads and checks the rest.
std::string AssetTypeName(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::ContentError(file + ": no palette asset");
    // Exceptions are off and comments are allowed, so malformed JSON gives a discarded value,
    // which fails the object test below and is reported as a ContentError.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        throw engine::ContentError(file + ": a data asset names its \"type\"");
    return doc["type"].get<std::string>();
}

}  // namespace

void SimplePaletteScriptable::AddPaletteType(std::type_index type, Upcast upcast) {
    PaletteTypes()[type] = std::move(upcast);
}

std::shared_ptr<SimplePaletteScriptable> SimplePaletteScriptable::Load(engine::TemplateLibrary& library,
                                                                       const engine::TypeRegistry& registry,
                                                                       const std::string& resourcePath) {
    const std::string file = library.FilePath(resourcePath);
    const std::string typeName = AssetTypeName(file);
    const engine::TypeRegistry::AssetTypeInfo* info = registry.FindAsset(typeName);
    auto upcast = info ? PaletteTypes().find(info->type) : PaletteTypes().end();
    if (upcast == PaletteTypes().end())
        throw engine::ContentError(file + ": is a " + typeName + ", not a registered palette type");
    // A null info took the end iterator and threw above, so it is valid here. The upcast has to
    // belong to info->type, because a void pointer may only be cast back to the type it came from.
    return upcast->second(library.GetAsset(resourcePath, info->type));
}

}  // namespace ZDGameplay

engine::FieldAssign<std::shared_ptr<ZDGameplay::SimplePaletteScriptable>>
engine::FieldCodec<std::shared_ptr<ZDGameplay::SimplePaletteScriptable>>::Compile(const nlohmann::json& v,
                                                                                CompileContext& ctx) {
    using Palette = std::shared_ptr<ZDGameplay::SimplePaletteScriptable>;
    if (v.is_null()) return detail::AssignConstant(Palette());
    if (!v.is_string()) ctx.Fail("expected the resource path of a palette asset, got " + v.dump());
    Palette palette;
    // Only a ContentError becomes a field failure; other exceptions pass through unchanged.
    try {
        palette = ZDGameplay::SimplePaletteScriptable::Load(ctx.Library(), ctx.Registry(), v.get<std::string>());
    } catch (const ContentError& e) {
        ctx.Fail(std::string("cannot load palette: ") + e.what());
    }
    return detail::AssignConstant(palette);
}
