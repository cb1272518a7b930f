#pragma once

// A core test world with the game's start-up object as the start-up scene holds it (the store,
// audio, haptics and the pop-up canvas brought up by a real Bootstrap on the game's assets), a
// canvas "UI" of the screen size for the test's own controls, and helpers to press controls and
// to read the sounds played. `memoryMb` decides whether the device supports haptics.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioInterface.h"
#include "audio/AudioManager.h"
#include "audio/SoundLog.h"
#include "core/Audio/AudioAccess.h"
#include "core/Bootstrap.h"
#include "core/Haptics/HapticsAccess.h"
#include "core/UI/CoreTestWorld.h"
#include "core/Umbrella.h"
#include "platform/ui/RectNode.h"

namespace uitest {

class UiTestWorld {
public:
    static constexpr int NO_HAPTICS_MB = 512;

    explicit UiTestWorld(int memoryMb = 4096,
                         std::shared_ptr<coretest::CoreTestWorld::Contents> contents =
                             std::make_shared<coretest::CoreTestWorld::Contents>())
        : m_core({}, std::move(contents), memoryMb) {
        World().Instantiate(*m_core.World().Templates().CompileText(STARTUP, "ui test start-up", false));
        m_ui = &Make(R"({"name": "UI", "components": [{"type": "Canvas", "sortingOrder": 10},
            {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}]})");
        Run(1);
    }

    engine::World& World() { return m_core.World(); }
    coretest::CoreTestWorld& Core() { return m_core; }
    testsupport::LogCapture& Log() { return m_core.Log(); }
    ZDCore::Umbrella::AudioAccess& Audio() { return ZDCore::Umbrella::Instance().Audio(); }
    ZDCore::Umbrella::HapticsAccess& Haptics() { return ZDCore::Umbrella::Instance().Haptics(); }
    // The audio manager the start-up made.
    ZDAudio::AudioManager& AudioManager() {
        return *ZDCore::Bootstrap::Instance()->GetComponent<ZDAudio::Interface::AudioInterface>()->GetAudioManager();
    }
    engine::SceneObject& Ui() { return *m_ui; }

    // A copy of a template written in the test, under `parent` (default: none).
    engine::SceneObject& Make(const std::string& json, engine::Transform* parent = nullptr) {
        return World().Instantiate(*m_core.World().Templates().CompileText(json, "ui test object", false), parent);
    }
    void Run(int frames) { m_core.Run(frames); }

    // A press and release at the centre of the object's rectangle, a frame each.
    void Tap(const engine::SceneObject& object) { TapAt(object.GetComponent<engine::RectNode>()->ScreenBounds()); }
    void TapAt(const engine::ScreenRect& rect) {
        engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        World().GetInput().QueuePointerDown(centre);
        Run(1);
        World().GetInput().QueuePointerUp(centre);
        Run(1);
    }

    // The sounds started since the last call, by clip name.
    std::vector<std::string> TakeSounds() {
        const auto& entries = AudioManager().GetSoundLog().Entries();
        std::vector<std::string> out;
        for (size_t i = m_soundsSeen; i < entries.size(); ++i) out.push_back(entries[i].name);
        m_soundsSeen = entries.size();
        return out;
    }

private:
    static constexpr const char* STARTUP = R"({
      "name": "Bootstrap",
      "components": [
        {"type": "Bootstrap", "m_coreUIInterface": ".", "m_saveDataInterface": ".", "m_audioInterface": ".", "m_sceneExecutionOrder": []},
        {"type": "ProjectSaveDataInterface"},
        {"type": "HapticsInterface"},
        {"type": "AudioInterface", "m_audioMixer": "Audio/MainMixer",
         "m_allSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "All"},
         "m_noneSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "None"},
         "m_musicSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "Music"},
         "m_sfxSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "SFX"},
         "m_audioSoundList": "Data/AudioSoundList"},
        {"type": "CoreUIInterface", "m_prefabInfoPopUp": "Prefabs/Popups/PopUpInfo", "m_canvas": "PopUpCanvas/SafeArea"}
      ],
      "children": [{"name": "PopUpCanvas",
        "components": [{"type": "Canvas", "sortingOrder": 100},
          {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}],
        "children": [{"name": "SafeArea", "components": [
          {"type": "RectNode", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "ZandrelCanvas", "m_canvas": "."}]}]}]
    })";

    coretest::CoreTestWorld m_core;
    engine::SceneObject* m_ui = nullptr;
    size_t m_soundsSeen = 0;
};

}  // namespace uitest
