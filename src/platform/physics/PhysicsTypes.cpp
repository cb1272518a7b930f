/*
 * Ties the physics components and their enumerations to the text names by which templates refer to
 * them, in a single call on the registry it is given.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // The names are written out by hand, so renaming an enumerator in C++ leaves existing
    // templates readable.
    registry.RegisterEnum<CapsuleDirection>(
        "CapsuleDirection", {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    registry.RegisterEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                   {"Acceleration", ForceMode::Acceleration},
                                                   {"Impulse", ForceMode::Impulse},
                                                   {"VelocityChange", ForceMode::VelocityChange}});
    // Only the concrete types get a name. What the colliders share is described from their own
    // Describe functions, as MeshCollider does through DescribeCollider.
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<ConeTwistJoint>("ConeTwistJoint");
}

}  // namespace engine
