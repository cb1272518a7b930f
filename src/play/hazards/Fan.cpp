/*
 * Turns damage into a stopped fan: the flag set here ends FanBlow's spinning and pushing, and
 * StopFan starts the blades' wind-down.
 */
#include "play/hazards/Fan.h"

#include "play/hazards/FanBlow.h"

void Fan::DoDamage(bool /*autoDamage*/) {
    // While this is unset, FanBlow::OnUpdate adds its full turn every frame, which would hide the
    // slow-down.
    Destructed = true;
    if (m_fanParticles) m_fanParticles->SetActive(false);
    if (m_fanSmoke) m_fanSmoke->SetActive(true);
    TriggerHaptics();
    if (m_fanBlades) m_fanBlades->StopFan();
}

void Fan::Describe(engine::ComponentType<Fan>& t) {
    DescribeBase(t);
    t.Field("m_fanBlades", &Fan::m_fanBlades)
        .Field("m_fanParticles", &Fan::m_fanParticles)
        .Field("m_fanSmoke", &Fan::m_fanSmoke);
}
