/*
 * Takes a level from its build to a win or a loss, and through the wipe that leads to the next
 * build. GenerateScenario resets the state kept per build and asks the ScenarioManager for the
 * current level; CleanScenario ends the build, and its completion callback generates again.
 * Ragdolls register while they stand, and taking the last one off the list wins the level, while
 * HandleGameOver loses it. Whichever comes first settles the build. The result screen follows
 * after a delay, so the waiting routines compare build numbers to notice that their level is gone.
 */
#include "play/GameManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/CoreAccess.h"
#include "core/SaveData/CheckedSettings.h"
#include "core/Umbrella.h"
#include "level/CameraController.h"
#include "level/ScenarioManager.h"
#include "play/GameplayEventLog.h"
#include "play/GameplayEvents.h"
#include "play/screens/GameOverScreen.h"
#include "play/screens/GameScreenManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "progression/GameProgressManager.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

using ZDGameplay::GameProgressManager;
using ZDGameplay::ScenarioManager;

void GameManager::Describe(engine::ComponentType<GameManager>& t) {
    t.Field("m_spawnableGunpowder", &GameManager::m_spawnableGunpowder).Field("m_canvas", &GameManager::m_canvas);
}

void GameManager::Init() {
    // The report listens from the start, so that it sees the game screen switch pouring on.
    GameplayEventLog::Install(GetWorld());
    AddReportSection();
    ZDUserInterface::ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    // The camera rig hands over the main camera for the canvas, now or when it is created.
    CameraController::SetCameraReceiver(GetWorld(), [self = engine::Ref<GameManager>(this)](engine::Camera* camera) {
        // The receiver can be called after this manager is destroyed, so it holds a Ref and checks
        // it instead of capturing a bare pointer.
        if (GameManager* manager = self.Get()) manager->AssignCameraToCanvas(camera);
    });
    GameScreenManager::PushScreen(GameScreenManager::ScreenID::GAME_SCREEN, false);
    // Read from the settings here; from then on the member is the running value, and a win writes
    // it back.
    m_displayLevel = ReadDisplayLevel();
    GenerateScenario();
}

int GameManager::ReadDisplayLevel() {
    return ZDCore::SaveData::CheckedSettings::Int(GetWorld().Settings(), DISPLAY_LEVEL_KEY, 1, 1,
                                                  std::numeric_limits<int>::max(), 1, "game manager");
}

void GameManager::GenerateScenario() {
    // Everything counted per build is reset before the request goes out, so a ragdoll that
    // registers during the build lands in an empty list.
    m_ragdollsInLevel.clear();
    m_resolvedWin = false;
    m_resolvedLoss = false;
    m_spawnedGunpowder = 0;
    // The ended flag goes back to false just below, so it cannot stop a routine left over from the
    // previous build; the number does. Example: a loss in build 3 is waiting for its screen when a
    // retry starts build 4; 3 no longer matches and the routine stops.
    ++m_build;
    m_buildEnded = false;
    m_cleanRequested = false;
    engine::Ref<GameManager> self(this);
    ScenarioManager::Instance()->GenerateScenario(
        GameProgressManager::CurrentLevel(),
        [self] {
            if (self) self->FinishedLoading_callback();
        },
        true);
    // Kept because CurrentLevel may name another level by the time of the wipe, which has to name
    // the one that was built.
    m_currentScenarioGenerated = GameProgressManager::CurrentLevel();
}

void GameManager::FinishedLoading_callback() {}

// From here until the next GenerateScenario no win or loss is accepted, and result screens still
// waiting are dropped.
void GameManager::EndBuild() { m_buildEnded = true; }

bool GameManager::IsBuildInPlay(int build) const { return build == m_build && !m_buildEnded; }

void GameManager::CleanScenario() {
    // One clean per build: a second wipe (or a second call of the same one) finds it under way.
    if (m_cleanRequested) return;
    // Stays set until GenerateScenario clears it, so the next build can be cleaned again.
    m_cleanRequested = true;
    // Has to come before the wipe: ragdolls taken off the list while the scenario is torn down
    // could empty it, which would otherwise count as a win.
    EndBuild();
    engine::Ref<GameManager> self(this);
    ScenarioManager::Instance()->CleanScenario(m_currentScenarioGenerated, [self] {
        if (self) self->FinishedCleaning_callback();
    });
}

// The rebuild uses CurrentLevel as it is at this moment, which need not be the level just wiped.
void GameManager::FinishedCleaning_callback() { GenerateScenario(); }

// ---------------------------------------------------------------------------------------------
// Resolving a level

void GameManager::RegisterRagdoll(const engine::Ref<Ragdoll>& ragdoll) {
    if (!ragdoll) return;
    // An entry is erased once per ragdoll, so a duplicate would stay behind and keep the list from
    // ever becoming empty.
    if (std::find(m_ragdollsInLevel.begin(), m_ragdollsInLevel.end(), ragdoll) == m_ragdollsInLevel.end())
        m_ragdollsInLevel.push_back(ragdoll);
}

void GameManager::UpdateRagdollsInLevel(const engine::Ref<Ragdoll>& ragdoll) {
    auto it = std::find(m_ragdollsInLevel.begin(), m_ragdollsInLevel.end(), ragdoll);
    // Only removing a listed ragdoll can win the level. A second report of the same one finds
    // nothing and returns, as does a report made while the list is empty.
    if (!ragdoll || it == m_ragdollsInLevel.end()) return;
    m_ragdollsInLevel.erase(it);
    if (m_ragdollsInLevel.empty()) HandleLevelComplete();
}

void GameManager::HandleLevelComplete() {
    // The first outcome stands: a last ragdoll falling during the game over delay does not turn
    // the loss into a win.
    if (m_resolvedWin || m_resolvedLoss || m_buildEnded) return;
    GameplayEvents::SendLevelCompleteEvent();
    GameProgressManager::Instance()->CompleteStage(1, -1);
    // Stops at the largest int, since going past it would be signed overflow.
    if (m_displayLevel < std::numeric_limits<int>::max()) ++m_displayLevel;
    // Written before SaveProgress, so that the save includes the new value.
    GetWorld().Settings().SetInt(DISPLAY_LEVEL_KEY, m_displayLevel);
    m_resolvedWin = true;
    SaveProgress();
    StartRoutine(DelayLevelComplete());
}

// The win is kept at once: the level, the stage and the display level reach the device in one
// transaction, so that from the next frame on a crash, a kill or a power cut loses none of it.
void GameManager::SaveProgress() {
    ZDCore::Umbrella::Instance().Core().SaveBucketData();
}

engine::Routine GameManager::DelayLevelComplete() {
    // Copied before the wait, because m_build may have moved on by the time the routine resumes.
    const int build = m_build;
    co_await engine::WaitForSeconds{RESOLVE_SCREEN_DELAY};
    if (!IsBuildInPlay(build)) co_return;  // a retry or a clean came first
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
}

void GameManager::HandleGameOver() {
    if (m_resolvedWin || m_resolvedLoss || m_buildEnded) return;
    // Set before the event is sent, so a listener that reports an outcome in response finds the
    // level already resolved.
    m_resolvedLoss = true;
    GameplayEvents::SendGameOverEvent();
    StartRoutine(DelayGameOver());
}

engine::Routine GameManager::DelayGameOver() {
    const int build = m_build;
    co_await engine::WaitForSeconds{RESOLVE_SCREEN_DELAY};
    if (!IsBuildInPlay(build)) co_return;
    ZDUserInterface::Screen* screen = GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_OVER, false);
    // Without a screen, or without a GameOverScreen on it, the transition is skipped.
    if (auto* gameOver = screen ? screen->GetComponent<GameOverScreen>() : nullptr) gameOver->PlayGameOverTransition();
}

void GameManager::AssignCameraToCanvas(engine::Camera* camera) {
    if (engine::Canvas* canvas = m_canvas.Get()) canvas->SetWorldCamera(camera ? &camera->GetSceneObject() : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Headless report

void GameManager::AddReportSection() {
    engine::Ref<GameManager> self(this);
    GetWorld().Report().Add("level", [self]() -> nlohmann::ordered_json {
        // The section may outlive the manager; it then reports null.
        if (!self) return nullptr;
        nlohmann::ordered_json out;
        out["index"] = GameProgressManager::CurrentLevel();
        out["displayLevel"] = self->m_displayLevel;
        nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
        const auto& names = ScenarioManager::Instance()->LoadedChunkNames();
        // Looked up by the level that was built, which can differ from the index above once
        // progress has moved on. Names whose scene is not loaded in the World are left out.
        if (auto it = names.find(self->m_currentScenarioGenerated); it != names.end())
            for (const std::string& name : it->second)
                if (self->GetWorld().Scenes().IsLoaded(name)) scenes.push_back(name);
        out["chunkScenes"] = scenes;
        // A ragdoll destroyed without being reported leaves its Ref in the list, so live Refs are
        // counted, not entries.
        out["enemiesStanding"] = std::count_if(self->m_ragdollsInLevel.begin(), self->m_ragdollsInLevel.end(),
                                               [](const engine::Ref<Ragdoll>& r) { return static_cast<bool>(r); });
        out["grainsPoured"] = self->m_spawnedGunpowder;
        out["allowance"] = self->m_spawnableGunpowder;
        out["inputEnabled"] = GameplayEventLog::InputEnabled();
        return out;
    });
}
