#pragma once

namespace engine {
class TypeRegistry;
}

// Registers every component, data asset and enumeration of the game and its toolkit, folder by
// folder, so that templates and scenes can name them. The one list of the game's types.
void RegisterGameTypes(engine::TypeRegistry& registry);
