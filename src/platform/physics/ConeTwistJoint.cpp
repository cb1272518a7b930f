#include "platform/physics/ConeTwistJoint.h"

namespace engine {

void ConeTwistJoint::Describe(ComponentType<ConeTwistJoint>& t) {
    DescribeJoint(t);
    t.Field("m_swingAxis", &ConeTwistJoint::m_swingAxis)
        .Field("m_swingSpan1", &ConeTwistJoint::m_swingSpan1)
        .Field("m_swingSpan2", &ConeTwistJoint::m_swingSpan2)
        .Field("m_twistSpan", &ConeTwistJoint::m_twistSpan);
}

}  // namespace engine
