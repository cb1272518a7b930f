#include "play/screens/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "play/GameManager.h"
#include "play/GameplayEvents.h"
#include "play/screens/GameOverScreen.h"
#include "play/screens/GameScreenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/GameProgressManager.h"
#include "ui/PopUpSettings.h"

void GameScreen::Describe(engine::ComponentType<GameScreen>& t) {
    DescribeScreen(t);
    t.Field("m_levelNumber", &GameScreen::m_levelNumber)
        .Field("m_radialFill", &GameScreen::m_radialFill)
        .Field("m_powderLeft", &GameScreen::m_powderLeft)
        .Field("m_pouringOff", &GameScreen::m_pouringOff)
        .Operation("Retry", &GameScreen::Retry);
}

void GameScreen::OnCreate() {
    GameplayEvents::GunpowderSpawnedEvent.Subscribe(this, &GameScreen::GameplayEvents_GunpowderSpawnedEvent);
    GameplayEvents::ToggleInputEnabledEvent.Subscribe(this, &GameScreen::GameplayEvents_ToggleInputEnabledEvent);
    GameplayEvents::SendInputEnabledEvent(true);
}

void GameScreen::OnFirstFrame() {
    if (m_levelNumber)
        m_levelNumber->SetText("Level " + std::to_string(ZDGameplay::GameProgressManager::CurrentLevel() + 1));
    SetGauge(1.0f);
}

void GameScreen::SetGauge(float fill) {
    if (m_radialFill) m_radialFill->SetFillAmount(fill);
    // Rounded up, so that the label says 0% only when nothing is left to pour.
    if (m_powderLeft) m_powderLeft->SetText(std::to_string(static_cast<int>(std::ceil(fill * 100.0f - 1e-3f))) + "%");
}

void GameScreen::OnDestroyed() {
    GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(this, &GameScreen::GameplayEvents_GunpowderSpawnedEvent);
    GameplayEvents::ToggleInputEnabledEvent.Unsubscribe(this, &GameScreen::GameplayEvents_ToggleInputEnabledEvent);
}

void GameScreen::GameplayEvents_ToggleInputEnabledEvent(bool inputIsEnabled) {
    if (m_pouringOff) m_pouringOff->SetActive(!inputIsEnabled);
}

void GameScreen::OnSystemBackPressed() {
    ZDCore::UI::PopUpBase::ShowPopup<ZDUserInterface::PopUpSettings>(ZDUserInterface::PopUpSettings::TEMPLATE_PATH);
}

void GameScreen::GameplayEvents_GunpowderSpawnedEvent(int gunpowderSpawned) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // An allowance of 0 leaves nothing to pour: the gauge is empty (and never divides by 0).
    const float allowance = static_cast<float>(manager->MaxGunpowder());
    const float fill = allowance > 0 ? 1.0f - static_cast<float>(gunpowderSpawned) / allowance : 0.0f;
    SetGauge(std::clamp(fill, 0.0f, 1.0f));
}

void GameScreen::Retry() {
    // The build ends now, not when the wipe cleans it: a loss check, a win or a screen change
    // it still has pending must not reach the level that comes next.
    GameManager* manager = GameManager::Instance();
    if (manager) {
        if (!manager->IsBuildInPlay(manager->CurrentBuild())) return;  // a retry is under way
        manager->EndBuild();
    }
    ZDUserInterface::Screen* screen = GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_OVER, false);
    if (auto* gameOver = screen ? screen->GetComponent<GameOverScreen>() : nullptr) gameOver->PlayResetTransition();
}
