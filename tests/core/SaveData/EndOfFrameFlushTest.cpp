// The store's flush at the end of each frame: everything a frame hands the store (bucket values
// and plain settings entries, from any stage of the frame) reaches the device in one transaction
// at the frame's end; a frame that changes nothing writes nothing; a failing device is retried
// only now and then.
#include "core/SaveData/EndOfFrameFlush.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Project/ProjectSaveDataInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "platform/scene/World.h"
#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"
#include "support/TestWorld.h"

namespace {

using ZDCore::SaveData::SaveDataManager;

// Keeps every committed batch; refuses them while `refusing`.
class CountingBackend : public engine::MemorySettingsBackend {
public:
    // Counts the attempt before refusing, so `attempts` includes failed commits while `batches`
    // holds the accepted ones. A refused batch does not reach the base class, and Committed()
    // stays as it was.
    void Commit(const engine::SettingsBatch& batch) override {
        ++attempts;
        if (refusing) throw std::runtime_error("settings.sqlite3: cannot commit the flush: the disk is full");
        batches.push_back(batch);
        MemorySettingsBackend::Commit(batch);
    }
    std::vector<engine::SettingsBatch> batches;
    int attempts = 0;
    bool refusing = false;
};

// Writes through the store in the stage its test asks for.
class Writer : public engine::Component {
public:
    std::function<void()> onUpdate, onLateUpdate, onDestroyed;
    void OnUpdate() override {
        if (onUpdate) onUpdate();
    }
    void OnLateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
    void OnDestroyed() override {
        if (onDestroyed) onDestroyed();
    }
};

class EndOfFrameFlushTest : public ::testing::Test {
protected:
    EndOfFrameFlushTest() {
        auto backend = std::make_unique<CountingBackend>();
        // Taken before the backend moves into the settings store, which owns it from then on. The
        // store manager is built after that swap, so it works on these settings.
        m_backend = backend.get();
        World().SetSettings(std::make_unique<engine::SettingsStore>(std::move(backend)));
        m_project = World().CreateObject("Startup").AddComponent<ProjectSaveDataInterface>();
        m_store = std::make_shared<SaveDataManager>(World().Settings());
        m_store->Initialise(m_project);
        // The system is given the store but must not keep it alive: the last test resets m_store
        // and expects the flushing to end.
        World().AddSystem<ZDCore::SaveData::EndOfFrameFlush>(m_store);
        m_writer = World().CreateObject("Writer").AddComponent<Writer>();
    }

    engine::World& World() { return m_test.World(); }
    const engine::MemorySettingsBackend::Contents& OnDisk() const { return m_backend->Committed(); }

    // Declared first and so destroyed last: m_store, which refers to the world's settings, is
    // released before the world goes.
    testsupport::TestWorld m_test;
    CountingBackend* m_backend = nullptr;
    ProjectSaveDataInterface* m_project = nullptr;
    std::shared_ptr<SaveDataManager> m_store;
    Writer* m_writer = nullptr;
};

TEST_F(EndOfFrameFlushTest, AFramesChangesFromEveryStageLandTogetherAtItsEnd) {
    m_writer->onUpdate = [this] {
        m_store->SetLong("simple_bank_money", "", 900);  // a purchase: the coins ...
        // Makes the handler run once. Clearing it destroys the lambda that is running, so it has
        // to be the last statement and nothing captured may be used after it.
        m_writer->onUpdate = nullptr;
    };
    m_writer->onLateUpdate = [this] {
        m_store->SetInt("upgrade_manager_upgrade", "Speed", 3);  // ... and the level
        World().Settings().SetInt("current_xp", 40);             // a plain settings entry
        // Leads to onDestroyed within the same frame. The entry written there is expected in the
        // batch too, so the flush has to run after destroyed objects have had their call.
        World().Destroy(m_writer->GetSceneObject());
        m_writer->onLateUpdate = nullptr;
    };
    m_writer->onDestroyed = [this] { World().Settings().SetInt("bestScoreDetaulf", 8); };
    m_test.Frames(1);

    ASSERT_EQ(m_backend->batches.size(), 1u) << "one transaction for the whole frame";
    std::vector<std::string> keys;
    for (const auto& change : m_backend->batches[0].changes) keys.push_back(change.key);
    // Four writes give three entries, because the coins and the level share a bucket. The expected
    // order is that of the keys, capitals first, and not that of writing: current_xp was set
    // before bestScoreDetaulf.
    EXPECT_EQ(keys, (std::vector<std::string>{"BUCKET_GAMEPLAYSUBMODULE", "bestScoreDetaulf", "current_xp"}));
    EXPECT_FALSE(m_store->HasUnsavedChanges());
}

TEST_F(EndOfFrameFlushTest, FramesThatChangeNothingWriteNothing) {
    m_test.Frames(1);  // the start-up's own writes, if any
    int before = m_backend->attempts;
    m_test.Frames(30);
    EXPECT_EQ(m_backend->attempts, before);
    m_store->SetInt("progress_manager_stage", "", 1);
    m_test.Frames(30);
    // The change is written once; the other 29 frames find nothing pending and do not reach the
    // backend.
    EXPECT_EQ(m_backend->attempts, before + 1);
    EXPECT_TRUE(OnDisk().count("BUCKET_GAMEPLAYSUBMODULE"));
}

TEST_F(EndOfFrameFlushTest, AFailingDeviceIsRetriedEveryRetryFramesAndSaidOnce) {
    m_test.Frames(1);
    m_backend->refusing = true;
    int before = m_backend->attempts;
    m_store->SetLong("simple_bank_money", "", 5);
    m_test.Frames(1);
    EXPECT_EQ(m_backend->attempts, before + 1);
    // Frame 1 after the change tried and failed. The next RETRY_FRAMES frames only wait, and the
    // one after them tries again, which makes the second attempt. Both failures share one log
    // line.
    m_test.Frames(SaveDataManager::RETRY_FRAMES);
    EXPECT_EQ(m_backend->attempts, before + 1) << "no failing transaction every frame";
    m_test.Frames(1);
    EXPECT_EQ(m_backend->attempts, before + 2);
    EXPECT_EQ(m_test.Log().Count(engine::LogLevel::Error, "the disk is full"), 1);

    m_backend->refusing = false;
    // Long enough for the whole wait plus the frame that tries again, counted from the failure
    // just before.
    m_test.Frames(SaveDataManager::RETRY_FRAMES + 1);
    EXPECT_TRUE(OnDisk().count("BUCKET_GAMEPLAYSUBMODULE")) << "saved once the device takes it again";
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Info, "the game's progress is saved again"));
}

TEST_F(EndOfFrameFlushTest, NothingIsFlushedOnceTheStoreIsGone) {
    m_test.Frames(1);
    // This entry is pending in the world's settings, which outlive the store. It shows that the
    // flush stops with the store even when there is something left to write.
    World().Settings().SetInt("DisplayLevel", 2);
    int before = m_backend->attempts;
    m_store.reset();
    m_test.Frames(2);
    EXPECT_EQ(m_backend->attempts, before);
}

}  // namespace
