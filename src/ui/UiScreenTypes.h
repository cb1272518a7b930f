#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the screen stack and the screen base component so that templates can name them.
void RegisterUiScreenTypes(engine::TypeRegistry& registry);
