#pragma once

namespace engine {
class TypeRegistry;
}

namespace ZDCore {

// Registers the core's components (the game's SaveDataInterface, the routine helper) so that
// scenes can name them. Called once from RegisterGameTypes.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace ZDCore
