#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the settings pop-up, the small UI behaviours and the toolkit showcase.
void RegisterUiBehaviourTypes(engine::TypeRegistry& registry);
