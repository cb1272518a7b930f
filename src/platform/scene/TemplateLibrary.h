#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/ServiceTable.h"
#include "platform/scene/Template.h"

namespace engine {

class TypeRegistry;

// Loads templates, scenes and data assets from the asset folder by resource path, compiles them
// once and shares the result. A resource path is relative to the asset folder and has no
// extension; it may not leave the folder ("..", absolute paths and empty segments are refused).
//
// An object of a template or scene may be a copy of another template:
//   {"name": "Barrel", "template": "Prefabs/Barrel", "position": [1, 0, 2]}
// builds that template's root object with its children in place; the instance may replace the
// root's name, tag, layer, active flag, position, rotation and scale, and add "children" after the
// root's own, nothing else. Object paths inside the nested template must be relative ("Mesh",
// "..") to resolve within the copy.
//
// Limits that keep broken or hostile content from exhausting the stack or the memory (each fault
// is a ContentError naming the file, the object and the field, as any other):
//   MAX_JSON_DEPTH     arrays and objects inside each other in one file;
//   MAX_OBJECT_DEPTH   objects under each other in one template or scene, nested templates in;
//   MAX_OBJECTS        objects one template or scene builds, its nested templates' included.
class TemplateLibrary {
public:
    static constexpr int MAX_JSON_DEPTH = 200;
    static constexpr int MAX_OBJECT_DEPTH = 64;
    static constexpr size_t MAX_OBJECTS = 20000;

    TemplateLibrary(const TypeRegistry& registry, std::string assetRoot);

    const std::string& AssetRoot() const { return m_assetRoot; }
    // The template at "Prefabs/Screens/GameScreen"; throws ContentError naming the file and the
    // fault when it is missing or wrong. Nothing is cached for a template that failed.
    std::shared_ptr<const Template> Get(const std::string& resourcePath);
    std::shared_ptr<const Template> Get(const TemplateRef& ref) { return Get(ref.Path()); }
    // A scene file ("Scenes/J01"): several roots.
    std::shared_ptr<const Template> GetScene(const std::string& resourcePath);
    // Compiles JSON text directly (tests, tools); `label` names it in messages.
    std::shared_ptr<const Template> CompileText(const std::string& text, const std::string& label, bool isScene);

    // A data asset of the given registered type.
    std::shared_ptr<void> GetAsset(const std::string& resourcePath, std::type_index type);
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& resourcePath) {
        return std::static_pointer_cast<T>(GetAsset(resourcePath, typeid(T)));
    }

    // The JSON of content text (comments allowed), nested at most MAX_JSON_DEPTH deep; every fault
    // is a ContentError naming `label`. Input scripts and level solutions are read this way too.
    static nlohmann::json ParseJson(const std::string& text, const std::string& label);

    bool Exists(const std::string& resourcePath) const;
    // Full file path of a resource path with the given extension; throws ContentError for a path
    // that is not a plain relative path.
    std::string FilePath(const std::string& resourcePath, const std::string& extension = ".json") const;
    static bool IsSafeResourcePath(const std::string& resourcePath);

    void Clear();

    // Caches of assets that other modules decode for templates (audio clips), one per type; they
    // go with the library, and so with its World.
    ServiceTable& Caches() { return m_caches; }

private:
    std::shared_ptr<const Template> Compile(const nlohmann::json& doc, const std::string& resourcePath,
                                            const std::string& file, bool isScene);
    nlohmann::json ReadJsonFile(const std::string& file) const;

    const TypeRegistry& m_registry;
    std::string m_assetRoot;
    std::unordered_map<std::string, std::shared_ptr<const Template>> m_templates;
    std::unordered_map<std::string, std::shared_ptr<void>> m_assets;
    ServiceTable m_caches;
};

// A data asset field: the resource path of a data file of type T ("Data/Palettes/Default").
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<DescribedRecord<T>>> {
    static FieldAssign<std::shared_ptr<T>> Compile(const nlohmann::json& v, CompileContext& ctx) {
        if (v.is_null()) return detail::AssignConstant(std::shared_ptr<T>());
        if (!v.is_string()) ctx.Fail("expected the resource path of a data asset, got " + v.dump());
        std::shared_ptr<T> asset;
        try {
            asset = ctx.Library().template GetAsset<T>(v.get<std::string>());
        } catch (const ContentError& e) {
            ctx.Fail(std::string("cannot load data asset: ") + e.what());
        }
        return detail::AssignConstant(asset);
    }
};

}  // namespace engine
