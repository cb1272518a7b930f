#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "level/ScenarioDifficulty.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

class Chunk;

// Builds a level ("scenario") as a chain of chunk scenes loaded additively by name and laid end to
// end, remembers which scene names and chunk roots belong to which level index, and destroys and
// unloads them again on request. The catalogue it draws from is the static class Chunks.
//
// One generation at a time: chunks register under the single slot m_loadingScenario, so a new
// generation must not be requested before the chunks of the previous one have come into
// existence (the frame after the request). Main thread only; the loaded notification and the
// clean are frame routines on the manager's object that wait exactly one frame.
//
// Configured on the game scene's object: m_loader, m_difficultyOverride, m_assureEveryChunk,
// m_loopedLevelbuffer (-1 repeats the last authored level for ever; N >= 1 loops the last N).
class ScenarioManager : public ZDCore::Utils::MonoSingleton<ScenarioManager> {
public:
    // Selection mode.
    enum class Loader : int {
        OVERRIDE_DIFFICULTY = 0,  // a ScenarioDifficulty asset lists each chunk's class
        LOAD_SIMPLE = 1,          // one authored chunk scene per level, from Chunks::SimpleLevels
        SCALE_DIFFICULTY = 2,     // random difficulty values rising with the level index
    };
    using Callback = std::function<void()>;

    // Builds the level for the index: framing chunks plus the mode's picks, requested in this
    // frame; `scenarioLoaded` (may be empty) runs one frame later.
    void GenerateScenario(int scenarioIndex, Callback scenarioLoaded, bool resetPosition);
    // Loads one named scene as the level for the index, without framing chunks or size count.
    void GenerateSceneByName(int scenarioIndex, const std::string& sceneName, Callback scenarioLoaded,
                             bool resetPosition, bool keepSamePos);
    // Destroys the chunk roots of one level, unloads its scenes, forgets its records and calls
    // back one frame later (also when nothing was recorded for it).
    void CleanScenario(int index, Callback callback);
    // The same for every recorded level.
    void CleanAll(Callback callback);
    // Settings for the next generation.
    void Configure(Loader loader, std::shared_ptr<ScenarioDifficulty> difficulty, bool assureEveryChunk);
    // Called by every Chunk when it is created: advances the next-chunk position by its end point
    // and records it under the level being loaded.
    void RegisterChunk(Chunk& newChunk);

    // The registered chunks of a level index (the live list). Throws std::out_of_range for an
    // index with no registered chunk.
    std::vector<engine::Ref<Chunk>>& GetChunksForLevel(int levelIndex);
    // The counted size of a generated level. Throws std::out_of_range for an index never generated.
    int GetScenarioSize(int index) const;
    // The catalogue size for the index (Chunks::ScenarioSizes, clamped to its last entry).
    int GetLevelSize(int scenarioIndex) const;
    // The position in Chunks::SimpleLevels played for a level index past the end of that list.
    int GetLoopedLevel(int levelIndex) const;
    // Progress of a height between the level's start and the next-chunk position; 0 while both
    // sit at y = 0; not clamped.
    float CalculateProgress(float position) const;

    void Init() override;

    // The asset of the OVERRIDE_DIFFICULTY mode (the "ScenarioDifficulty" property).
    const std::shared_ptr<ScenarioDifficulty>& GetScenarioDifficulty() const { return m_difficultyOverride; }
    // min(number of authored levels, m_loopedLevelbuffer); the name's spelling is the toolkit's.
    int LoppedLevelBuffer() const;
    // m_lastPosition / m_firsPosition of the instance, which must already exist.
    static engine::Vector3 NextChunkPosition();
    static engine::Vector3 CurrentChunkPosition();

    // Read-only views for reports and tests.
    Loader GetLoader() const { return m_loader; }
    int LoopedLevelBufferSetting() const { return m_loopedLevelbuffer; }
    bool AssureEveryChunk() const { return m_assureEveryChunk; }
    int LoadingScenario() const { return m_loadingScenario; }
    const std::map<int, std::vector<std::string>>& LoadedChunkNames() const { return m_loadedChunkNames; }
    const std::vector<int>& DifficultyArray() const { return m_difficultyArray; }
    void SetLoopedLevelBuffer(int buffer);

    static void Describe(engine::ComponentType<ScenarioManager>& t) {
        t.Field("m_loader", &ScenarioManager::m_loader)
            .Field("m_difficultyOverride", &ScenarioManager::m_difficultyOverride)
            .Field("m_assureEveryChunk", &ScenarioManager::m_assureEveryChunk)
            .Field("m_loopedLevelbuffer", &ScenarioManager::m_loopedLevelbuffer);
    }
    static void RegisterEnums(engine::TypeRegistry& registry);

private:
    void RequestSimpleLevel(int scenarioIndex);
    // The catalogue position to build for `position`: itself when its scene loads, else the
    // nearest earlier one that does (logged as a content error), else itself.
    int AuthoredPositionAtOrBefore(int position) const;
    void RequestOverrideList(int scenarioIndex);
    void RequestScaledDifficulty(int scenarioIndex);
    void RequestOverriddenDifficulty(int scenarioIndex);
    void LoadChunk(const std::string& sceneName, int scenarioIndex);
    void UnloadScenario(int index);
    void GenerateDifficultyArray(int scenarioIndex);
    int GetTotalDifficulty(int scenarioIndex) const;
    engine::Routine AfterSceneLoadedActions(Callback scenarioLoaded);
    engine::Routine CleanCoroutine(Callback levelCleanCallback, int index);
    bool ValidLoopBuffer() const { return m_loopedLevelbuffer == -1 || m_loopedLevelbuffer >= 1; }

    Loader m_loader = Loader::OVERRIDE_DIFFICULTY;
    std::shared_ptr<ScenarioDifficulty> m_difficultyOverride;
    bool m_assureEveryChunk = false;
    int m_loopedLevelbuffer = -1;
    engine::Vector3 m_lastPosition;
    engine::Vector3 m_firsPosition;
    std::map<int, std::vector<std::string>> m_loadedChunkNames;
    std::map<int, std::vector<engine::Ref<Chunk>>> m_loadedChunkRoots;
    std::map<int, int> m_levelSizes;
    std::vector<int> m_difficultyArray;
    int m_loadingScenario = 0;
};

}  // namespace ZDGameplay
