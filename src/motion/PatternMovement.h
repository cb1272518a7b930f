#pragma once

#include <functional>

#include "motion/EasingCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

class Spline;

// Animates one property of an object without physics: its local rotation (Euler angles
// interpolated, so (0,0,0) to (0,360,0) is a full turn), local scale, local position, or its
// local position along a Spline; or only takes time (DELAY). One cycle lasts m_duration seconds
// of game time, shaped by m_curve (cycle fraction 0..1 to interpolation factor, or to the spline
// parameter), then repeats m_loops times (negative: without end), each repeat the other way round
// with m_pingpong. m_initialTime starts a run part-way into the cycle: the cycle then wraps past
// its end to the beginning and stops where it started. The time a cycle overshoots its end
// carries into the next cycle, and a run's callback receives what is left over at its end.
//
// Runs in the per-frame stage while active. Play and its siblings start a run; nothing is applied
// until the next frame's update. A movement on an object that also carries a Pattern is driven by
// that Pattern alone (its own loops, ping-pong, start time offset and play-at-start are cleared
// when it is created).
//
// Configured fields:
//   m_type          "DELAY", "ROTATION", "SCALE", "POSITION" or "SPLINE"
//   m_initial, m_end  start and end values: Euler degrees, local scale or local position
//   m_pingpong, m_reversed, m_duration (seconds, > 0), m_loops, m_initialTime (seconds)
//   m_curve         easing curve (required; a missing one is reported and taken as linear 0..1)
//   m_timeOffset    seconds added to the start when the movement starts on its own first frame
//   m_playAtStart   start on its first frame
//   m_spline        the path of a SPLINE movement (a Spline on an object of the same file)
//   m_rotationDirectionVector  which of the moved object's axes is up when it turns along the path
//   m_orientateToSplineDirection  turn along the path (SPLINE only)
//   m_directionColour  how a level editor draws the movement
//   m_MovementTransform  the object moved; empty: this component's own object
// Operations callable by name: Play, PlayBackwards (no callback, no offset), Stop (bool: reset),
// Pause, SetLoops (int).
class PatternMovement : public engine::Component {
public:
    enum class TYPE : int { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    enum class DirectionVector : int { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };
    using Callback = std::function<void(float leftOverSeconds)>;

    static void Describe(engine::ComponentType<PatternMovement>& type);

    // Starts a run from m_initialTime + timeOffset; `callback` (may be empty) is called once
    // when the run ends, with the time left over past its end.
    void Play(Callback callback, float timeOffset = 0, float speedMultiplier = 1);
    void Play() { Play({}); }
    // The same, running the other way round (from the end value to the start value).
    void PlayBackwards(Callback callback, float timeOffset = 0, float speedMultiplier = 1);
    void PlayBackwards() { PlayBackwards({}); }
    // Ends the run; with `reset`, puts the object back at the start value (m_initial, also for a
    // reversed movement; a SPLINE movement at the path's start, unrotated).
    void Stop(bool reset = true);
    // Ends the run where it is; a later Play starts over.
    void Pause();
    // The first-frame step: with m_playAtStart, Play(none, m_timeOffset, 1).
    void OnFirstFrame() override;

    void SetMovementTarget(engine::SceneObject* target) { m_MovementTransform = target; }
    void SetLoops(int loops) { m_loops = loops; }
    TYPE GetPatternType() const { return m_type; }
    engine::Vector3 GetStart() const { return m_initial; }
    engine::Vector3 GetEnd() const { return m_end; }
    void SetEditorValues(const engine::Color& colour) { m_directionColour = colour; }

    float Duration() const { return m_duration; }
    int Loops() const { return m_loops; }
    TYPE PatternType() const { return m_type; }
    bool PlayAtStart() const { return m_playAtStart; }
    const engine::Vector3& Initial() const { return m_initial; }
    const engine::Vector3& End() const { return m_end; }
    // The object moved: m_MovementTransform, or this component's own object.
    engine::Transform& MovementTransform() const;
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector direction) { m_rotationDirectionVector = direction; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool orientate) { m_orientateToSplineDirection = orientate; }

    // Run state, for the level tools and tests.
    bool IsActive() const { return m_active; }
    float Timer() const { return m_timer; }
    bool InternalReversed() const { return m_internalReversed; }
    int CurrentLoops() const { return m_currentLoops; }

    // Authoring: the moved object's current local rotation (Euler degrees) or scale into the start
    // or end value; a position; an offset added to both values.
    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    void SetPositionInitial(const engine::Vector3& position) { m_initial = position; }
    void SetPositionEnd(const engine::Vector3& position) { m_end = position; }
    void ApplyOffset(const engine::Vector3& offset);

    // The spline's point at t, its unit direction at t (Spline::GetDirection), its curve count,
    // the editor colour.
    engine::Vector3 GetSplinePoint(float t) const;
    engine::Vector3 GetSplineDirection(float t) const;
    int GetSplineCount() const;
    const engine::Color& GetSplineDirectionColour() const { return m_directionColour; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Start(Callback callback, float timeOffset, float speedMultiplier, bool reversed);
    void Apply(float ratio);
    void TurnAlongPath(engine::Transform& moved, float d);
    const Spline& RequireSpline() const;

    // Configured.
    TYPE m_type = TYPE::DELAY;
    engine::Vector3 m_initial{0, 0, 0};
    engine::Vector3 m_end{1, 1, 1};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 0;
    int m_loops = 0;
    EasingCurve m_curve;
    float m_initialTime = 0;
    float m_timeOffset = 0;
    bool m_playAtStart = false;
    engine::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    engine::Color m_directionColour{0, 1, 0, 1};
    engine::Ref<engine::SceneObject> m_MovementTransform;

    // Run state.
    float m_timer = 0;
    bool m_active = false;
    bool m_internalReversed = false;
    int m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 1;
    long m_playFrame = -1;  // the frame a run was started in: its first update is the next frame's
};

}  // namespace ZDGameplay
