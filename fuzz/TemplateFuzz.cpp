// Template and scene compilation on any text, with every type of the engine and the game
// registered and the repository's assets to copy nested templates from.
//
// Each input is compiled twice, as a template and as a scene. The only error is a ContentError
// (starting with the file at fault); a compiled result holds at most MAX_OBJECTS objects in pre-order,
// every one of them with a known type for each component, and a template has one root.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "app/GameTypes.h"
#include "platform/EngineTypes.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TypeRegistry.h"

namespace {

const char* const LABEL = "fuzz.json";

engine::TemplateLibrary& Library() {
    static engine::TypeRegistry registry;
    // The library keeps what it compiled from the asset folder (nested templates) between inputs;
    // a text compiled by CompileText is never kept, so no input changes what the next one sees.
    static std::unique_ptr<engine::TemplateLibrary> library = [] {
        engine::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        return std::make_unique<engine::TemplateLibrary>(registry, FUSELINE_ASSET_DIR);
    }();
    return *library;
}

void CheckCompiled(const engine::Template& compiled, bool isScene) {
    fuzzcheck::Check(compiled.nodes.size() <= engine::TemplateLibrary::MAX_OBJECTS, "more objects than the limit");
    for (size_t i = 0; i < compiled.nodes.size(); ++i) {
        const engine::TemplateNode& node = compiled.nodes[i];
        fuzzcheck::Check(node.parent < static_cast<int>(i), "a child before its parent at node " + std::to_string(i));
        for (const engine::TemplateComponent& component : node.components)
            fuzzcheck::Check(component.type != nullptr, "a component without a type at node " + std::to_string(i));
    }
    if (!isScene) fuzzcheck::Check(compiled.Roots().size() == 1, "a template without exactly one root");
}

void Compile(const std::string& text, bool isScene) {
    std::shared_ptr<const engine::Template> compiled;
    try {
        compiled = Library().CompileText(text, LABEL, isScene);
    } catch (const engine::ContentError& e) {
        // The text's own label, or the file of a nested template the fault is in.
        const std::string what = e.what();
        fuzzcheck::Check(what.rfind(LABEL, 0) == 0 || what.rfind(FUSELINE_ASSET_DIR, 0) == 0,
                         "a content error that does not start with the file: " + what);
        return;
    }
    fuzzcheck::Check(compiled != nullptr, "nothing compiled and no error");
    CheckCompiled(*compiled, isScene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Compile(text, false);
    Compile(text, true);
    return 0;
}
