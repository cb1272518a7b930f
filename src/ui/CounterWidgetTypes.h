#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the counter widgets (coins, resources, experience bar, score, timer) and their
// enumerations.
void RegisterCounterWidgetTypes(engine::TypeRegistry& registry);
