#pragma once

#include "platform/core/WallClock.h"

namespace engine {

// Due times are sums of float frame steps: a time this close to one counts as reached.
inline constexpr double TIME_EPSILON = 1e-6;

// Frame clock of the World. Game time is scaled by `TimeScale` (0 stops it); real time is not.
// The World advances it once per frame; during physics steps `DeltaTime` reads the fixed step.
//
// Paused (a pause menu, a pop-up over the game) is not a time scale: game time stands still
// whatever the scale, and so does the unpaused real clock, for real-time waits that belong to the
// game (a fuse, a verdict) rather than to the menu over it. Real time runs on, and with it what
// plays in real time (animators and sounds set to ignore the pause, real-time waits).
class Time {
public:
    float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    double GameTime() const { return m_time; }              // seconds of game time since start
    double RealTimeSinceStartup() const { return m_realTime; }
    // Real seconds of the frames that ran while not paused.
    double UnpausedRealTime() const { return m_unpausedRealTime; }
    bool Paused() const { return m_paused; }
    // The rate game time runs at this frame: the time scale, or 0 while paused.
    float GameRate() const { return m_paused ? 0.0f : m_timeScale; }
    float TimeScale() const { return m_timeScale; }
    long FrameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }
    // The wall clock of epoch time stamps; it moves with the frames' real time once it is set.
    WallClock& Wall() { return m_wallClock; }
    const WallClock& Wall() const { return m_wallClock; }

    // Negative scales are refused (treated as 0).
    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    // Takes effect from the next frame on.
    void SetPaused(bool paused) { m_paused = paused; }
    void SetFixedDeltaTime(float step) { m_fixedDeltaTime = step > 0 ? step : m_fixedDeltaTime; }
    // Longest real frame the clock accepts; a longer gap (a stall, a debugger) counts as this.
    void SetMaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds; }

    // Called by the World at the start of a frame with the real seconds since the last frame.
    void BeginFrame(float realDelta) {
        if (realDelta < 0) realDelta = 0;
        if (realDelta > m_maximumDeltaTime) realDelta = m_maximumDeltaTime;
        ++m_frameCount;
        m_unscaledDeltaTime = realDelta;
        m_deltaTime = realDelta * GameRate();
        m_realTime += realDelta;
        if (!m_paused) m_unpausedRealTime += realDelta;
        m_time += m_deltaTime;
        m_wallClock.OnFrame(realDelta);
    }
    void SetInFixedStep(bool inStep) { m_inFixedStep = inStep; }

private:
    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    float m_fixedDeltaTime = 1.0f / 60.0f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    float m_timeScale = 1;
    double m_time = 0;
    double m_realTime = 0;
    double m_unpausedRealTime = 0;
    bool m_paused = false;
    long m_frameCount = 0;
    bool m_inFixedStep = false;
    WallClock m_wallClock;
};

}  // namespace engine
