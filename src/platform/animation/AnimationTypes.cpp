/*
 * Gives the registry the names under which templates refer to the animation layer: the update
 * modes, the two asset types, and the Animator component whose fields use them.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                                     {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    registry.RegisterAsset<AnimationClip>("AnimationClip");
    registry.RegisterAsset<AnimatorController>("AnimatorController");
    registry.Register<Animator>("Animator");
}

}  // namespace engine
