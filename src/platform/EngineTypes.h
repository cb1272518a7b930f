#pragma once

namespace engine {

class TypeRegistry;

// Registers every component and asset type of the engine layer (bodies, colliders, renderers,
// cameras, canvas UI, animators, audio sources) so that templates and scenes can name them.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
