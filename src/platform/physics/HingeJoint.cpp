#include "platform/physics/HingeJoint.h"

namespace engine {

void HingeJoint::Describe(ComponentType<HingeJoint>& t) {
    DescribeJoint(t);
    t.Field("m_useLimits", &HingeJoint::m_useLimits)
        .Field("m_minAngle", &HingeJoint::m_minAngle)
        .Field("m_maxAngle", &HingeJoint::m_maxAngle);
}

}  // namespace engine
