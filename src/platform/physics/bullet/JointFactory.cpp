/*
 * Turns a joint component into a Bullet constraint. The anchor and axes are read through the
 * joint's transform as one world-space frame, which is then expressed in the local space of each
 * body, so the poses the bodies have at the call fix how they are joined. The caller owns the
 * result; nothing here adds it to a world.
 */
#include "platform/physics/bullet/JointFactory.h"

#include <cmath>

#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/scene/Transform.h"

namespace engine::physics_detail {
namespace {

constexpr btScalar DEG_TO_RAD = SIMD_PI / 180.0f;

// The joint's frame in world space: origin at the anchor, x along the axis, y towards `swing`.
btTransform JointFrame(const Joint& joint, const Vector3& swing) {
    const Transform& t = joint.GetTransform();
    btVector3 x = ToBt(t.TransformDirection(joint.Axis()));
    if (x.fuzzyZero()) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(t.TransformDirection(swing));
    // Only the part of the swing direction at right angles to x is kept: with x = (1, 0, 0), a
    // swing of (1, 1, 0) becomes (0, 1, 0).
    y -= x * x.dot(y);
    if (y.fuzzyZero()) {  // swing axis along the axis: any perpendicular will do
        // The helper must not be nearly parallel to x, or the projection would vanish again; x =
        // (1, 0, 0) picks (0, 1, 0).
        btVector3 helper = std::fabs(x.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
        y = helper - x * x.dot(helper);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    // btMatrix3x3 takes its elements row by row, so this order puts the axes in the columns; Hinge
    // reads its axis back from column 0.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(t.TransformPoint(joint.Anchor())));
}

std::unique_ptr<btTypedConstraint> ConeTwist(const ConeTwistJoint& joint, btRigidBody& a, btRigidBody* b) {
    btTransform frame = JointFrame(joint, joint.SwingAxis());
    btTransform inA = a.getWorldTransform().inverse() * frame;
    auto c = b ? std::make_unique<btConeTwistConstraint>(a, *b, inA, b->getWorldTransform().inverse() * frame)
               : std::make_unique<btConeTwistConstraint>(a, inA);
    c->setLimit(joint.SwingSpan1() * DEG_TO_RAD, joint.SwingSpan2() * DEG_TO_RAD, joint.TwistSpan() * DEG_TO_RAD);
    return c;
}

std::unique_ptr<btTypedConstraint> Hinge(const Joint& joint, btRigidBody& a, btRigidBody* b) {
    btTransform frame = JointFrame(joint, Vector3{0, 1, 0});
    btVector3 pivot = frame.getOrigin(), axis = frame.getBasis().getColumn(0);
    const btTransform& poseA = a.getWorldTransform();
    // A point needs the full inverse pose, a direction only the inverse rotation, which is the
    // transpose.
    btVector3 pivotA = poseA.inverse() * pivot, axisA = poseA.getBasis().transpose() * axis;
    std::unique_ptr<btHingeConstraint> c;
    if (b) {
        const btTransform& poseB = b->getWorldTransform();
        c = std::make_unique<btHingeConstraint>(a, *b, pivotA, poseB.inverse() * pivot, axisA,
                                                poseB.getBasis().transpose() * axis, false);
    } else {
        c = std::make_unique<btHingeConstraint>(a, pivotA, axisA, false);
    }
    const auto* hinge = dynamic_cast<const HingeJoint*>(&joint);
    // Without setLimit a Bullet hinge turns freely.
    if (hinge && hinge->UseLimits()) c->setLimit(hinge->MinAngle() * DEG_TO_RAD, hinge->MaxAngle() * DEG_TO_RAD);
    return c;
}

}  // namespace

std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& a, btRigidBody* b) {
    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) return ConeTwist(*cone, a, b);
    return Hinge(joint, a, b);
}

}  // namespace engine::physics_detail
