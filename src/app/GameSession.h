#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/store/DataFolderLock.h"

// Everything a run of the game needs, built in one place for the window, the headless runner,
// the level verifier and the end-to-end tests: the type registry (engine and game types), the
// World with its settings store in the data folder, the build's scene list and the start-up scene.
struct SessionOptions {
    std::string dataDirectory;  // empty: the user's data folder
    std::string assetRoot;      // empty: the repository's assets/ (FUSELINE_ASSET_DIR)
    uint32_t seed = 5489u;
    std::string startScene;     // empty: the first scene of the build list (the game's start-up)
    int startLevel = -1;        // 0 or more: the run starts on this level index (see --level)
    // Set: the wall clock reads this many milliseconds since the epoch at start-up and then moves
    // with the frames (--clock-ms), so runs that measure time away are repeatable.
    std::optional<int64_t> clockMs;
    int screenWidth = 540;
    int screenHeight = 960;
};

class GameSession {
public:
    // Takes the data folder (see TakeDataFolder) unless `lock` already holds it.
    explicit GameSession(const SessionOptions& options, std::unique_ptr<engine::DataFolderLock> lock = nullptr);
    ~GameSession();

    // The folder of the settings store that `options` name: the one asked for, or the user's.
    static std::string DataDirectoryOf(const SessionOptions& options);
    // One game per data folder: locks the folder for this process, or throws
    // engine::DataFolderLock::Busy saying which game has it and what to do. The window takes it
    // before it opens, so that a refused game shows no window.
    static std::unique_ptr<engine::DataFolderLock> TakeDataFolder(const std::string& dataDirectory);

    engine::World& GetWorld() { return *m_world; }
    // The folder of the settings store: the one asked for, or the user's data folder.
    const std::string& DataDirectory() const { return m_dataDirectory; }
    // Logs what opening the settings file found, then loads the start scene (by default the first
    // of the build list) at once; its creation handlers run now. A start scene outside the build
    // list, or a level's chunk scene (use --level for those), throws
    // engine::ContentError. With a start level the progress counter holds that index
    // for this run; the stored one is left alone.
    void Start();
    // The level index that --level names: a scene of the catalogue ("B01") or a zero-based index
    // into it ("5"). Throws std::invalid_argument naming the value when it is neither.
    static int ResolveLevel(const std::string& nameOrIndex);
    // Raises the application's quit event (the game flushes its store) once.
    void Quit();
    // Whether the scene is a level's chunk scene (its root has a Chunk), which only the scenario
    // manager builds. Throws engine::ContentError for a scene that cannot be compiled.
    bool IsChunkScene(const std::string& scene);

private:
    void RequireStartableScene(const std::string& scene);

    std::unique_ptr<engine::DataFolderLock> m_lock;  // first in, last out: held while the store is
    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::string m_dataDirectory;
    std::string m_startScene;
    int m_startLevel = -1;
    std::vector<std::string> m_settingsProblems;
    bool m_quit = false;
};
