#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the progression types (the level and stage counter) so that scenes can name them.
void RegisterProgressionTypes(engine::TypeRegistry& registry);
