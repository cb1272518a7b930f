#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Zandrel.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/scene/World.h"
#include "ui/UiTestWorld.h"

namespace economytest {

// A run of the game for the economy: the UI test world (the game's types and assets, the core
// brought up by a start-up object: the store with the game's buckets, audio with the sound list,
// the pop-up canvas), with the flush points of a run. A second EconomyTestWorld on the same
// contents is a restart: it reads what the first flushed (Flush, or pausing or quitting).
class EconomyTestWorld {
public:
    using Contents = coretest::CoreTestWorld::Contents;

    explicit EconomyTestWorld(std::shared_ptr<Contents> contents = std::make_shared<Contents>())
        : m_ui(4096, std::move(contents)) {}

    engine::World& World() { return m_ui.World(); }
    testsupport::LogCapture& Log() { return m_ui.Log(); }
    void Frames(int count) { m_ui.Run(count); }
    // The store to the device, as at a pause or quit.
    void Flush() { ZDCore::Zandrel::Save(); }
    void Pause(bool pause) { World().Application().RaisePause(pause); }
    // A copy of the one-root template text.
    engine::SceneObject& Instantiate(const std::string& json) { return m_ui.Make(json); }
    // The copies of unreadable entries the store set aside, (key, text) in order.
    const std::vector<std::pair<std::string, std::string>>& Asides() { return m_ui.Core().Backend().Asides(); }
    const std::shared_ptr<Contents>& SharedContents() { return m_ui.Core().SharedContents(); }
    // The sounds started since the last call, by clip name.
    std::vector<std::string> TakeSounds() { return m_ui.TakeSounds(); }

private:
    uitest::UiTestWorld m_ui;
};

}  // namespace economytest
