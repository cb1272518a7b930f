/*
 * Builds levels by requesting chunk scenes by name, and tears them down again. A generate call
 * sets the start position, chooses names by loader mode and requests them through LoadChunk. Each
 * chunk, once created, places itself at m_lastPosition, and RegisterChunk moves that position on,
 * so chunks form a chain in the order of their creation. Names and roots are kept by level index
 * for cleaning. Callbacks of generating and cleaning wait for the next frame.
 */
#include "level/ScenarioManager.h"

#include <algorithm>
#include <stdexcept>

#include "level/Chunk.h"
#include "level/Chunks.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

namespace {

// Other code draws from this source too, so a reseed here also changes what that code draws next.
engine::Random& SharedRandom() { return engine::World::Current().GetRandom(); }

}  // namespace

void ScenarioManager::RegisterEnums(engine::TypeRegistry& registry) {
    registry.RegisterEnum<Loader>("Loader", {{"OVERRIDE_DIFFICULTY", Loader::OVERRIDE_DIFFICULTY},
                                             {"LOAD_SIMPLE", Loader::LOAD_SIMPLE},
                                             {"SCALE_DIFFICULTY", Loader::SCALE_DIFFICULTY}});
}

void ScenarioManager::Init() {
    // A bad loop buffer is a configuration error: say so once and fall back to repeating the last
    // authored level, which every level index can play.
    if (!ValidLoopBuffer()) {
        engine::Log::Error("ScenarioManager: field 'm_loopedLevelbuffer' must be -1 or at least 1, got " +
                               std::to_string(m_loopedLevelbuffer) + "; repeating the last authored level",
                           &GetSceneObject());
        m_loopedLevelbuffer = -1;
    }
}

void ScenarioManager::SetLoopedLevelBuffer(int buffer) {
    // Init repairs a bad configured value, but a bad value passed in by code throws and leaves the
    // old one in place.
    if (buffer != -1 && buffer < 1)
        throw std::invalid_argument("ScenarioManager: the looped level buffer must be -1 or at least 1, got " +
                                    std::to_string(buffer));
    m_loopedLevelbuffer = buffer;
}

// ---------------------------------------------------------------------------------------------
// Generation

void ScenarioManager::GenerateScenario(int scenarioIndex, Callback scenarioLoaded, bool resetPosition) {
    m_loadingScenario = scenarioIndex;
    // GetScenarioSize throws for an index without an entry; starting at 0 also keeps a second
    // generation from adding to the first one's count.
    m_levelSizes[scenarioIndex] = 0;
    if (resetPosition) {
        m_lastPosition = engine::Vector3::Zero();
        m_firsPosition = engine::Vector3::Zero();
    } else {
        m_firsPosition = m_lastPosition;  // the new level continues where the last chain ended
    }
    // Added after m_firsPosition is set, so the offset belongs to the span that CalculateProgress
    // measures.
    m_lastPosition += Chunks::SCENARIO_START_OFFSET;

    LoadChunk(Chunks::StarterChunk, scenarioIndex);
    // LOAD_SIMPLE ignores LevelOverride; in the other modes a hand-written list wins over the
    // difficulty. With two lists, indexes 0 and 1 use them and index 2 goes to the loader's own
    // method.
    if (m_loader == Loader::LOAD_SIMPLE)
        RequestSimpleLevel(scenarioIndex);
    else if (scenarioIndex >= 0 && scenarioIndex < static_cast<int>(Chunks::LevelOverride.size()))
        RequestOverrideList(scenarioIndex);
    else if (m_loader == Loader::SCALE_DIFFICULTY)
        RequestScaledDifficulty(scenarioIndex);
    else
        RequestOverriddenDifficulty(scenarioIndex);
    LoadChunk(Chunks::FinalChunk, scenarioIndex);

    StartRoutine(AfterSceneLoadedActions(std::move(scenarioLoaded)));
}

// Requests one named scene without framing chunks or start offset, and makes no entry in
// m_levelSizes.
void ScenarioManager::GenerateSceneByName(int scenarioIndex, const std::string& sceneName, Callback scenarioLoaded,
                                          bool resetPosition, bool keepSamePos) {
    m_loadingScenario = scenarioIndex;
    // keepSamePos wins over resetPosition: the scene starts where the current level started, not
    // where its chain ended.
    if (keepSamePos) {
        m_lastPosition = m_firsPosition;
    } else if (resetPosition) {
        m_lastPosition = engine::Vector3::Zero();
        m_firsPosition = engine::Vector3::Zero();
    } else {
        m_firsPosition = m_lastPosition;
    }
    LoadChunk(sceneName, scenarioIndex);
    StartRoutine(AfterSceneLoadedActions(std::move(scenarioLoaded)));
}

void ScenarioManager::RequestSimpleLevel(int scenarioIndex) {
    const int count = static_cast<int>(Chunks::SimpleLevels.size());
    if (count == 0) return;
    int position = scenarioIndex;
    if (scenarioIndex >= count) position = m_loopedLevelbuffer == -1 ? count - 1 : GetLoopedLevel(scenarioIndex);
    // The chunk is filed under the level index, not the catalogue position, because cleaning is
    // asked for by level index.
    LoadChunk(Chunks::SimpleLevels[static_cast<size_t>(AuthoredPositionAtOrBefore(position))], scenarioIndex);
    LoadChunk(Chunks::InBetweenChunk, scenarioIndex);
}

namespace {

// Empty when the scene is in the build and compiles; otherwise why not.
std::string WhyNotLoadable(const std::string& sceneName) {
    engine::World& world = engine::World::Current();
    // The cheap list test comes first; a listed scene that does not compile throws ContentError,
    // whose text becomes the reason.
    if (!world.Scenes().IsInBuild(sceneName)) return "it is not in the build's scene list";
    try {
        (void)world.Templates().GetScene("Scenes/" + sceneName);
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// A player must never be left on an empty level while the catalogue is being authored: a scene
// that cannot be loaded gives way to the nearest loadable one before it, and the real level is
// played as soon as it exists. When nothing before it loads either, the catalogue's own name is
// requested and the scene manager reports its failure.
int ScenarioManager::AuthoredPositionAtOrBefore(int position) const {
    std::string why = WhyNotLoadable(Chunks::SimpleLevels[static_cast<size_t>(position)]);
    if (why.empty()) return position;
    // If positions 5 and 4 both fail, level 5 plays position 3. The log still gives the reason for
    // position 5.
    for (int earlier = position - 1; earlier >= 0; --earlier) {
        const std::string& name = Chunks::SimpleLevels[static_cast<size_t>(earlier)];
        if (!WhyNotLoadable(name).empty()) continue;
        engine::Log::Error("ScenarioManager: level scene '" + Chunks::SimpleLevels[static_cast<size_t>(position)] +
                               "' (catalogue position " + std::to_string(position) + ") cannot be loaded: " + why +
                               "; building '" + name + "' in its place",
                           &GetSceneObject());
        return earlier;
    }
    return position;
}

void ScenarioManager::RequestOverrideList(int scenarioIndex) {
    const auto& list = Chunks::LevelOverride[static_cast<size_t>(scenarioIndex)];
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) LoadChunk(Chunks::InBetweenChunk, scenarioIndex);
        LoadChunk(list[i], scenarioIndex);
        // Separators are not counted: three listed names give size 3, even when two in-between
        // chunks are requested as well.
        ++m_levelSizes[scenarioIndex];
    }
}

void ScenarioManager::RequestScaledDifficulty(int scenarioIndex) {
    // This draws before the reseed, so the classes depend on the current state of the shared
    // source; the reseed fixes only the draws below it.
    GenerateDifficultyArray(scenarioIndex);
    engine::Random& random = SharedRandom();
    random.Reseed(static_cast<uint32_t>(Chunks::RandomSeedFudge + scenarioIndex));
    // The result is dropped, but the draw moves the sequence on, so the picks below start one
    // number later.
    if (m_assureEveryChunk) (void)random.Range(0, static_cast<int>(m_difficultyArray.size()));

    const int classes = static_cast<int>(Chunks::ChunksByDifficulty.size());
    for (size_t i = 0; i < m_difficultyArray.size(); ++i) {
        std::string picked;
        if (classes > 0) {
            // Difficulties can exceed the hardest class: index 40 has target 8 and values 6 to 8,
            // which all become class 4.
            const auto& chunks = Chunks::ChunksByDifficulty[static_cast<size_t>(std::min(m_difficultyArray[i], classes - 1))];
            // The last entry of a class is never drawn here; a single entry is drawn all the same.
            int entry = random.Range(0, static_cast<int>(chunks.size()) - 1);
            // For an empty class the name stays empty, and LoadChunk requests nothing.
            if (entry >= 0 && entry < static_cast<int>(chunks.size())) picked = chunks[static_cast<size_t>(entry)];
        }
        if (i > 0) LoadChunk(Chunks::InBetweenChunk, scenarioIndex);
        LoadChunk(picked, scenarioIndex);
        ++m_levelSizes[scenarioIndex];
    }
}

void ScenarioManager::RequestOverriddenDifficulty(int scenarioIndex) {
    engine::Random& random = SharedRandom();
    // Reseeding before the first draw makes a level index give the same chunks each time, as long
    // as the asset and catalogue stay the same.
    random.Reseed(static_cast<uint32_t>(Chunks::RandomSeedFudge + scenarioIndex));
    if (!m_difficultyOverride) return;
    const auto& rows = m_difficultyOverride->Levels;
    if (rows.empty()) {
        engine::Log::Error("ScenarioManager: field 'm_difficultyOverride' names an asset without 'Levels' rows",
                           &GetSceneObject());
        return;
    }
    // With three rows, index 7 uses row 2 and a negative index uses row 0.
    const int row = std::clamp(scenarioIndex, 0, static_cast<int>(rows.size()) - 1);
    for (ScenarioDifficulty::Difficulty d : rows[static_cast<size_t>(row)].m_chunkDifficulties) {
        const int cls = static_cast<int>(d);
        // A bad class is skipped before the draw, so it uses up no random number and the rest of
        // the row is still placed.
        if (cls < 0 || cls >= static_cast<int>(Chunks::ChunksByDifficulty.size()) ||
            Chunks::ChunksByDifficulty[static_cast<size_t>(cls)].empty()) {
            engine::Log::Error("ScenarioManager: field 'm_difficultyOverride' row " + std::to_string(row) +
                                   " names difficulty class " + std::to_string(cls) + ", which holds no chunk",
                               &GetSceneObject());
            continue;
        }
        const auto& chunks = Chunks::ChunksByDifficulty[static_cast<size_t>(cls)];
        // The upper bound is the full size, so the last entry can be drawn here, unlike in the
        // scaled mode.
        LoadChunk(chunks[static_cast<size_t>(random.Range(0, static_cast<int>(chunks.size())))], scenarioIndex);
    }
}

void ScenarioManager::GenerateDifficultyArray(int scenarioIndex) {
    const int size = GetLevelSize(scenarioIndex);
    const int target = GetTotalDifficulty(scenarioIndex);
    engine::Random& random = SharedRandom();
    m_difficultyArray.assign(static_cast<size_t>(std::max(size, 0)), 0);
    // The upper bound is exclusive: index 12 has target 2 and gives 0, 1 or 2, while index 0 gives
    // only 0 because negatives are raised.
    for (int& value : m_difficultyArray) value = std::max(random.Range(target - 2, target + 1), 0);
    // Shuffles from the back: slot i swaps with a slot from 0 to i, possibly itself. Sizes below 2
    // skip the loop.
    for (int i = size - 1; i >= 1; --i) std::swap(m_difficultyArray[static_cast<size_t>(i)],
                                                  m_difficultyArray[static_cast<size_t>(random.Range(0, i + 1))]);
}

int ScenarioManager::GetTotalDifficulty(int scenarioIndex) const {
    // Integer division, so index 12 at a pace of 5 gives 2; a pace of 0 or less gives 0 instead of
    // dividing.
    return Chunks::IncreaseDifficultEveryXLevels > 0 ? scenarioIndex / Chunks::IncreaseDifficultEveryXLevels : 0;
}

void ScenarioManager::LoadChunk(const std::string& sceneName, int scenarioIndex) {
    if (sceneName.empty()) return;
    // Noted once per request, so a scene requested twice is also unloaded twice.
    m_loadedChunkNames[scenarioIndex].push_back(sceneName);
    engine::World::Current().Scenes().LoadAdditive(sceneName);
}

// The callback is taken by value so that it lives in the coroutine across the wait, after the
// caller has returned.
engine::Routine ScenarioManager::AfterSceneLoadedActions(Callback scenarioLoaded) {
    co_await engine::NextFrame{};
    if (scenarioLoaded) scenarioLoaded();
}

void ScenarioManager::RegisterChunk(Chunk& newChunk) {
    // Computed from where the chunk really is, so it must be positioned before it registers. A
    // chunk at y 10 with end point y 20 and zero offsets puts the next one at 30.
    m_lastPosition = newChunk.GetTransform().Position() + newChunk.EndPoint() + Chunks::CHUNK_BETWEEN_OFFSET +
                     Chunks::CHUNK_START_OFFSET;
    // The level is that of the latest generate call; a chunk created after another generation has
    // begun is filed under the newer index.
    m_loadedChunkRoots[m_loadingScenario].emplace_back(&newChunk);
}

// ---------------------------------------------------------------------------------------------
// Cleaning

void ScenarioManager::CleanScenario(int index, Callback callback) {
    StartRoutine(CleanCoroutine(std::move(callback), index));
}

void ScenarioManager::CleanAll(Callback callback) { StartRoutine(CleanCoroutine(std::move(callback), -1)); }

// Index -1 stands for all levels, so CleanScenario(-1) does the same as CleanAll.
engine::Routine ScenarioManager::CleanCoroutine(Callback levelCleanCallback, int index) {
    if (index == -1) {
        for (const auto& [level, names] : m_loadedChunkNames) UnloadScenario(level);
        // Cleared only after the loop, which iterates over this map while UnloadScenario looks
        // levels up in both. m_levelSizes is kept, so sizes can still be asked for after cleaning.
        m_loadedChunkNames.clear();
        m_loadedChunkRoots.clear();
    } else {
        UnloadScenario(index);
        m_loadedChunkNames.erase(index);
        m_loadedChunkRoots.erase(index);
    }
    co_await engine::NextFrame{};
    if (levelCleanCallback) levelCleanCallback();
}

void ScenarioManager::UnloadScenario(int index) {
    auto roots = m_loadedChunkRoots.find(index);
    if (roots == m_loadedChunkRoots.end()) return;
    engine::World& world = engine::World::Current();
    // A reference may be empty by now, when its chunk was destroyed during play.
    for (const auto& chunk : roots->second)
        if (chunk) world.Destroy(chunk->GetSceneObject());
    auto names = m_loadedChunkNames.find(index);
    if (names == m_loadedChunkNames.end()) return;
    for (const std::string& name : names->second) world.Scenes().Unload(name);
}

// ---------------------------------------------------------------------------------------------
// Queries

void ScenarioManager::Configure(Loader loader, std::shared_ptr<ScenarioDifficulty> difficulty, bool assureEveryChunk) {
    // Takes effect at the next GenerateScenario. A null asset is accepted; OVERRIDE_DIFFICULTY
    // then requests no chunks of its own.
    m_loader = loader;
    m_difficultyOverride = std::move(difficulty);
    m_assureEveryChunk = assureEveryChunk;
}

std::vector<engine::Ref<Chunk>>& ScenarioManager::GetChunksForLevel(int levelIndex) {
    auto it = m_loadedChunkRoots.find(levelIndex);
    if (it == m_loadedChunkRoots.end())
        throw std::out_of_range("ScenarioManager.GetChunksForLevel: no chunk registered for level index " +
                                std::to_string(levelIndex));
    // This is the live list, which cleaning the level removes, so the reference must not be kept
    // beyond that.
    return it->second;
}

int ScenarioManager::GetScenarioSize(int index) const {
    auto it = m_levelSizes.find(index);
    if (it == m_levelSizes.end())
        throw std::out_of_range("ScenarioManager.GetScenarioSize: level index " + std::to_string(index) +
                                " was never generated");
    return it->second;
}

int ScenarioManager::GetLevelSize(int scenarioIndex) const {
    const auto& sizes = Chunks::ScenarioSizes;
    if (sizes.empty()) return 0;
    // Index 12 with ten entries reads the last one; a negative index reads the first.
    return sizes[static_cast<size_t>(std::clamp(scenarioIndex, 0, static_cast<int>(sizes.size()) - 1))];
}

int ScenarioManager::LoppedLevelBuffer() const {
    // A buffer larger than the catalogue loops all of it, while -1 passes through unchanged.
    return std::min(static_cast<int>(Chunks::SimpleLevels.size()), m_loopedLevelbuffer);
}

int ScenarioManager::GetLoopedLevel(int levelIndex) const {
    const int count = static_cast<int>(Chunks::SimpleLevels.size());
    const int buffer = LoppedLevelBuffer();
    // Also catches an empty catalogue, whose buffer of 0 would otherwise be the divisor below.
    if (buffer < 1) return count - 1;  // -1: the last authored level for ever
    // With 47 levels and a buffer of 10, index 47 plays position 37, index 56 plays 46 and index
    // 57 is back at 37.
    return count - buffer + ((levelIndex - count) % buffer);
}

float ScenarioManager::CalculateProgress(float position) const {
    if (m_lastPosition.y == 0 && m_firsPosition.y == 0) return 0;
    // From 10 to 50, a position of 20 gives 0.25. The result is not clamped, so positions outside
    // the level give values below 0 or above 1.
    return (position - m_firsPosition.y) / (m_lastPosition.y - m_firsPosition.y);
}

// Needs an existing manager; Chunk::OnCreate checks for one before it calls this.
engine::Vector3 ScenarioManager::NextChunkPosition() { return Instance()->m_lastPosition; }

// Gives the start of the current level's chain, which stays put while chunks register.
engine::Vector3 ScenarioManager::CurrentChunkPosition() { return Instance()->m_firsPosition; }

}  // namespace ZDGameplay
