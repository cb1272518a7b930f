/*
 * Routes each SDL event by its type to queued pointer or back input, to application signals, or to
 * an Action returned for the caller to carry out. Window changes go through HandleWindowEvent and
 * touches through HandleFinger, while keys, mouse and controllers are dealt with in Handle itself.
 * Mouse and touch positions both end up as drawable pixels with the y axis flipped, computed from
 * the sizes last given to SetSizes, so the caller must refresh those after a Resized answer. The
 * primary finger is remembered between events, and while it is down mouse motion is dropped.
 */
#include "platform/window/WindowEventTranslator.h"

#include <SDL2/SDL.h>

#include "platform/app/ApplicationEvents.h"
#include "platform/scene/World.h"

namespace engine {

void WindowEventTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Sizes of zero or less become 1, which keeps the divisions in WindowToScreen from dividing by
    // zero.
    m_windowWidth = windowWidth > 0 ? windowWidth : 1;
    m_windowHeight = windowHeight > 0 ? windowHeight : 1;
    m_drawableWidth = drawableWidth > 0 ? drawableWidth : 1;
    m_drawableHeight = drawableHeight > 0 ? drawableHeight : 1;
}

Vector2 WindowEventTranslator::WindowToScreen(float x, float y) const {
    float sx = static_cast<float>(m_drawableWidth) / static_cast<float>(m_windowWidth);
    float sy = static_cast<float>(m_drawableHeight) / static_cast<float>(m_windowHeight);
    // With a 540x960 window on 1080x1920 pixels both scales are 2, so the point (100, 200) becomes
    // (200, 1520).
    return {x * sx, static_cast<float>(m_drawableHeight) - y * sy};
}

Vector2 WindowEventTranslator::TouchToScreen(float x, float y) const {
    return {x * static_cast<float>(m_drawableWidth), (1.0f - y) * static_cast<float>(m_drawableHeight)};
}

void WindowEventTranslator::SetPaused(World& world, bool paused) {
    ApplicationEvents& app = world.Application();
    // Minimising can bring both a minimised and a focus-lost event; the comparison lets only the
    // first raise a pause.
    if (app.IsPaused() != paused) app.RaisePause(paused);
}

WindowEventTranslator::Action WindowEventTranslator::HandleWindowEvent(const SDL_WindowEvent& event, World& world) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(world, true);
            return Action::None;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(world, false);
            return Action::None;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL sends this event for size changes made through its API as well as by the user,
            // so it covers both.
            return Action::Resized;
        case SDL_WINDOWEVENT_CLOSE:
            return Action::Close;
        default:
            return Action::None;
    }
}

void WindowEventTranslator::HandleFinger(const SDL_TouchFingerEvent& event, World& world) {
    Input& input = world.GetInput();
    Vector2 at = TouchToScreen(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        if (m_fingerDown) return;  // a second finger does not move the primary pointer
        m_fingerDown = true;
        m_finger = event.fingerId;
        input.QueuePointerDown(at);
        return;
    }
    // Motion and release count only for the finger that started the press. A second finger still
    // down after that release stays ignored until it is lifted and put down again.
    if (!m_fingerDown || event.fingerId != m_finger) return;
    if (event.type == SDL_FINGERMOTION) {
        input.QueuePointerMove(at);
    } else if (event.type == SDL_FINGERUP) {
        m_fingerDown = false;
        input.QueuePointerUp(at);
    }
}

WindowEventTranslator::Action WindowEventTranslator::Handle(const SDL_Event& event, World& world) {
    Input& input = world.GetInput();
    switch (event.type) {
        case SDL_QUIT:
            return Action::Close;
        case SDL_WINDOWEVENT:
            return HandleWindowEvent(event.window, world);
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(world, true);
            return Action::None;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(world, false);
            return Action::None;
        case SDL_APP_LOWMEMORY:
            world.Application().RaiseLowMemory();
            return Action::None;
        case SDL_KEYDOWN:
            // Key repeats are dropped before the key is looked at, so holding F11 toggles once and
            // holding Escape queues one back.
            if (event.key.repeat) return Action::None;
            if (event.key.keysym.sym == SDLK_F11) return Action::ToggleFullscreen;
            if (event.key.keysym.sym == SDLK_F12) return Action::Screenshot;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.QueueBack();
            return Action::None;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) input.QueueBack();
            return Action::None;
        case SDL_CONTROLLERDEVICEADDED:
            // An open controller sends its button events; SDL closes it when it is unplugged.
            SDL_GameControllerOpen(event.cdevice.which);
            return Action::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return Action::None;
            if (event.type == SDL_MOUSEBUTTONDOWN) input.QueuePointerDown(WindowToScreen(float(event.button.x), float(event.button.y)));
            else input.QueuePointerUp(WindowToScreen(float(event.button.x), float(event.button.y)));
            return Action::None;
        case SDL_MOUSEMOTION:
            // Unlike the button events, motion is also dropped while a finger is down, so that a
            // real mouse cannot drag the pointer away from the touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID || m_fingerDown) return Action::None;
            input.QueuePointerMove(WindowToScreen(float(event.motion.x), float(event.motion.y)));
            return Action::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, world);
            return Action::None;
        default:
            return Action::None;
    }
}

}  // namespace engine
