#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "rewards/CosmeticManager.h"
#include "ui/UiTestWorld.h"

namespace rewardstest {

// A run of the game as far as the rewards need it: the UI test world (the game's types and assets,
// the systems, the start-up object with the game's buckets, audio and the pop-up canvas), and a
// cosmetic manager made to order. A second one on the same contents is the next run.
class RewardsTestWorld : public uitest::UiTestWorld {
public:
    using Contents = coretest::CoreTestWorld::Contents;

    explicit RewardsTestWorld(std::shared_ptr<Contents> contents = std::make_shared<Contents>())
        : UiTestWorld(4096, std::move(contents)) {}

    const std::shared_ptr<Contents>& SharedContents() { return Core().SharedContents(); }
    // Whether the bucket's document has reached the settings store (what a later run reads).
    bool Flushed(const std::string& storageKey) { return SharedContents()->count(storageKey) > 0; }

    // A cosmetic manager over the given catalogue entries (resource paths under Data/Cosmetics/),
    // the first one the default, with its unlock store configured (its first frame has run).
    ZDGameplay::CosmeticManager& Cosmetics(const std::vector<std::string>& catalogue = {"Cap", "Beanie", "PartyHat", "TopHat"},
                                           const std::string& type = "CosmeticManager",
                                           const std::string& extra = "") {
        std::string list;
        for (const std::string& c : catalogue) list += (list.empty() ? "\"" : ", \"") + std::string("Data/Cosmetics/") + c + "\"";
        Make(R"({"name": "Cosmetics", "components": [{"type": ")" + type + R"(", "m_subKey": "test",
            "m_cosmetics": [)" + list + R"(], "m_defaultCosmetic": "Data/Cosmetics/)" + catalogue.front() + "\"" + extra + "}]}");
        Run(1);
        return *ZDGameplay::CosmeticManager::Instance();
    }
};

}  // namespace rewardstest
