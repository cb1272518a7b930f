#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Operation.h"
#include "platform/scene/TypeRegistry.h"

// Recognises quick straight swipes of the pointer in four directions and runs the configured
// actions of that direction when the finger lifts: the swipe must be longer than m_minDist pixels,
// faster than m_minSpeed pixels per second of game time, and within m_maxAngleDiff degrees of an
// axis (all strict). Horizontal directions are tested first; at most one direction runs per
// release. A press that began on the UI is no swipe.
//
// Configured fields: m_maxAngleDiff (degrees, default 45), m_minDist (pixels, 60), m_minSpeed
// (pixels per second, 1500), m_onSwipeUp, m_onSwipeDown, m_onSwipeLeft, m_onSwipeRight (action
// lists).
class SwipeDetector : public engine::Component {
public:
    static void Describe(engine::ComponentType<SwipeDetector>& type);

    void OnUpdate() override;

private:
    void Release(engine::Vector2 position, double now);

    float m_maxAngleDiff = 45;
    float m_minDist = 60;
    float m_minSpeed = 1500;
    engine::ActionList m_onSwipeUp;
    engine::ActionList m_onSwipeDown;
    engine::ActionList m_onSwipeLeft;
    engine::ActionList m_onSwipeRight;
    engine::Vector2 m_startPos;
    float m_mouseDownTime = 0;
    bool m_pressOnUi = false;
};
