#pragma once

#include <memory>

#include "core/Project/ProjectSaveDataInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Umbrella.h"
#include "core/Zandrel.h"
#include "platform/scene/World.h"
#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"

// The persistent store the way the start-up builds it (the toolkit's buckets and the game's), on
// a memory settings back-end, in a test world's World and reachable through its Zandrel. Two
// TestStores on the same contents act like two runs of the game on one file: the second sees what
// the first flushed.
class TestStore {
public:
    using Contents = engine::MemorySettingsBackend::Contents;

    explicit TestStore(engine::World& world, std::shared_ptr<Contents> contents = std::make_shared<Contents>())
        : m_contents(contents) {
        auto backend = std::make_unique<engine::MemorySettingsBackend>(contents);
        m_backend = backend.get();
        world.SetSettings(std::make_unique<engine::SettingsStore>(std::move(backend)));
        engine::SceneObject& holder = world.CreateObject("StoreInterface");
        auto* buckets = holder.AddComponent<ProjectSaveDataInterface>();
        m_manager = std::make_shared<ZDCore::SaveData::SaveDataManager>(world.Settings());
        m_manager->Initialise(buckets);
        ZDCore::Umbrella::Instance().InitialiseCoreUmbrella(m_manager, nullptr, {}, nullptr, nullptr, nullptr);
    }

    // What a pause or quit does: buckets to the settings store, then its flush.
    void Flush() { ZDCore::Zandrel::Save(); }
    const std::shared_ptr<Contents>& SharedContents() const { return m_contents; }
    // The copies of unreadable entries the store set aside, (key, text) in order.
    const std::vector<std::pair<std::string, std::string>>& Asides() const { return m_backend->Asides(); }

private:
    std::shared_ptr<Contents> m_contents;
    engine::MemorySettingsBackend* m_backend = nullptr;
    std::shared_ptr<ZDCore::SaveData::SaveDataManager> m_manager;
};
