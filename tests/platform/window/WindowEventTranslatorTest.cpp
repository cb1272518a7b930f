// SDL events as the game sees them: the primary pointer, pause and resume, low memory, actions.
#include "platform/window/WindowEventTranslator.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/ApplicationEvents.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using Action = WindowEventTranslator::Action;

// Feeds hand-filled SDL events to the translator without opening a window, and looks at what comes
// out in three places. Window and key requests come back as the Action from Handle. Pointer and
// back presses are queued in the world's Input and show only after Frame() has begun a new frame.
// Pause, resume and low memory reach the application's subscribers at once, and the fixture writes
// those to m_log in order.
class WindowEventTranslatorTest : public ::testing::Test {
protected:
    WindowEventTranslatorTest() : m_test({.engineTypes = false}), m_world(m_test.World()) {
        // A high-DPI window: 270 x 480 points, 540 x 960 pixels.
        m_translator.SetSizes(270, 480, 540, 960);
        m_world.Application().Paused().Subscribe([this](bool p) { m_log.push_back(p ? "pause" : "resume"); });
        m_world.Application().LowMemory().Subscribe([this] { m_log.push_back("lowMemory"); });
    }

    Action Send(const SDL_Event& e) { return m_translator.Handle(e, m_world); }
    Action Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that matches the type may be filled. The button
        // argument plays no part in a motion event.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
        }
        return Send(e);
    }
    Action Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // SDL gives finger positions as fractions of the window from 0 to 1, where mouse positions
        // are in window points.
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return Send(e);
    }
    Action WindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return Send(e);
    }
    Action Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return Send(e);
    }
    // Applies the queued pointer events as a frame does.
    const Input& Frame() {
        // Callers get a reference to the world's own Input, so a later Frame() also changes what
        // an earlier result shows. Check one result before asking for the next.
        m_world.GetInput().BeginFrame();
        return m_world.GetInput();
    }

    std::vector<std::string> m_log;  // before the World, whose shutdown may still write to it
    testsupport::TestWorld m_test;
    World& m_world;
    WindowEventTranslator m_translator;
};

TEST_F(WindowEventTranslatorTest, TheLeftButtonDrivesThePointerInPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    const Input& down = Frame();
    EXPECT_TRUE(down.PointerWentDown());
    // Two pixels per point turn (10, 20) into (20, 40) from the top, and flipping y gives 960 - 40
    // = 920.
    EXPECT_EQ(down.PointerPosition(), (Vector2{20, 920}));
    Mouse(SDL_MOUSEMOTION, 135, 240);
    EXPECT_EQ(Frame().PointerPosition(), (Vector2{270, 480}));
    Mouse(SDL_MOUSEBUTTONUP, 270, 480);
    const Input& up = Frame();
    EXPECT_TRUE(up.PointerReleased());
    EXPECT_FALSE(up.PointerHeld());
    // The window's bottom right corner: x is 270 * 2 = 540 and y is 960 - 480 * 2 = 0.
    EXPECT_EQ(up.PointerPosition(), (Vector2{540, 0}));
}

TEST_F(WindowEventTranslatorTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    // SDL marks the mouse events it makes from touches with this id. Taking them as well as the
    // finger events would count one touch twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 50, 50, 0, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(Frame().PointerChanged());
}

TEST_F(WindowEventTranslatorTest, TheFirstFingerIsThePointerAndOthersAreIgnoredUntilItLifts) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    const Input& down = Frame();
    EXPECT_TRUE(down.PointerWentDown());
    // x is 0.5 * 540 = 270, and y is 960 - 0.25 * 960 = 720.
    EXPECT_EQ(down.PointerPosition(), (Vector2{270, 720}));
    // The second finger goes down, moves and lifts while the first is held, so its lift must not
    // release the pointer.
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    Mouse(SDL_MOUSEMOTION, 1, 1);  // a real mouse does not move a held finger
    const Input& others = Frame();
    EXPECT_FALSE(others.PointerChanged());
    EXPECT_TRUE(others.PointerHeld());
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    EXPECT_EQ(Frame().PointerPosition(), (Vector2{135, 480}));
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    EXPECT_TRUE(Frame().PointerReleased());
    // With no finger held, the next one to touch can become the pointer.
    EXPECT_FALSE(m_translator.FingerDown());
}

TEST_F(WindowEventTranslatorTest, PauseAndResumeAreRaisedOncePerChange) {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused
    EXPECT_TRUE(m_world.Application().IsPaused());
    // The first of these two events resumes and the second finds nothing paused, so the pair adds
    // one log entry.
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The mobile background and foreground events drive the same paused state as the window
    // events.
    Plain(SDL_APP_WILLENTERBACKGROUND);
    Plain(SDL_APP_DIDENTERFOREGROUND);
    WindowEvent(SDL_WINDOWEVENT_SHOWN);  // not paused: nothing to resume
    EXPECT_EQ(m_log, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST_F(WindowEventTranslatorTest, LowMemoryIsRaisedAndCloseResizeF11AndF12AreActions) {
    // Low memory is dealt with inside Handle through the subscribers, so the caller has nothing
    // left to do.
    EXPECT_EQ(Plain(SDL_APP_LOWMEMORY), Action::None);
    EXPECT_EQ(m_log, (std::vector<std::string>{"lowMemory"}));
    EXPECT_EQ(Plain(SDL_QUIT), Action::Close);
    EXPECT_EQ(WindowEvent(SDL_WINDOWEVENT_CLOSE), Action::Close);
    EXPECT_EQ(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Action::Resized);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    EXPECT_EQ(Send(key), Action::ToggleFullscreen);
    // Auto-repeat of a held F11 would otherwise flip fullscreen on and off.
    key.key.repeat = 1;
    EXPECT_EQ(Send(key), Action::None);
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_F12;
    EXPECT_EQ(Send(key), Action::Screenshot);
    key.key.repeat = 1;
    EXPECT_EQ(Send(key), Action::None);  // one picture for a held key
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_a;
    EXPECT_EQ(Send(key), Action::None);
    EXPECT_FALSE(m_world.Application().IsQuitting());  // the runner raises quit, once
}

TEST_F(WindowEventTranslatorTest, EscapeTheBackKeyAndAControllersBackButtonAreTheBackButton) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    struct Row {
        const char* name;
        SDL_Keycode sym;
        int controllerButton;  // -1: a key
        bool back;
    };
    // The rows share one key event and one button event, and each row sets only the code that
    // differs. Backspace and the A button are there to show that similar keys do not count as
    // back.
    for (Row r : {Row{"Escape", SDLK_ESCAPE, -1, true}, Row{"AndroidBack", SDLK_AC_BACK, -1, true},
                  Row{"Backspace", SDLK_BACKSPACE, -1, false}, Row{"ControllerBack", 0, SDL_CONTROLLER_BUTTON_BACK, true},
                  Row{"ControllerA", 0, SDL_CONTROLLER_BUTTON_A, false}}) {
        SCOPED_TRACE(r.name);
        if (r.controllerButton < 0) {
            key.key.keysym.sym = r.sym;
            // Back asks nothing of the caller; it shows in Input on the next frame.
            EXPECT_EQ(Send(key), Action::None);
        } else {
            button.cbutton.button = static_cast<Uint8>(r.controllerButton);
            EXPECT_EQ(Send(button), Action::None);
        }
        EXPECT_EQ(Frame().BackPressed(), r.back);
        EXPECT_FALSE(Frame().BackPressed());  // one frame per press
    }
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.repeat = 1;
    Send(key);
    EXPECT_FALSE(Frame().BackPressed());  // a held key is one press
}

}  // namespace
}  // namespace engine
