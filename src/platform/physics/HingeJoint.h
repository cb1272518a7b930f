#pragma once

#include "platform/physics/Joint.h"

namespace engine {

// Lets the two bodies turn about `axis` through `anchor` only (an elbow, a knee, a door).
class HingeJoint final : public Joint {
public:
    bool UseLimits() const { return m_useLimits; }
    float MinAngle() const { return m_minAngle; }
    float MaxAngle() const { return m_maxAngle; }
    // Degrees from the pose at which the joint came into existence.
    void SetLimits(bool useLimits, float minAngle, float maxAngle);

    static void Describe(ComponentType<HingeJoint>& t);

private:
    bool m_useLimits = false;
    float m_minAngle = -90.0f;  // degrees from the rest pose
    float m_maxAngle = 90.0f;
};

}  // namespace engine
