#pragma once

#include <string>
#include <utility>

#include "platform/window/WindowEventTranslator.h"

struct SDL_Window;

namespace engine {

class World;

struct WindowOptions {
    static constexpr int MIN_WIDTH = 360;   // the smallest window the game lays out for, in points
    static constexpr int MIN_HEIGHT = 480;
    static constexpr int MAX_SIDE = 16384;  // far beyond any display, far inside what SDL takes

    std::string title = "Fuseline";
    int width = 540;           // window points; portrait by default
    int height = 960;
    bool exactSize = false;    // false: the default size, shrunk (keeping its shape) to fit the display
    bool fullscreen = false;   // desktop-sized fullscreen; F11 toggles
    bool vsync = true;

    // Reads "WxH" (for example "1080x1920") into width and height and asks for that size exactly;
    // throws std::invalid_argument naming the value when it is not of that form (digits only),
    // below the minimum size or beyond MAX_SIDE.
    void ParseSize(const std::string& text);
};

// The desktop window with its OpenGL 3.3 core context (SDL2), resizable down to a minimum size and
// high-DPI aware.
// Made on the main thread; the context is current on that thread from construction on, so the
// OpenGL render back-end can be created right after. Throws std::runtime_error with a message
// that says what is missing when there is no display or no OpenGL 3.3 context.
//
// Each frame the runner calls PumpEvents (input, pause and resume, low memory, size changes;
// see WindowEventTranslator), lets the World tick (the renderer draws into the back buffer),
// and calls SwapBuffers.
class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event and keeps world.GetScreen() at the drawable size. Returns false
    // once the window was asked to close (the runner then raises quit and stops).
    bool PumpEvents(World& world);
    void SwapBuffers();

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsFullscreen() const;
    bool IsMinimized() const;
    // Whether the driver accepted the swap interval (without it the runner paces frames itself).
    bool HasVsync() const { return m_vsync; }

    int DrawableWidth() const { return m_drawableWidth; }
    int DrawableHeight() const { return m_drawableHeight; }
    // Whether F12 was pressed since the last call: the runner then saves the frame being drawn.
    bool TakeScreenshotRequest() { return std::exchange(m_screenshotAsked, false); }
    // Sizes the screen and its density from the window (also called by PumpEvents).
    void UpdateScreen(World& world);

private:
    void RefreshSizes();

    SDL_Window* m_window = nullptr;
    int m_windowedX = 0, m_windowedY = 0, m_windowedWidth = 0, m_windowedHeight = 0;  // to restore after fullscreen
    void* m_context = nullptr;  // SDL_GLContext
    WindowEventTranslator m_translator;
    int m_drawableWidth = 0, m_drawableHeight = 0;
    bool m_vsync = false;
    bool m_screenshotAsked = false;
};

}  // namespace engine
