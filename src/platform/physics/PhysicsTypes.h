#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics, camera and pointer component types and their enumerations under the names
// templates use: "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
// "HingeJoint", "ConeTwistJoint", "Camera"; enums "CapsuleDirection", "ForceMode",
// "CameraClearFlags".
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
