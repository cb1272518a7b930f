#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/CoreAccess.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Umbrella.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/scene/World.h"
#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace coretest {

// A test world as the game runs it (engine and game types, audio, animation, UI and haptics
// systems, a settings store in memory); like every World it starts from a fresh install.
// `contents` survives a "restart": a second CoreTestWorld built on it reads what the first flushed.
class CoreTestWorld {
public:
    using Contents = engine::MemorySettingsBackend::Contents;

    explicit CoreTestWorld(std::function<void(engine::TypeRegistry&)> extraTypes = {},
                           std::shared_ptr<Contents> contents = std::make_shared<Contents>(), int memoryMb = 4096)
        : m_contents(std::move(contents)),
          m_test({.types = [&extraTypes](engine::TypeRegistry& registry) {
              RegisterGameTypes(registry);
              if (extraTypes) extraTypes(registry);
          }}) {
        engine::World& world = m_test.World();
        auto backend = std::make_unique<engine::MemorySettingsBackend>(m_contents);
        m_backend = backend.get();
        world.SetSettings(std::make_unique<engine::SettingsStore>(std::move(backend)));
        world.AddSystem<engine::AudioSystem>();
        world.AddSystem<engine::AnimationSystem>();
        world.AddSystem<engine::UiSystem>();
        world.AddSystem<engine::HapticsDevice>(memoryMb);
    }
    CoreTestWorld(const CoreTestWorld&) = delete;
    CoreTestWorld& operator=(const CoreTestWorld&) = delete;

    engine::World& World() { return m_test.World(); }
    testsupport::LogCapture& Log() { return m_test.Log(); }
    const std::shared_ptr<Contents>& SharedContents() const { return m_contents; }
    // The settings back-end: what was committed, and the copies set aside (Asides()).
    const engine::MemorySettingsBackend& Backend() const { return *m_backend; }

    // The store (toolkit buckets only) and Umbrella's core access object, as the start-up makes
    // them; `coreUI` answers the pop-up canvas.
    ZDCore::SaveData::SaveDataManager& StartStore(std::shared_ptr<ZDCore::UI::ICoreUI> coreUI = nullptr) {
        m_store = std::make_shared<ZDCore::SaveData::SaveDataManager>(World().Settings());
        m_store->Initialise(nullptr);
        ZDCore::Umbrella::Instance().InitialiseCoreUmbrella(m_store, nullptr, {}, nullptr, std::move(coreUI), nullptr);
        return *m_store;
    }
    ZDCore::SaveData::SaveDataManager& Store() { return *m_store; }
    // A flush point: dirty buckets written, the settings store flushed.
    void Flush() {
        m_store->SaveToDisk();
        World().Settings().Flush();
    }

    // Runs `count` frames of `step` seconds.
    void Run(int count, float step = testsupport::FRAME) { m_test.Frames(count, step); }

private:
    std::shared_ptr<Contents> m_contents;
    engine::MemorySettingsBackend* m_backend = nullptr;
    testsupport::TestWorld m_test;
    std::shared_ptr<ZDCore::SaveData::SaveDataManager> m_store;
};

}  // namespace coretest
