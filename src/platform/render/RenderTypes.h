#pragma once

namespace engine {

class TypeRegistry;

// Registers the rendering components (MeshRenderer, Light, LineRenderer, ParticleEffect,
// RenderEnvironment), the Material asset type and the enumerations they use by name.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
