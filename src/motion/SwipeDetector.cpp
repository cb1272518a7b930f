/*
 * Judges a swipe by its two end points alone: OnUpdate stores the position, the time and the UI
 * flag of a press, and Release measures the straight line from there to the lifting point. The
 * path in between is not looked at. The stored press lasts across frames, and a press is handled
 * before a release so that both may fall in one frame.
 */
#include "motion/SwipeDetector.h"

#include <cmath>
#include <numbers>

#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace {

// A swipe exactly on a diagonal lies at the threshold from both axes; the strict tests must not
// let rounding in the angle push it to either side.
constexpr double ANGLE_TOLERANCE = 1e-6;

// The angle in degrees between `v` and the unit axis (ax, ay), in double precision.
double AngleTo(double vx, double vy, double ax, double ay) {
    // The cross product over the dot product gives the angle without normalising v, and abs folds
    // both sides into 0 to 180. For (-100, 20) against the axis (-1, 0) this is atan2(20, 100),
    // about 11.3 degrees.
    return std::atan2(std::abs(vx * ay - vy * ax), vx * ax + vy * ay) * 180.0 / std::numbers::pi;
}

bool Within(double angle, double limit) { return angle < limit - ANGLE_TOLERANCE; }

}  // namespace

void SwipeDetector::Describe(engine::ComponentType<SwipeDetector>& type) {
    type.Field("m_maxAngleDiff", &SwipeDetector::m_maxAngleDiff)
        .Field("m_minDist", &SwipeDetector::m_minDist)
        .Field("m_minSpeed", &SwipeDetector::m_minSpeed)
        .Field("m_onSwipeUp", &SwipeDetector::m_onSwipeUp)
        .Field("m_onSwipeDown", &SwipeDetector::m_onSwipeDown)
        .Field("m_onSwipeLeft", &SwipeDetector::m_onSwipeLeft)
        .Field("m_onSwipeRight", &SwipeDetector::m_onSwipeRight);
}

void SwipeDetector::OnUpdate() {
    engine::World& world = GetWorld();
    const engine::Input& input = world.GetInput();
    const double now = world.GetTime().GameTime();
    if (input.PointerWentDown()) {
        m_startPos = input.PointerPosition();
        m_mouseDownTime = static_cast<float>(now);
        const engine::UiSystem* ui = engine::UiSystem::Find(world);
        m_pressOnUi = ui && ui->Events().PressBeganOverUi();
    }
    if (input.PointerReleased() && !m_pressOnUi) Release(input.PointerPosition(), now);
}

void SwipeDetector::Release(engine::Vector2 position, double now) {
    const double vx = static_cast<double>(position.x) - static_cast<double>(m_startPos.x);
    const double vy = static_cast<double>(position.y) - static_cast<double>(m_startPos.y);
    const double distance = std::hypot(vx, vy);
    const double seconds = now - static_cast<double>(m_mouseDownTime);
    // A stroke without distance or duration divides 0 by 0; the negated comparison rejects that
    // NaN. 200 pixels in 0.1 s make 2000 pixels per second, which passes the default limits.
    if (!(distance / seconds > static_cast<double>(m_minSpeed)) || !(distance > static_cast<double>(m_minDist))) return;
    const double limit = static_cast<double>(m_maxAngleDiff);
    // One angle serves both horizontal directions, since the angle to the right is 180 - a: (100,
    // 20) gives a = 168.7 and so 11.3 to the right.
    const double a = AngleTo(vx, vy, -1, 0);
    if (Within(a, limit)) {
        m_onSwipeLeft.Invoke();
    } else if (Within(180 - a, limit)) {
        m_onSwipeRight.Invoke();
    } else {
        // Up is positive y. With a limit above 45 the sectors overlap, and a stroke in the overlap
        // has already run as horizontal.
        const double b = AngleTo(vx, vy, 0, 1);
        if (Within(b, limit))
            m_onSwipeUp.Invoke();
        else if (Within(180 - b, limit))
            m_onSwipeDown.Invoke();
    }
}
