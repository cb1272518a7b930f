/*
 * Counts the tokens held on a world's shared activity object and offers a routine that waits for a
 * rigid body to settle.
 */
#include "play/LevelActivity.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

LevelActivity::Token& LevelActivity::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        // The token held here goes back first; merely overwriting the pointer would leave its
        // count raised.
        Release();
        m_activity = other.m_activity;
        other.m_activity = nullptr;
    }
    return *this;
}

void LevelActivity::Token::Release() {
    if (m_activity) --m_activity->m_held;
    m_activity = nullptr;
}

LevelActivity& LevelActivity::Of(engine::World& world) { return world.Services().Get<LevelActivity>(); }

engine::Routine LevelActivity::UntilAtRest(engine::Ref<engine::Rigidbody> body) {
    const engine::Time& time = engine::World::Current().GetTime();
    double still = 0;
    while (body && !body->IsSleeping() && still < REST_SECONDS && body->Position().y > OUT_OF_PLAY_Y) {
        co_await engine::NextFrame{};
        if (!body) break;
        // One frame at REST_SPEED or faster restarts the count from zero.
        still = body->Velocity().Magnitude() < REST_SPEED ? still + time.DeltaTime() : 0;
    }
}
