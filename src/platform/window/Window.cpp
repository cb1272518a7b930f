#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/scene/World.h"

namespace engine {

namespace {

std::string NoDisplayHint() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return "";
}

// Without a display SDL falls back to its offscreen or dummy driver, which shows nothing. That
// is only wanted when asked for by name (SDL_VIDEODRIVER=offscreen renders without any display).
bool IsInvisibleDriverByDefault() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current) return true;
    std::string driver = current;
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return !requested || driver != requested;
}

void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// The requested size, shrunk (keeping its shape) to fit the display's usable area: a portrait
// 540 x 960 window is taller than many laptop screens.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    double scale = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
    width = std::max(WindowOptions::MIN_WIDTH, static_cast<int>(width * scale));
    height = std::max(WindowOptions::MIN_HEIGHT, static_cast<int>(height * scale));
}

// The whole display the window is on (fullscreen covers it).
SDL_Rect DisplayBounds(SDL_Window* window) {
    SDL_Rect bounds{0, 0, 0, 0};
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) bounds = {0, 0, 0, 0};
    return bounds;
}

}  // namespace

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The number the digits make; nothing when it does not fit an int.
std::optional<int> Side(std::string_view digits) {
    int value = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

void WindowOptions::ParseSize(const std::string& text) {
    std::string_view all(text);
    size_t x = all.find_first_of("xX");
    if (x == std::string_view::npos || !AllDigits(all.substr(0, x)) || !AllDigits(all.substr(x + 1)))
        throw std::invalid_argument("window size \"" + text + "\" is not of the form WxH (for example 540x960)");
    std::optional<int> w = Side(all.substr(0, x)), h = Side(all.substr(x + 1));
    if (!w || !h || *w > MAX_SIDE || *h > MAX_SIDE)
        throw std::invalid_argument("window size \"" + text + "\" is beyond the largest of " + std::to_string(MAX_SIDE) +
                                    "x" + std::to_string(MAX_SIDE));
    if (*w < MIN_WIDTH || *h < MIN_HEIGHT)
        throw std::invalid_argument("window size \"" + text + "\" is below the minimum of " + std::to_string(MIN_WIDTH) +
                                    "x" + std::to_string(MIN_HEIGHT));
    width = *w;
    height = *h;
    exactSize = true;
}

Window::Window(const WindowOptions& options) {
    // Touches stay touches: SDL would otherwise also report them as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() + NoDisplayHint());
    if (IsInvisibleDriverByDefault()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: no display available" + NoDisplayHint());
    }
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    int width = options.width, height = options.height;
    if (!options.exactSize) FitToDisplay(width, height);
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + error);
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create an OpenGL 3.3 core context: " + error);
    }
    m_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(m_window, WindowOptions::MIN_WIDTH, WindowOptions::MIN_HEIGHT);
    if (options.fullscreen) SetFullscreen(true);
    SDL_ShowWindow(m_window);
    RefreshSizes();
}

Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RefreshSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
    m_translator.SetSizes(w, h, m_drawableWidth, m_drawableHeight);
}

void Window::UpdateScreen(World& world) {
    RefreshSizes();
    Screen& screen = world.GetScreen();
    screen.SetSize(m_drawableWidth, m_drawableHeight);
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        // SDL reports the display's density in points; drawable pixels may be denser.
        screen.SetDpi(dpi * static_cast<float>(m_drawableWidth) / static_cast<float>(w > 0 ? w : 1));
    }
}

bool Window::PumpEvents(World& world) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (m_translator.Handle(event, world)) {
            case WindowEventTranslator::Action::Close: open = false; break;
            case WindowEventTranslator::Action::ToggleFullscreen: ToggleFullscreen(); break;
            case WindowEventTranslator::Action::Resized: RefreshSizes(); break;
            case WindowEventTranslator::Action::Screenshot: m_screenshotAsked = true; break;
            case WindowEventTranslator::Action::None: break;
        }
    }
    UpdateScreen(world);
    return open;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(m_window); }

// Without a window manager (a bare X server such as Xvfb) nobody acts on SDL's fullscreen request:
// SDL then reports the display's size while the window keeps its old one, and only part of the
// picture reaches the screen. So the window is first made as large as the display itself, which
// the X server does on its own, and only then asked to go fullscreen; leaving fullscreen puts the
// windowed size and place back.
void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
        SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
        SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
        SDL_Rect display = DisplayBounds(m_window);
        if (display.w > 0 && display.h > 0) {
            SDL_SetWindowPosition(m_window, display.x, display.y);
            SDL_SetWindowSize(m_window, display.w, display.h);
        }
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(m_window, 0);
        if (m_windowedWidth > 0 && m_windowedHeight > 0) {
            SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
            SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
        }
    }
    RefreshSizes();
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool Window::IsMinimized() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0; }

}  // namespace engine
