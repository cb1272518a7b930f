#pragma once

namespace engine {
class TypeRegistry;
}

namespace ZDCore::UI {

// Registers the core UI components: CoreUIInterface, UIAnimator, PopUpInfo, ZandrelCanvas.
void RegisterCoreUiTypes(engine::TypeRegistry& registry);

}  // namespace ZDCore::UI
