#pragma once

#include "platform/physics/Joint.h"

namespace engine {

// A ball joint with limits (a shoulder, a hip, a neck): the connected body may swing away from
// `axis` inside a cone and twist about it. `swingAxis` (local, made perpendicular to `axis`) sets
// which way swing span 1 is measured.
class ConeTwistJoint final : public Joint {
public:
    const Vector3& SwingAxis() const { return m_swingAxis; }
    float SwingSpan1() const { return m_swingSpan1; }
    float SwingSpan2() const { return m_swingSpan2; }
    float TwistSpan() const { return m_twistSpan; }
    void SetSwingAxis(const Vector3& axis);
    // Degrees.
    void SetSpans(float swingSpan1, float swingSpan2, float twistSpan);

    static void Describe(ComponentType<ConeTwistJoint>& t);

private:
    Vector3 m_swingAxis{0, 1, 0};
    float m_swingSpan1 = 45.0f;  // degrees
    float m_swingSpan2 = 45.0f;
    float m_twistSpan = 20.0f;
};

}  // namespace engine
