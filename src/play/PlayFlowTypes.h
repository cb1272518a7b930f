#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the level-flow types (game manager, level, the game's screens and their transition)
// so that scenes and templates can name them.
void RegisterPlayFlowTypes(engine::TypeRegistry& registry);
