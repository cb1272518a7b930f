#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace engine {
class Rigidbody;
class World;
}  // namespace engine

// What a firing set off that is still on its way: a grain's fire about to jump to the next grain,
// an explosive's fuse or timer, a cannon's fuse, a cannonball or a boulder still rolling. Each
// holds a Token for as long as it lasts; the detonator declares a loss only once the level is
// quiet (no token held), so that no loss is called while the fire or a blow may still win.
// Falling enemies do not count: a figure knocks nothing down.
//
// Tokens live where the activity lives (a frame routine's locals, a component's member), so a
// routine that is stopped or an object that is destroyed gives its token back with it.
// One per World (its service table). Main thread only.
class LevelActivity {
public:
    // A moving body counts as at rest once it has stayed slower than this (world units per
    // second) for REST_SECONDS of game time, or sleeps; and as gone once it has fallen below
    // OUT_OF_PLAY_Y (off the level's floor, where it can hit nothing).
    static constexpr float REST_SPEED = 0.05f;
    static constexpr double REST_SECONDS = 0.25;
    static constexpr float OUT_OF_PLAY_Y = -10.0f;

    class Token {
    public:
        Token() = default;
        explicit Token(LevelActivity& activity) : m_activity(&activity) { ++activity.m_held; }
        Token(Token&& other) noexcept : m_activity(other.m_activity) { other.m_activity = nullptr; }
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { Release(); }

        // Gives the token back now (once; later calls do nothing).
        void Release();
        bool Held() const { return m_activity != nullptr; }

    private:
        LevelActivity* m_activity = nullptr;
    };

    static LevelActivity& Of(engine::World& world);
    // A new token of `world`'s activity.
    static Token Begin(engine::World& world) { return Token(Of(world)); }
    // Runs until `body` is at rest or gone; await it inside the routine that holds the token.
    static engine::Routine UntilAtRest(engine::Ref<engine::Rigidbody> body);

    bool Quiet() const { return m_held == 0; }
    int Held() const { return m_held; }

private:
    int m_held = 0;
};
