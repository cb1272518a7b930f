/*
 * Keeps a hinge's angle limits and the switch that enables them, storing all three before one
 * Changed call.
 */
#include "platform/physics/HingeJoint.h"

namespace engine {

void HingeJoint::SetLimits(bool useLimits, float minAngle, float maxAngle) {
    m_useLimits = useLimits;
    m_minAngle = minAngle;
    m_maxAngle = maxAngle;
    Changed();
}

void HingeJoint::Describe(ComponentType<HingeJoint>& t) {
    DescribeJoint(t);
    t.Field("m_useLimits", &HingeJoint::m_useLimits)
        .Field("m_minAngle", &HingeJoint::m_minAngle)
        .Field("m_maxAngle", &HingeJoint::m_maxAngle);
}

}  // namespace engine
