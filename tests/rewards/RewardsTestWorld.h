#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/UI/CoreTestWorld.h"
#include "core/Umbrella.h"
#include "platform/scene/World.h"
#include "rewards/CosmeticManager.h"

namespace rewardstest {

// A run of the game as far as the rewards need it: the game's types and assets, the systems, and
// the start-up object (store with the game's buckets, audio, the pop-up canvas), on a settings
// store in memory. A second RewardsTestWorld on the same contents is the next run of the game.
class RewardsTestWorld {
public:
    using Contents = coretest::CoreTestWorld::Contents;

    explicit RewardsTestWorld(std::shared_ptr<Contents> contents = std::make_shared<Contents>())
        : m_test({}, std::move(contents)) {
        auto startup = World().Templates().CompileText(STARTUP, "rewards start-up", false);
        World().Instantiate(*startup);
        // A second start-up object removes itself: two of these worlds at once would share nothing.
        if (!ZDCore::Umbrella::Instance().Core())
            throw std::logic_error("RewardsTestWorld: another one is alive; make one at a time");
    }

    engine::World& World() { return m_test.World(); }
    testsupport::LogCapture& Log() { return m_test.Log(); }
    const std::shared_ptr<Contents>& SharedContents() const { return m_test.SharedContents(); }
    void Run(int frames) { m_test.Run(frames); }
    engine::SceneObject& PopUpCanvas() { return *World().FindObject("PopUpCanvas"); }

    // The stored document of a bucket, as a later run reads it.
    bool Flushed(const std::string& storageKey) const { return m_test.SharedContents()->count(storageKey) > 0; }

    // A cosmetic manager over the given catalogue entries (resource paths under Data/Cosmetics/),
    // the first one the default, with its unlock store configured (its first frame has run).
    ZDGameplay::CosmeticManager& Cosmetics(const std::vector<std::string>& catalogue = {"Cap", "Beanie", "PartyHat", "TopHat"},
                                           const std::string& type = "CosmeticManager",
                                           const std::string& extra = "") {
        std::string list;
        for (const std::string& c : catalogue) list += (list.empty() ? "\"" : ", \"") + std::string("Data/Cosmetics/") + c + "\"";
        std::string text = R"({"name": "Cosmetics", "components": [{"type": ")" + type + R"(", "m_subKey": "test",
            "m_cosmetics": [)" + list + R"(], "m_defaultCosmetic": "Data/Cosmetics/)" + catalogue.front() + "\"" + extra + "}]}";
        World().Instantiate(*World().Templates().CompileText(text, "cosmetics", false));
        Run(1);
        return *ZDGameplay::CosmeticManager::Instance();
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
      "children": [
        {"name": "PopUpCanvas", "components": [{"type": "Canvas"},
          {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}]}
      ]
    })";

    coretest::CoreTestWorld m_test;
};

}  // namespace rewardstest
