#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

// The sounds of a level's course, on an object that lives through every level (so that a sound is
// never cut off when the level or the screen it belongs to goes): the trickle of powder while
// grains flow from the finger, a jingle when the level is won and another when it is lost. Each is
// an audio source of its own, routed to the mixer's sound-effects group, so the sound switch
// mutes them with the rest.
//
// Configured: m_pour (a looping source, played while grains are poured), m_win, m_lose (sources
// played once on LevelComplete and on GameOver). The pour stops POUR_HOLD_SECONDS after the last
// grains were placed: a finger held still pours nothing and is silent.
class LevelSounds : public engine::Component {
public:
    static constexpr float POUR_HOLD_SECONDS = 0.12f;

    void GameplayEvents_GunpowderSpawnedEvent(int spawned);
    void GameplayEvents_LevelComplete();
    void GameplayEvents_GameOver();

    void OnCreate() override;
    // Stops the pour once grains have stopped flowing.
    void OnUpdate() override;
    void OnDestroyed() override;

    static void Describe(engine::ComponentType<LevelSounds>& t);

private:
    engine::Ref<engine::AudioSource> m_pour;
    engine::Ref<engine::AudioSource> m_win;
    engine::Ref<engine::AudioSource> m_lose;
    float m_sincePour = POUR_HOLD_SECONDS;  // seconds since grains were last placed
};
