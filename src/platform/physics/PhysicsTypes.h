#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics component types and their enumerations under the names templates use:
// "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "HingeJoint",
// "ConeTwistJoint"; enums "CapsuleDirection", "ForceMode".
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
