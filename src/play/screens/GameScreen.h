#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/Screen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The screen shown during play: the level label and a radial gauge of the gunpowder still
// available. Creating it switches pouring on. Its retry control calls Retry(), which goes to the
// game-over screen and plays the reset wipe at once. The system back button opens the settings
// pop-up, which pauses the level (LevelPause).
//
// Configured: m_levelNumber (text label), m_radialFill (radial fill image, fill 0..1),
// m_powderLeft (optional text label: the gauge's share in whole per cent, "100%", so that the
// gauge says what it measures), m_pouringOff (optional object shown while pouring is switched off,
// so that a press that pours nothing after a firing is seen to be waiting, not lost).
class GameScreen : public ZDUserInterface::Screen {
public:
    // Subscribes the gauge and the pouring cue, and switches pouring on.
    void OnCreate() override;
    // Label "Level " + (progress level index + 1); gauge full.
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnSystemBackPressed() override;

    // Gauge ← 1 − poured ÷ allowance, clamped to 0..1 (and the per cent label with it).
    void GameplayEvents_GunpowderSpawnedEvent(int gunpowderSpawned);
    // Shows m_pouringOff while pouring is off.
    void GameplayEvents_ToggleInputEnabledEvent(bool inputIsEnabled);
    // Ends the level build at once (GameManager::EndBuild), replaces this screen by the game-over
    // screen and plays its reset wipe. Does nothing while a retry or a clean is under way.
    void Retry();

    static void Describe(engine::ComponentType<GameScreen>& t);

private:
    void SetGauge(float fill);

    engine::Ref<engine::Text> m_levelNumber;
    engine::Ref<engine::Image> m_radialFill;
    engine::Ref<engine::Text> m_powderLeft;
    engine::Ref<engine::SceneObject> m_pouringOff;
};
