#pragma once

namespace engine {

class TypeRegistry;

// Registers the camera components ("Camera", "CameraShake", "CameraShakeTrigger") and the
// "CameraClearFlags" enumeration under the names templates use.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
