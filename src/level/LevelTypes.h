#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the level-assembly types (scenario manager, chunk, difficulty asset, camera framing,
// palettes, recolouring) so that scenes and templates can name them.
void RegisterLevelTypes(engine::TypeRegistry& registry);
