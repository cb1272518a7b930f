#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the gunpowder, detonator, hazards, enemies, tutorial and placement components.
void RegisterGameplayTypes(engine::TypeRegistry& registry);
