#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/CoreAccess.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Umbrella.h"
#include "core/Utils/CoroutineHelper.h"
#include "platform/EngineTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/scene/World.h"
#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"

namespace coretest {

// A World as the game runs it (engine and game types, audio, animation, UI and haptics systems,
// a settings store in memory), with the process-wide core state reset before and after, so each
// test starts from a fresh install. `contents` survives a "restart": a second CoreTestWorld built
// on it reads what the first flushed.
class CoreTestWorld {
public:
    using Contents = engine::MemorySettingsBackend::Contents;

    explicit CoreTestWorld(std::function<void(engine::TypeRegistry&)> extraTypes = {},
                           std::shared_ptr<Contents> contents = std::make_shared<Contents>(), int memoryMb = 4096)
        : m_contents(std::move(contents)) {
        ResetStatics();
        engine::RegisterEngineTypes(m_registry);
        RegisterGameTypes(m_registry);
        if (extraTypes) extraTypes(m_registry);
        m_world = std::make_unique<engine::World>(m_registry);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->GetLog().AddSink([this](const engine::LogLine& line) { m_log.push_back(line); });
        m_world->SetRethrowHandlerErrors(true);
        m_world->SetSettings(std::make_unique<engine::SettingsStore>(
            std::make_unique<engine::MemorySettingsBackend>(m_contents)));
        m_world->AddSystem<engine::AudioSystem>();
        m_world->AddSystem<engine::AnimationSystem>();
        m_world->AddSystem<engine::UiSystem>();
        m_world->AddSystem<engine::HapticsDevice>(memoryMb);
    }
    ~CoreTestWorld() {
        m_world.reset();
        ResetStatics();
    }
    CoreTestWorld(const CoreTestWorld&) = delete;
    CoreTestWorld& operator=(const CoreTestWorld&) = delete;

    engine::World& World() { return *m_world; }
    const std::shared_ptr<Contents>& SharedContents() const { return m_contents; }
    const std::vector<engine::LogLine>& LogLines() const { return m_log; }
    bool Logged(engine::LogLevel level, const std::string& part) const {
        for (const auto& line : m_log)
            if (line.level == level && line.message.find(part) != std::string::npos) return true;
        return false;
    }

    // The store (toolkit buckets only) and Umbrella's core access object, as the start-up makes
    // them; `coreUI` answers the pop-up canvas.
    ZDCore::SaveData::SaveDataManager& StartStore(std::shared_ptr<ZDCore::UI::ICoreUI> coreUI = nullptr) {
        m_store = std::make_shared<ZDCore::SaveData::SaveDataManager>(m_world->Settings());
        m_store->Initialise(nullptr);
        ZDCore::Umbrella::Instance().InitialiseCoreUmbrella(m_store, nullptr, {}, nullptr, std::move(coreUI), nullptr);
        return *m_store;
    }
    ZDCore::SaveData::SaveDataManager& Store() { return *m_store; }
    // A flush point: dirty buckets written, the settings store flushed.
    void Flush() {
        m_store->SaveToDisk();
        m_world->Settings().Flush();
    }

    // Runs `count` frames of `step` seconds.
    void Run(int count, float step = 1.0f / 60.0f) { m_world->RunFrames(count, step); }

    static void ResetStatics() {
        ZDCore::Umbrella::ResetForTests();
        ZDCore::Utils::CoroutineHelper::ResetForTests();
    }

private:
    std::shared_ptr<Contents> m_contents;
    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::shared_ptr<ZDCore::SaveData::SaveDataManager> m_store;
    std::vector<engine::LogLine> m_log;
};

}  // namespace coretest
