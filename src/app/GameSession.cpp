/*
 * Assembles a playable World and controls its start and end. The constructor locks the data
 * folder, registers the types, adds the systems and opens the settings, but loads no scene; Start
 * does that after checking the requested scene. Callers can therefore adjust the World between
 * construction and Start, for example by replacing a system's device. Quit raises the quit event
 * at most once, and the destructor calls it for sessions that never did. The static functions need
 * no session, so a folder can be locked or a level name resolved beforehand.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <stdexcept>

#include "app/GameTypes.h"
#include "level/Chunk.h"
#include "level/Chunks.h"
#include "platform/EngineTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/input/ScenePointerSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsFile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"
#include "progression/GameProgressManager.h"

GameSession::GameSession(const SessionOptions& options, std::unique_ptr<engine::DataFolderLock> lock)
    : m_lock(std::move(lock)), m_startScene(options.startScene), m_startLevel(options.startLevel) {
    // The folder is settled first because both the lock and the settings store below depend on it.
    // A lock handed in is taken to hold this same folder; nothing here compares the two.
    m_dataDirectory = DataDirectoryOf(options);
    if (!m_lock) m_lock = TakeDataFolder(m_dataDirectory);
    // Types are registered before any scene is compiled, since templates name their components and
    // those names are looked up in m_registry.
    engine::RegisterEngineTypes(m_registry);
    RegisterGameTypes(m_registry);
    engine::WorldOptions worldOptions;
    worldOptions.assetRoot = options.assetRoot;
    worldOptions.seed = options.seed;
    m_world = std::make_unique<engine::World>(m_registry, worldOptions);
    m_world->GetScreen().SetSize(options.screenWidth, options.screenHeight);
    if (options.clockMs) m_world->GetTime().Wall().Set(*options.clockMs);
    m_world->AddSystem<engine::AudioSystem>();  // null device; the window swaps in SDL's
    m_world->AddSystem<engine::UiSystem>();        // before the scene's pointer routing: UI claims first
    m_world->AddSystem<engine::AnimationSystem>();
    m_world->AddSystem<engine::PhysicsWorld>(*m_world);
    m_world->AddSystem<engine::ScenePointerSystem>();
    m_world->AddSystem<engine::HapticsDevice>();  // no output: records pulses; the window adds rumble
    m_world->AddSystem<engine::Renderer>(*m_world);  // null back-end: the frame is prepared, nothing drawn
    // Opened only once the lock is held, so two sessions do not work on one store. Problems found
    // here are kept in m_settingsProblems until Start can log them.
    engine::SettingsFile::Opened settings = engine::SettingsFile::Open(m_dataDirectory);
    m_world->SetSettings(std::move(settings.store));
    m_settingsProblems = std::move(settings.problems);
    m_world->Scenes().LoadBuildList(m_world->Templates().AssetRoot());
}

// Quit handlers still need the World and its settings, so the event is raised before the World is
// destroyed. The reset happens in the body, while the registry and the folder lock, both members,
// are still alive.
GameSession::~GameSession() {
    Quit();
    m_world.reset();
}

std::string GameSession::DataDirectoryOf(const SessionOptions& options) {
    return options.dataDirectory.empty() ? engine::SettingsStore::DefaultDataDirectory() : options.dataDirectory;
}

std::unique_ptr<engine::DataFolderLock> GameSession::TakeDataFolder(const std::string& dataDirectory) {
    try {
        return std::make_unique<engine::DataFolderLock>(dataDirectory);
    } catch (const engine::DataFolderLock::Busy& busy) {
        // Rethrown as the same type with advice added, so a caller that catches Busy keeps
        // working.
        throw engine::DataFolderLock::Busy(std::string(busy.what()) +
                                           "; nothing was started, so nothing of either game is lost. Close that "
                                           "game first, or give this one a folder of its own with --data-dir");
    }
}

void GameSession::Start() {
    // Said once, at the start, where the run's report hears it.
    for (const std::string& problem : m_settingsProblems) m_world->GetLog().Write(engine::LogLevel::Error, problem);
    m_settingsProblems.clear();
    const auto& scenes = m_world->Scenes().BuildList();
    if (scenes.empty()) throw engine::ContentError("the build's scene list is empty");
    // Set before the scene loads, because creation handlers run inside LoadNow and may already
    // read the progress counter. The default of -1 skips this; 0 is a real level.
    if (m_startLevel >= 0) ZDGameplay::GameProgressManager::StartRunAt(*m_world, m_startLevel);
    if (m_startScene.empty()) {
        m_world->Scenes().LoadNow(scenes.front());
        return;
    }
    // Membership is checked before RequireStartableScene, which compiles the scene: an unknown
    // name gets the list of valid names instead of a compile error.
    if (!m_world->Scenes().IsInBuild(m_startScene)) {
        std::string names;
        for (const auto& name : scenes) names += (names.empty() ? "" : ", ") + name;
        throw engine::ContentError("no scene '" + m_startScene + "' in the build's scene list (" + names + ")");
    }
    RequireStartableScene(m_startScene);
    m_world->Scenes().LoadNow(m_startScene);
}

void GameSession::Quit() {
    if (m_quit || !m_world) return;
    // Marked before the event is raised, so a handler that calls Quit again returns at once.
    m_quit = true;
    m_world->Application().RaiseQuit();
}

bool GameSession::IsChunkScene(const std::string& scene) {
    // Compiles the scene without creating its objects, so asking has no effect on the running
    // World. A Chunk on any node counts, not just on the root, and the typeid comparison matches
    // that exact class, not one derived from it.
    std::shared_ptr<const engine::Template> compiled = m_world->Templates().GetScene("Scenes/" + scene);
    for (const engine::TemplateNode& node : compiled->nodes)
        for (const engine::TemplateComponent& component : node.components)
            if (component.type && component.type->type == typeid(ZDGameplay::Chunk)) return true;
    return false;
}

// A level's chunk scene (or the chunk template) is a piece the scenario manager builds into a
// level: started alone, the managers it reports to do not exist and its objects fail one by one.
// It is refused before anything loads.
void GameSession::RequireStartableScene(const std::string& scene) {
    if (!IsChunkScene(scene)) return;
    const auto& levels = Chunks::SimpleLevels;
    bool level = std::find(levels.begin(), levels.end(), scene) != levels.end();
    throw engine::ContentError("scene '" + scene + "' is a level's chunk scene, which the game builds into a level; " +
                               (level ? "--level " + scene + " starts a run on it" : "it cannot start a run"));
}

int GameSession::ResolveLevel(const std::string& nameOrIndex) {
    const auto& levels = Chunks::SimpleLevels;
    auto named = std::find(levels.begin(), levels.end(), nameOrIndex);
    if (named != levels.end()) return static_cast<int>(named - levels.begin());
    // Names were tried first, so digits count as an index only when no scene has that name. The
    // four character limit keeps std::stoi within int: "0005" gives 5, while "-1", "+5" and
    // "00005" are refused.
    bool digits = !nameOrIndex.empty() && nameOrIndex.size() <= 4 &&
                  std::all_of(nameOrIndex.begin(), nameOrIndex.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits && std::stoi(nameOrIndex) < static_cast<int>(levels.size())) return std::stoi(nameOrIndex);
    throw std::invalid_argument("level '" + nameOrIndex + "' is neither a level scene of the catalogue (" +
                                levels.front() + " ... " + levels.back() + ") nor an index from 0 to " +
                                std::to_string(levels.size() - 1));
}
