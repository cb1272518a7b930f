/*
 * Ties name strings to the C++ camera types in one call on the registry. The strings are separate
 * from the class names, so a class can be renamed in C++ while templates that use the string stay
 * valid.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraShake.h"
#include "platform/camera/CameraShakeTrigger.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.RegisterEnum<CameraClearFlags>("CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                                 {"Depth", CameraClearFlags::Depth},
                                                                 {"Nothing", CameraClearFlags::Nothing}});
    registry.Register<Camera>("Camera");
    registry.Register<CameraShake>("CameraShake");
    registry.Register<CameraShakeTrigger>("CameraShakeTrigger");
}

}  // namespace engine
