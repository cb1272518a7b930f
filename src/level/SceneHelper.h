#pragma once

#include <string>

namespace ZDGameplay {

// Four scene utilities over the engine's scene manager. None of them is part of the game's own
// level flow (that goes through the scenario manager); they serve tools and screens. Names are
// only ever looked up in the build's scene list.
class SceneHelper {
public:
    enum class LoadSceneMode { Single, Additive };

    // Loads the active scene again by its name, replacing every loaded scene.
    static void ReloadScene();
    // Loads the named scene in the given mode when it belongs to the build; false otherwise.
    static bool LoadSceneByName(const std::string& m_name, LoadSceneMode mode);
    // Whether a scene of that name belongs to the build and can be loaded.
    static bool IsSceneValid(const std::string& m_name);
    // Starts unloading a loaded scene of that name; false when none is loaded.
    static bool UnloadScene(const std::string& m_name);
};

}  // namespace ZDGameplay
