#pragma once

namespace engine {
class TypeRegistry;
}

namespace ZDGameplay {

// Registers the motion toolkit's components and enumerations (splines, spline drawing and
// placement, pattern movement, the alternative controls) so that templates and scenes can name them.
void RegisterMotionTypes(engine::TypeRegistry& registry);

}  // namespace ZDGameplay
