/*
 * Hands one registry to the registration function of each engine module in turn; the modules keep
 * their own lists of types, so a new module joins by a call here.
 */
#include "platform/EngineTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterAudioTypes(registry);
    RegisterCameraTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimationTypes(registry);
}

}  // namespace engine
