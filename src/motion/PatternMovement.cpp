/*
 * Runs a timed change of an object's transform, frame by frame. The public play calls all end in
 * Start, which resets the run state; OnUpdate then advances m_timer, turns it into a cycle
 * fraction and hands that to Apply, which writes the transform. At a cycle's end OnUpdate either
 * begins another cycle or closes the run and calls the callback, which is how a Pattern chains
 * movements. OnCreate has to come before any run, since it settles the configuration that Start
 * copies.
 */
#include "motion/PatternMovement.h"

#include <algorithm>
#include <stdexcept>

#include "motion/DirectionAxis.h"
#include "motion/Pattern.h"
#include "motion/Spline.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

using engine::Vector3;

// Play and PlayBackwards are overloaded, so the casts pick the versions without arguments; default
// arguments are not part of a member pointer's type and could not do this.
void PatternMovement::Describe(engine::ComponentType<PatternMovement>& type) {
    type.Field("m_type", &PatternMovement::m_type)
        .Field("m_initial", &PatternMovement::m_initial)
        .Field("m_end", &PatternMovement::m_end)
        .Field("m_pingpong", &PatternMovement::m_pingpong)
        .Field("m_reversed", &PatternMovement::m_reversed)
        .Field("m_duration", &PatternMovement::m_duration)
        .Field("m_loops", &PatternMovement::m_loops)
        .Field("m_curve", &PatternMovement::m_curve)
        .Field("m_initialTime", &PatternMovement::m_initialTime)
        .Field("m_timeOffset", &PatternMovement::m_timeOffset)
        .Field("m_playAtStart", &PatternMovement::m_playAtStart)
        .Field("m_spline", &PatternMovement::m_spline)
        .Field("m_rotationDirectionVector", &PatternMovement::m_rotationDirectionVector)
        .Field("m_orientateToSplineDirection", &PatternMovement::m_orientateToSplineDirection)
        .Field("m_directionColour", &PatternMovement::m_directionColour)
        .Field("m_MovementTransform", &PatternMovement::m_MovementTransform)
        .Operation("Play", static_cast<void (PatternMovement::*)()>(&PatternMovement::Play))
        .Operation("PlayBackwards", static_cast<void (PatternMovement::*)()>(&PatternMovement::PlayBackwards))
        .Operation("Stop", &PatternMovement::Stop)
        .Operation("Pause", &PatternMovement::Pause)
        .Operation("SetLoops", &PatternMovement::SetLoops);
}

void PatternMovement::OnCreate() {
    // A Pattern moves on only when the run's callback comes, and endless loops would hold that
    // back for good. m_reversed and m_initialTime keep their configured values.
    if (GetComponent<Pattern>()) {
        m_loops = 0;
        m_playAtStart = false;
        m_timeOffset = 0;
        m_pingpong = false;
    }
    if (m_curve.Keys().empty()) {
        GetWorld().GetLog().Write(engine::LogLevel::Error,
                                  "PatternMovement: m_curve has no keys; it moves linearly from 0 to 1", &GetSceneObject());
        m_curve = EasingCurve::Linear(0, 0, 1, 1);
    }
    if (m_type == TYPE::SPLINE && !m_spline)
        GetWorld().GetLog().Write(engine::LogLevel::Error, "PatternMovement: a SPLINE movement needs m_spline; it stays still",
                                  &GetSceneObject());
    if (m_duration <= 0 && m_type != TYPE::DELAY)
        GetWorld().GetLog().Write(engine::LogLevel::Warning,
                                  "PatternMovement: m_duration is not positive; each run ends at once without moving",
                                  &GetSceneObject());
}

void PatternMovement::OnFirstFrame() {
    if (m_playAtStart) Play({}, m_timeOffset, 1);
}

// The target is looked up on each call, so SetMovementTarget takes effect even in the middle of a
// run.
engine::Transform& PatternMovement::MovementTransform() const {
    engine::SceneObject* target = m_MovementTransform.Get();
    return target ? target->GetTransform() : GetTransform();
}

// ---------------------------------------------------------------------------------------------
// Runs

void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier) {
    Start(std::move(callback), timeOffset, speedMultiplier, m_reversed);
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier) {
    Start(std::move(callback), timeOffset, speedMultiplier, !m_reversed);
}

// Calling this during a run restarts it, and the earlier callback is replaced without being
// called. m_loops is copied, so SetLoops during a run counts from the next start.
void PatternMovement::Start(Callback callback, float timeOffset, float speedMultiplier, bool reversed) {
    m_active = true;
    m_internalReversed = reversed;
    m_currentLoops = m_loops;
    m_callback = std::move(callback);
    m_speedMultiplier = speedMultiplier;
    m_timer = m_initialTime + timeOffset;
    m_playFrame = GetWorld().GetTime().FrameCount();
}

// The callback is not called from here, so stopping a movement also halts the Pattern waiting for
// it.
void PatternMovement::Stop(bool reset) {
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset) return;
    engine::Transform& moved = MovementTransform();
    switch (m_type) {
        case TYPE::ROTATION: moved.SetLocalRotation(engine::Quaternion::Euler(m_initial)); break;
        case TYPE::SCALE: moved.SetLocalScale(m_initial); break;
        case TYPE::POSITION: moved.SetLocalPosition(m_initial); break;
        case TYPE::SPLINE:
            if (m_spline) {
                moved.SetLocalPosition(m_spline->GetPoint(0));
                moved.SetLocalRotation(engine::Quaternion::Identity());
            }
            break;
        case TYPE::DELAY: break;
    }
}

void PatternMovement::Pause() { m_active = false; }

void PatternMovement::OnUpdate() {
    // A run started earlier in this same frame, for instance by another movement's callback, waits
    // for the next one. Otherwise this frame's time would be added on top of the left-over time
    // already in m_timer.
    if (!m_active || m_playFrame == GetWorld().GetTime().FrameCount()) return;
    // The timer runs from m_initialTime to here, one full duration. With m_duration 2 and
    // m_initialTime 0.5 it goes from 0.5 to 2.5; at 2.1 the local time wraps to 0.1, giving the
    // ratio 0.05.
    const float cycleEnd = m_duration + m_initialTime;
    if (m_timer < cycleEnd) {
        m_timer += GetWorld().GetTime().DeltaTime() * m_speedMultiplier;
        float local = m_timer;
        // With a phase offset the cycle wraps past its end back to the beginning.
        if (local > m_duration && m_initialTime > 0) local -= m_duration;
        // The cap makes the last step land on ratio 1: without a phase offset, a timer of 2.1 in a
        // cycle of 2 would otherwise give 1.05.
        if (m_type != TYPE::DELAY && m_duration > 0) Apply(std::min(local / m_duration, 1.0f));
    }
    if (m_timer < cycleEnd) return;
    // m_loops counts repeats after the first cycle, so 2 gives three cycles. A negative count is
    // never lowered and so never reaches 0.
    if (m_currentLoops != 0) {
        if (m_currentLoops > 0) --m_currentLoops;
        // With duration 2 and initial time 0.5, a timer of 2.6 becomes 0.6, which is 0.1 into the
        // next cycle. Only one cycle is closed per update.
        m_timer -= m_duration;  // the overshoot carries into the next cycle
        if (m_pingpong) m_internalReversed = !m_internalReversed;
        return;
    }
    // Cleared before the callback, because the callback may start this same movement again, as a
    // Pattern with a single movement does; clearing it afterwards would cancel that new run.
    m_active = false;
    if (m_callback) {
        // A restart from inside the callback assigns m_callback, so the call goes through a copy
        // that stays alive until it returns.
        Callback callback = m_callback;
        callback(m_timer - cycleEnd);
    }
}

void PatternMovement::Apply(float ratio) {
    engine::Transform& moved = MovementTransform();
    if (m_type == TYPE::SPLINE) {
        if (!m_spline) return;
        // Reversal flips the time before the curve here, whereas the other types swap the end
        // values after it. With a curve that squares its input, ratio 0.25 gives the spline
        // parameter 0.5625, while a reversed position stands 0.0625 of the way from m_end. A
        // linear curve makes both agree.
        const float d = m_curve.Evaluate(m_internalReversed ? 1 - ratio : ratio);
        moved.SetLocalPosition(m_spline->GetPoint(d));
        // The position has to be set first, as the turn measures its point ahead from it.
        if (m_orientateToSplineDirection) TurnAlongPath(moved, d);
        return;
    }
    const float factor = m_curve.Evaluate(ratio);
    const Vector3 value = m_internalReversed ? Vector3::Lerp(m_end, m_initial, factor) : Vector3::Lerp(m_initial, m_end, factor);
    switch (m_type) {
        case TYPE::ROTATION: moved.SetLocalRotation(engine::Quaternion::Euler(value)); break;
        case TYPE::SCALE: moved.SetLocalScale(value); break;
        case TYPE::POSITION: moved.SetLocalPosition(value); break;
        case TYPE::SPLINE:
        case TYPE::DELAY: break;
    }
}

// The object sits at the path's point in its parent's frame, so the point ahead along the path is
// in that frame too; LookAt wants it in the world.
void PatternMovement::TurnAlongPath(engine::Transform& moved, float d) {
    // The up axis is taken from the object's present orientation, before LookAt changes it.
    const Vector3 up = DirectionAxis::Of(moved, static_cast<int>(m_rotationDirectionVector));
    const Vector3 ahead = moved.LocalPosition() + GetSplineDirection(d);
    moved.LookAt(moved.Parent() ? moved.Parent()->TransformPoint(ahead) : ahead, up);
}

// ---------------------------------------------------------------------------------------------
// Authoring and spline access

void PatternMovement::GrabRotationInitial() { m_initial = MovementTransform().LocalEulerAngles(); }
void PatternMovement::GrabRotationEnd() { m_end = MovementTransform().LocalEulerAngles(); }
void PatternMovement::GrabScaleInitial() { m_initial = MovementTransform().LocalScale(); }
void PatternMovement::GrabScaleEnd() { m_end = MovementTransform().LocalScale(); }

// Both ends shift equally, so the distance between them stays the same.
void PatternMovement::ApplyOffset(const Vector3& offset) {
    m_initial += offset;
    m_end += offset;
}

// The accessors below throw without a spline, while Apply and Stop check m_spline themselves and
// leave the object still.
const Spline& PatternMovement::RequireSpline() const {
    if (!m_spline) throw std::logic_error("PatternMovement on '" + GetSceneObject().Path() + "' has no spline");
    return *m_spline;
}

Vector3 PatternMovement::GetSplinePoint(float t) const { return RequireSpline().GetPoint(t); }
Vector3 PatternMovement::GetSplineDirection(float t) const { return RequireSpline().GetDirection(t); }
int PatternMovement::GetSplineCount() const { return RequireSpline().CurveCount(); }

}  // namespace ZDGameplay
