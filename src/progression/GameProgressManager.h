#pragma once

#include "core/Events/Event.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class World;
}

namespace ZDGameplay {

// The player's place in the game: the zero-based index of the current level and the stages
// cleared within it. Both persist in the store (through Zandrel, keys "progress_manager_level"
// and "progress_manager_stage"); every change is handed to the store in the same call and reaches
// the device at the store's next flush. In this game every level has one stage, so each win
// (CompleteStage(1, -1) from the game manager) advances the level index by one.
//
// The counters are read once, in Init (the singleton's first use), which needs the store: the
// start-up sequence must have run. Main thread only.
//
// A stored counter that cannot be read as one (text "abc", a float 3.5, a level below 0 or beyond
// the int range) is reported, and the bucket's text as stored is set aside beside the settings
// file; play goes on from the whole number it holds when that is one from 0 up (3.5 plays 3), else
// from 0, and every win is saved as usual. Values the store reads unambiguously ("3", 3.0) are
// simply the counter. Counters stop at the largest int rather than wrap.
class GameProgressManager : public ZDCore::Utils::MonoSingleton<GameProgressManager> {
public:
    using BasicDelegate = ZDCore::Events::Event<>;

    static constexpr const char* LEVEL_KEY = "progress_manager_level";
    static constexpr const char* STAGE_KEY = "progress_manager_stage";

    // Fired after a level has been completed and the new level index stored.
    static inline BasicDelegate LevelCompleted;

    // The counters of the instance.
    static int CurrentLevel();
    static int CurrentStage();

    // Loads both counters, each with default 0.
    void Init() override;
    // A run started on a chosen level (play-testing, screenshots): from Init on the level counter
    // of `world` holds `level` in place of the stored one, and nothing is stored until play changes
    // it. Call before the counter's first use in that World.
    static void StartRunAt(engine::World& world, int level);
    // Counts a cleared stage; completes the level (and returns true) when levelSize >= 1 and the
    // stage count reaches it. A levelSize of 0 or less never completes. `score` is not used.
    bool CompleteStage(int levelSize, int score);
    // Hooks with no effect.
    void StartStage() {}
    void FailStage() {}
    // Set and store a counter; no event.
    void OverrideLevel(int level);
    void OverrideStage(int stage);

    static void SendLevelCompletedEvent() { LevelCompleted.Invoke(); }

    static void Describe(engine::ComponentType<GameProgressManager>&) {}

private:
    void LevelCompletedInternal();
    // The counter stored under `key`, or the safe value for one that cannot be read (reported).
    static int LoadCounter(const char* key, const char* what);


    int m_currentLevel = 0;
    int m_currentStage = 0;
};

}  // namespace ZDGameplay
