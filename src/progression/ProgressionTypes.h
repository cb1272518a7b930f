#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the progression types (the level and stage counter, the bank and resources, upgrades
// and offline earnings, experience, scores) and their data assets so that scenes can name them.
void RegisterProgressionTypes(engine::TypeRegistry& registry);
