/*
 * Turns gameplay events into a level's sounds. Each pour event resets a timer and starts the loop
 * if it is silent; OnUpdate advances the timer and stops the loop when it runs out.
 */
#include "play/effects/LevelSounds.h"

#include "play/GameplayEvents.h"
#include "platform/scene/World.h"

void LevelSounds::OnCreate() {
    GameplayEvents::GunpowderSpawnedEvent.Subscribe(this, &LevelSounds::GameplayEvents_GunpowderSpawnedEvent);
    GameplayEvents::LevelComplete.Subscribe(this, &LevelSounds::GameplayEvents_LevelComplete);
    GameplayEvents::GameOver.Subscribe(this, &LevelSounds::GameplayEvents_GameOver);
}

// Mirrors OnCreate: the hub is static and outlives this object, so each subscription must be
// withdrawn here.
void LevelSounds::OnDestroyed() {
    GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(this, &LevelSounds::GameplayEvents_GunpowderSpawnedEvent);
    GameplayEvents::LevelComplete.Unsubscribe(this, &LevelSounds::GameplayEvents_LevelComplete);
    GameplayEvents::GameOver.Unsubscribe(this, &LevelSounds::GameplayEvents_GameOver);
}

void LevelSounds::GameplayEvents_GunpowderSpawnedEvent(int /*spawned*/) {
    m_sincePour = 0;
    if (m_pour && !m_pour->IsPlaying()) m_pour->Play();
}

void LevelSounds::OnUpdate() {
    // A timer at the limit means idle. At 60 updates a second the eighth one after the last grains
    // passes 0.12 s and stops the loop.
    if (m_sincePour >= POUR_HOLD_SECONDS) return;
    m_sincePour += GetWorld().GetTime().DeltaTime();
    if (m_sincePour >= POUR_HOLD_SECONDS && m_pour) m_pour->Stop();
}

void LevelSounds::GameplayEvents_LevelComplete() {
    if (m_pour) m_pour->Stop();
    // Puts the timer in its idle state, so OnUpdate does not stop the loop again.
    m_sincePour = POUR_HOLD_SECONDS;
    if (m_win) m_win->Play();
}

void LevelSounds::GameplayEvents_GameOver() {
    if (m_lose) m_lose->Play();
}

void LevelSounds::Describe(engine::ComponentType<LevelSounds>& t) {
    t.Field("m_pour", &LevelSounds::m_pour).Field("m_win", &LevelSounds::m_win).Field("m_lose", &LevelSounds::m_lose);
}
