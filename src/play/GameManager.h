#pragma once

#include <cstdint>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class Ragdoll;

// The controller of level play, one for the life of the process. At start-up (Init) it hands the
// root canvas to the screen stack, shows the game screen, restores the display level and builds
// the level whose index the progress counter holds. During a level it holds the gunpowder
// allowance and the poured count and the enemies still standing; it resolves the level as won
// when the last registered enemy falls, as lost when the detonator reports the gunpowder used up,
// and 1.0 s of game time later replaces the game screen by the level-complete or game-over screen.
// Moving on and retrying are both CleanScenario (called by the screens' wipes while the view is
// covered) followed by a build of the level of the then current index.
//
// A win is saved at once (the store's flush): the level, the stage and the display level in one
// transaction. Each level build has exactly one outcome: won or lost, once, with one outcome
// screen, one clean and one rebuild; nothing a build raised after a retry or a clean ended it
// counts. (The detonator declares a loss only once nothing the firing set off can still win.)
//
// Configured on the start-up scene's object: m_canvas, which must be set before Init runs.
// Main thread only; the two delay routines run on the manager's own object.
class GameManager : public ZDCore::Utils::MonoSingleton<GameManager> {
public:
    static constexpr uint16_t DEFAULT_GUNPOWDER = 4000;
    // Game seconds between a win or loss and the screen that shows it.
    static constexpr double RESOLVE_SCREEN_DELAY = 1.0;
    // The engine settings key of the display level (outside the bucketed store).
    static constexpr const char* DISPLAY_LEVEL_KEY = "DisplayLevel";

    // The allowance: grains the player may pour in the current level. A Level with its override
    // set changes it when created; nothing restores it between levels.
    uint16_t MaxGunpowder() const { return m_spawnableGunpowder; }
    void SetMaxGunpowder(uint16_t value) { m_spawnableGunpowder = value; }
    // Grains poured so far in the current level; the spawner adds one per grain.
    uint16_t SpawnedGunpowder() const { return m_spawnedGunpowder; }
    void SetSpawnedGunpowder(uint16_t value) { m_spawnedGunpowder = value; }
    // 1 plus the number of wins, persisted under "DisplayLevel".
    int DisplayLevel() const { return m_displayLevel; }

    // One-time start-up, run by the singleton base when the instance is established.
    void Init() override;
    // Resets the per-level state and asks the scenario manager for the current level.
    void GenerateScenario();
    // Handed to the scenario manager as the level's loaded callback; does nothing.
    void FinishedLoading_callback();
    // Removes the level built last; FinishedCleaning_callback runs when that is done. Called by
    // the screen transitions while the view is covered. It ends the build at once (EndBuild), and
    // only the first call of a build cleans.
    void CleanScenario();
    // Builds the level of the current index.
    void FinishedCleaning_callback();
    // Resolves the level as won, once per build, unless the build has ended or is lost: once
    // lost, a late fall does not win.
    void HandleLevelComplete();
    engine::Routine DelayLevelComplete();
    // Resolves the level as lost: once per build, and not after a win or once the build has
    // ended. Called by the detonator.
    void HandleGameOver();
    engine::Routine DelayGameOver();

    // Level builds. Each GenerateScenario starts a new build; a retry or a clean ends the one in
    // play at once. What a build has pending when it ends (a detonator's loss check, a win, a
    // delayed screen change) belongs to it and is dropped, so nothing of it reaches the next one.
    int CurrentBuild() const { return m_build; }
    bool IsBuildInPlay(int build) const;
    void EndBuild();
    // Called by every Ragdoll when it is created; an enemy already listed is not added again.
    void RegisterRagdoll(const engine::Ref<Ragdoll>& ragdoll);
    // Called when an enemy falls: removes it and, when the list is then empty, wins the level. An
    // enemy that is not listed changes nothing.
    void UpdateRagdollsInLevel(const engine::Ref<Ragdoll>& ragdoll);
    // Makes the camera the root canvas's world camera; nothing without a canvas. Called by the
    // camera controller when it is created.
    void AssignCameraToCanvas(engine::Camera* camera);

    // Read-only views for the headless report and tests.
    const std::vector<engine::Ref<Ragdoll>>& RagdollsInLevel() const { return m_ragdollsInLevel; }
    int CurrentScenarioGenerated() const { return m_currentScenarioGenerated; }
    bool ResolvedWin() const { return m_resolvedWin; }
    bool ResolvedLoss() const { return m_resolvedLoss; }
    engine::Canvas* GetCanvas() const { return m_canvas.Get(); }

    static void Describe(engine::ComponentType<GameManager>& t);

private:
    void AddReportSection();
    // The stored "DisplayLevel"; one that is no level number is reported and set aside, and the
    // whole number it holds from 1 up is shown (else 1).
    int ReadDisplayLevel();
    void SaveProgress();

    uint16_t m_spawnableGunpowder = DEFAULT_GUNPOWDER;
    uint16_t m_spawnedGunpowder = 0;
    engine::Ref<engine::Canvas> m_canvas;
    int m_displayLevel = 1;
    int m_currentScenarioGenerated = -1;
    bool m_resolvedWin = false;
    bool m_resolvedLoss = false;  // one loss per build
    int m_build = 0;              // the build in play (counted from 1)
    bool m_buildEnded = false;
    bool m_cleanRequested = false;
    std::vector<engine::Ref<Ragdoll>> m_ragdollsInLevel;
};
