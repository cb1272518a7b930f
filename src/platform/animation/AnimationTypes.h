#pragma once

namespace engine {

class TypeRegistry;

// Registers the Animator component, the "AnimatorController" and "AnimationClip" data assets
// (files under assets/Animations/) and the enumerations they use by name.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
