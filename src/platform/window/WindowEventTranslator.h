#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"

// SDL's own types, declared as SDL does, so that this header does not carry SDL out of the engine.
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_TouchFingerEvent;

namespace engine {

class World;

// Turns SDL events into what the game sees, without owning a window (so tests can feed it
// made-up events):
//   left mouse button and the first finger down drive the primary pointer (queued on
//     world.GetInput() in screen pixels, origin bottom left; mouse events SDL makes up from
//     touches are ignored, so a touch counts once)
//   minimised, hidden, focus lost, entering the background -> RaisePause(true);
//   restored, shown, focus gained, back in the foreground  -> RaisePause(false);
//   each only when it changes the paused state
//   SDL's low-memory event -> RaiseLowMemory
//   close, F11 (fullscreen) and F12 (screenshot) are answered as actions for the window
// The sizes map window coordinates (points) to drawable pixels for high-DPI displays.
class WindowEventTranslator {
public:
    enum class Action { None, Close, ToggleFullscreen, Resized, Screenshot };

    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    Action Handle(const SDL_Event& event, World& world);

    // Window point (origin top left) to screen pixel (origin bottom left).
    Vector2 WindowToScreen(float x, float y) const;
    // Touch position (0..1 across the window, origin top left) to screen pixel.
    Vector2 TouchToScreen(float x, float y) const;

    bool FingerDown() const { return m_fingerDown; }

private:
    Action HandleWindowEvent(const SDL_WindowEvent& event, World& world);
    void HandleFinger(const SDL_TouchFingerEvent& event, World& world);
    static void SetPaused(World& world, bool paused);

    int m_windowWidth = 1, m_windowHeight = 1;
    int m_drawableWidth = 1, m_drawableHeight = 1;
    bool m_fingerDown = false;
    int64_t m_finger = 0;  // SDL_FingerID of the primary finger while one is down
};

}  // namespace engine
