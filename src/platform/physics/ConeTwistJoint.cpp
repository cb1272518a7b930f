/*
 * Keeps the swing axis and angular limits of a ball joint and calls Changed after each update.
 */
#include "platform/physics/ConeTwistJoint.h"

namespace engine {

void ConeTwistJoint::SetSwingAxis(const Vector3& axis) {
    m_swingAxis = axis;
    Changed();
}

// Sets all three limits in degrees before a single Changed call, so no half-updated set is
// announced.
void ConeTwistJoint::SetSpans(float swingSpan1, float swingSpan2, float twistSpan) {
    m_swingSpan1 = swingSpan1;
    m_swingSpan2 = swingSpan2;
    m_twistSpan = twistSpan;
    Changed();
}

void ConeTwistJoint::Describe(ComponentType<ConeTwistJoint>& t) {
    DescribeJoint(t);
    t.Field("m_swingAxis", &ConeTwistJoint::m_swingAxis)
        .Field("m_swingSpan1", &ConeTwistJoint::m_swingSpan1)
        .Field("m_swingSpan2", &ConeTwistJoint::m_swingSpan2)
        .Field("m_twistSpan", &ConeTwistJoint::m_twistSpan);
}

}  // namespace engine
