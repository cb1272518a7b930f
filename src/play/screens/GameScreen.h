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
// game-over screen and plays the reset wipe at once.
//
// Configured: m_levelNumber (text label), m_radialFill (radial fill image, fill 0..1),
// m_powderLeft (optional text label: the gauge's share in whole per cent, "100%", so that the
// gauge says what it measures).
class GameScreen : public ZDUserInterface::Screen {
public:
    // Subscribes the gauge and switches pouring on.
    void OnCreate() override;
    // Label "Level " + (progress level index + 1); gauge full.
    void OnFirstFrame() override;
    void OnDestroyed() override;

    // Gauge ← 1 − poured ÷ allowance, clamped to 0..1 (and the per cent label with it).
    void GameplayEvents_GunpowderSpawnedEvent(int gunpowderSpawned);
    // Ends the level build at once (GameManager::EndBuild), replaces this screen by the game-over
    // screen and plays its reset wipe. Does nothing while a retry or a clean is under way.
    void Retry();

    static void Describe(engine::ComponentType<GameScreen>& t);

private:
    void SetGauge(float fill);

    engine::Ref<engine::Text> m_levelNumber;
    engine::Ref<engine::Image> m_radialFill;
    engine::Ref<engine::Text> m_powderLeft;
};
