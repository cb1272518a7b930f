#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Data asset base of the palettes a palette manager cycles through by level index; no fields of
// its own. Concrete palettes (the game's ProjectPalette) register with RegisterPaletteType, which
// lets a list of palettes name assets of any registered palette type.
class SimplePaletteScriptable {
public:
    virtual ~SimplePaletteScriptable() = default;

    // Registers D as a data asset named `name` and as a palette type.
    template <class D>
    static void RegisterPaletteType(engine::TypeRegistry& registry, const std::string& name) {
        static_assert(std::is_base_of_v<SimplePaletteScriptable, D>);
        registry.RegisterAsset<D>(name);
        AddPaletteType(typeid(D), [](std::shared_ptr<void> asset) -> std::shared_ptr<SimplePaletteScriptable> {
            return std::static_pointer_cast<D>(asset);
        });
    }

    // Loads the palette asset at the resource path, whatever registered palette type it has.
    // Throws engine::ContentError naming the file when it is missing or not a palette.
    static std::shared_ptr<SimplePaletteScriptable> Load(engine::TemplateLibrary& library,
                                                         const engine::TypeRegistry& registry,
                                                         const std::string& resourcePath);

private:
    using Upcast = std::function<std::shared_ptr<SimplePaletteScriptable>(std::shared_ptr<void>)>;
    static void AddPaletteType(std::type_index type, Upcast upcast);
};

}  // namespace ZDGameplay

// A palette list entry: the resource path of a palette asset ("Data/Palettes/Meadow"), or null.
template <>
struct engine::FieldCodec<std::shared_ptr<ZDGameplay::SimplePaletteScriptable>> {
    static FieldAssign<std::shared_ptr<ZDGameplay::SimplePaletteScriptable>> Compile(const nlohmann::json& v,
                                                                                    CompileContext& ctx);
};
