#pragma once

#include <vector>

#include "platform/math/Vector2.h"

namespace engine {

// The primary pointer (finger, or the left mouse button), as the game reads it during a frame.
// Back-ends (the SDL window, the headless input script, tests) queue events at any time; the World
// applies them at the start of each frame, so every stage of one frame sees the same state.
// Positions are screen pixels with the origin at the bottom left.
class Input {
public:
    bool PointerHeld() const { return m_held; }
    bool PointerWentDown() const { return m_wentDown; }   // pressed during this frame
    bool PointerReleased() const { return m_released; }   // released during this frame
    Vector2 PointerPosition() const { return m_position; }
    // The pointer moved, was pressed or released during this frame.
    bool PointerChanged() const { return m_changed; }
    // The back button (Escape, the Android back key, a controller's back button) was pressed
    // during this frame.
    bool BackPressed() const { return m_backPressed; }

    void QueuePointerDown(Vector2 position) { m_queue.push_back({Kind::Down, position}); }
    void QueuePointerMove(Vector2 position) { m_queue.push_back({Kind::Move, position}); }
    void QueuePointerUp(Vector2 position) { m_queue.push_back({Kind::Up, position}); }
    void QueueBack() { m_backQueued = true; }

    // Called by the World at the start of a frame. A press and a release in the same frame are both
    // reported; the pointer is then no longer held. Events queued after a release wait for the
    // next frame.
    void BeginFrame();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vector2 position;
    };
    std::vector<Event> m_queue;
    bool m_held = false;
    bool m_wentDown = false;
    bool m_released = false;
    bool m_changed = false;
    bool m_backQueued = false;
    bool m_backPressed = false;
    Vector2 m_position;
};

}  // namespace engine
