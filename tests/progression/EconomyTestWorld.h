#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Bootstrap.h"
#include "core/UI/CoreTestWorld.h"
#include "core/Zandrel.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/scene/World.h"

namespace economytest {

// A run of the game for the economy: the game's types and assets, the systems a window has, and
// the core brought up by a start-up object as the first scene does it (the store with the game's
// buckets, audio with the sound list, the pop-up canvas). A second EconomyTestWorld on the same
// contents is a restart: it reads what the first flushed (Flush, or pausing or quitting).
class EconomyTestWorld {
public:
    using Contents = coretest::CoreTestWorld::Contents;

    explicit EconomyTestWorld(std::shared_ptr<Contents> contents = std::make_shared<Contents>())
        : m_test({}, std::move(contents)) {
        auto startup = World().Templates().CompileText(STARTUP, "economy start-up", false);
        World().Instantiate(*startup);
    }

    engine::World& World() { return m_test.World(); }
    testsupport::LogCapture& Log() { return m_test.Log(); }
    const std::shared_ptr<Contents>& SharedContents() const { return m_test.SharedContents(); }
    void Frames(int count) { m_test.Run(count); }
    // The store to the device, as at a pause or quit.
    void Flush() { ZDCore::Zandrel::Save(); }
    void Pause(bool pause) { World().Application().RaisePause(pause); }
    // A copy of the one-root template text.
    engine::SceneObject& Instantiate(const std::string& json) {
        return World().Instantiate(*World().Templates().CompileText(json, "economy test", false));
    }
    engine::Transform& PopUpCanvas() { return World().FindObject("PopUpCanvas")->GetTransform(); }
    // The names of the sounds started so far, in order.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        nlohmann::ordered_json report = World().Report().Collect();
        for (const auto& sound : report["sounds"]) names.push_back(sound["name"].get<std::string>());
        return names;
    }

private:
    static constexpr const char* STARTUP = R"({
      "name": "Bootstrap",
      "components": [
        {"type": "Bootstrap", "m_coreUIInterface": ".", "m_saveDataInterface": ".", "m_audioInterface": ".",
         "m_sceneExecutionOrder": []},
        {"type": "ProjectSaveDataInterface"},
        {"type": "AudioInterface", "m_audioMixer": "Audio/MainMixer",
         "m_allSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "All"},
         "m_noneSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "None"},
         "m_musicSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "Music"},
         "m_sfxSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "SFX"},
         "m_audioSoundList": "Data/AudioSoundList"},
        {"type": "CoreUIInterface", "m_prefabInfoPopUp": "Prefabs/Popups/PopUpInfo", "m_canvas": "PopUpCanvas"}
      ],
      "children": [{"name": "PopUpCanvas", "components": [{"type": "Canvas"}, {"type": "RectNode"}]}]
    })";

    coretest::CoreTestWorld m_test;
};

}  // namespace economytest
