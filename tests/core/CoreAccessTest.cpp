/*
 * Checks the core access object with nothing behind it, over a started store, and with doubles in
 * place of the plug-ins. Calls go in through a core the test builds itself, or through the static
 * Zandrel functions, which reach the core held by the Umbrella singleton. Results are judged by
 * the getters, the log, the batches the settings backend received, and a read after a restart.
 * Umbrella has to be given its core before Zandrel calls can store a value.
 */
#include "core/CoreAccess.h"

#include <stdexcept>

#include "core/Plugins/IDeviceSettings.h"
#include "core/Plugins/ILocalPushNotifications.h"
#include "core/Plugins/INetworkSettings.h"
#include "core/SaveData/StoreTestSupport.h"
#include "core/UI/ICoreUI.h"
#include "core/Umbrella.h"
#include "core/Zandrel.h"

namespace coretest {
namespace {

using ZDCore::Umbrella;
using ZDCore::Zandrel;

class CoreAccessTest : public StoreTest {
protected:
    // The core access object over a started store, as the start-up builds it.
    std::shared_ptr<SaveDataManager> StartShared() {
        auto store = std::make_shared<SaveDataManager>(Settings());
        store->Initialise(m_project);
        return store;
    }
};

TEST_F(CoreAccessTest, WithoutAStoreGettersGiveDefaultsAndWritesDoNothing) {
    Umbrella::CoreAccess core(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // These defaults differ from zero, false and empty text, so a getter that ignored its default
    // argument would fail here. The list and dictionary getters take no default and answer with an
    // empty container.
    EXPECT_EQ(core.GetInt("sample_ley", 4), 4);
    EXPECT_EQ(core.GetLong("sample_ley", 5), 5);
    EXPECT_EQ(core.GetFloat("sample_ley", 1.5f), 1.5f);
    EXPECT_TRUE(core.GetBool("sample_ley", true));
    EXPECT_EQ(core.GetString("sample_ley", "d"), "d");
    EXPECT_TRUE(core.GetList<int>("sample_ley").empty());
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_TRUE((core.GetDictionary<std::string, int>("sample_ley")).empty());
    // Even unregistered keys: without a store there is nothing to refuse.
    core.SetInt("not_a_key", 1);
    core.SetString("sample_ley", "x");
    core.SetList<int>("sample_ley", {1});
    core.DeleteKey("sample_ley");
    core.SaveBucketData();
    EXPECT_FALSE(Settings().HasPendingChanges());
    EXPECT_EQ(core.GetCanvas(), nullptr);
    EXPECT_EQ(core.DeviceGetLanguageCode(), "");
    // With no network plug-in to ask, the answers let the player go on: a connection is assumed
    // and airplane mode is not.
    EXPECT_TRUE(core.CheckForConnectionToPlay());
    EXPECT_FALSE(core.IsAirplaneMode());
}

TEST_F(CoreAccessTest, WithAStoreItForwardsAndSaveBucketDataFlushes) {
    Umbrella::CoreAccess core(StartShared(), nullptr, nullptr, nullptr, nullptr, nullptr);
    core.SetInt("simple_bank_money", 30);
    // The third argument is a suffix joined to the registered key: the value is kept under
    // upgrade_manager_upgradeSpeed and has to be read back with the same suffix.
    core.SetInt("upgrade_manager_upgrade", 2, "Speed");
    core.SetLong("while_away_time_stamp", int64_t{1} << 55);
    core.SetDictionary<std::string, int>("upgrade_purchased", {{"a", 1}});
    EXPECT_EQ(core.GetInt("upgrade_manager_upgrade", 0, "Speed"), 2);
    EXPECT_THROW(core.SetInt("not_a_key", 1), std::invalid_argument);
    EXPECT_TRUE(m_backend->batches.empty());

    core.SaveBucketData();
    ASSERT_EQ(m_backend->batches.size(), 1u);
    // The four keys written above belong to one bucket, so the batch carries a single settings
    // entry instead of four.
    EXPECT_EQ(LastBatchKeys(), (std::vector<std::string>{"BUCKET_GAMEPLAYSUBMODULE"}));

    core.DeleteKey("simple_bank_money");
    EXPECT_EQ(core.GetInt("simple_bank_money", -1), -1);
}

TEST_F(CoreAccessTest, AStoredValueAGetterCannotReadIsReportedOnceAndReadsAsTheDefault) {
    auto store = StartShared();
    Umbrella::CoreAccess core(store, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Values as another program may have left them in the tables.
    store->GetBucketForKey("haptic_enabled")->SetValue("haptic_enabled", JsonValue::String("yes"));
    store->GetBucketForKey("current_cosmetic")->SetValue("current_cosmetic", JsonValue::Int(4));
    // Asking with both defaults shows that the answer follows the default and is not some reading
    // of "yes" as true or false.
    EXPECT_TRUE(core.GetBool("haptic_enabled", true));
    EXPECT_FALSE(core.GetBool("haptic_enabled", false));
    EXPECT_EQ(core.GetString("current_cosmetic", "none"), "none");
    // Two reads failed above, but one line is logged for the key. The message speaks of an int
    // because a bool is kept as one.
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "store key \"haptic_enabled\" holds string \"yes\", not an int"), 1);
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "store key \"current_cosmetic\" holds int 4, not a string"), 1);
    // Left as it is until the game writes the key.
    EXPECT_EQ(store->GetBucketForKey("haptic_enabled")->GetData().at("haptic_enabled"),
              JsonValue::String("yes"));
    core.SetBool("haptic_enabled", false);
    EXPECT_FALSE(core.GetBool("haptic_enabled", true));
}

// Commits fail, with the message a full disk gives, until `failures` runs out.
class FailingBackend : public engine::MemorySettingsBackend {
public:
    using MemorySettingsBackend::MemorySettingsBackend;
    // Throws before the base class is reached, so a failed commit leaves the contents untouched.
    // With failures at 2, the first two calls throw and the third goes through.
    void Commit(const engine::SettingsBatch& batch) override {
        if (failures > 0) {
            --failures;
            throw std::runtime_error("settings.sqlite3: cannot commit the flush: the disk is full");
        }
        MemorySettingsBackend::Commit(batch);
    }
    int failures = 2;
};

TEST_F(CoreAccessTest, AFlushThatFailsIsReportedOnceAndTheNextSaveTriesAgain) {
    auto backend = std::make_unique<FailingBackend>(m_contents);
    // Must come before StartShared, which ties the store to the settings current at that moment.
    // The backend moves away here, but m_contents still shows the test what was committed.
    World().SetSettings(std::make_unique<engine::SettingsStore>(std::move(backend)));
    Umbrella::CoreAccess core(StartShared(), nullptr, nullptr, nullptr, nullptr, nullptr);
    core.SetInt("progress_manager_level", 3);
    Settings().SetInt("DisplayLevel", 4);
    // These two saves use up the two failures. The core catches the exception and logs it, and the
    // second failure adds no further line.
    EXPECT_NO_THROW(core.SaveBucketData());
    EXPECT_NO_THROW(core.SaveBucketData());
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "progress cannot be saved now: settings.sqlite3: cannot commit the flush: "
                                                "the disk is full"),
              1);
    EXPECT_TRUE(m_contents->empty()) << "nothing reached the file yet";
    core.SaveBucketData();
    EXPECT_EQ(LogCount(engine::LogLevel::Info, "progress is saved again"), 1);
    EXPECT_EQ(std::get<int>(m_contents->at("DisplayLevel")), 4);
    Restart();
    EXPECT_EQ(Store().GetInt("progress_manager_level", "", 0), 3);
}

TEST_F(CoreAccessTest, UmbrellaCreatesTheCoreAccessOnce) {
    Umbrella& umbrella = Umbrella::Instance();
    EXPECT_EQ(&umbrella, &Umbrella::Instance());
    EXPECT_FALSE(umbrella.HasCore());
    EXPECT_FALSE(umbrella.HasAudio());
    EXPECT_FALSE(umbrella.HasHaptics());
    Umbrella::CoreAccess* standIn = &umbrella.Core();

    auto first = StartShared();
    umbrella.InitialiseCoreUmbrella(first, nullptr, nullptr, nullptr, nullptr, nullptr);
    Umbrella::CoreAccess* core = &umbrella.Core();
    EXPECT_TRUE(umbrella.HasCore());
    EXPECT_NE(core, standIn);
    // A second call changes nothing: the store passed here is not taken up, and the core stays on
    // the first one.
    umbrella.InitialiseCoreUmbrella(StartShared(), nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(&umbrella.Core(), core);
    EXPECT_EQ(core->GetSaveDataManager(), first.get());
    EXPECT_EQ(standIn->GetSaveDataManager(), nullptr);  // still there for whoever took it early
}

TEST_F(CoreAccessTest, ZandrelForwardsToTheCore) {
    Umbrella::Instance().InitialiseCoreUmbrella(StartShared(), nullptr, nullptr, nullptr, nullptr, nullptr);
    Zandrel::SetInt("prize_box_keys", 2);
    // Returns the sum it stored: 2 + 3 gives 5. The next key has no value under its suffix, so
    // counting starts from 0 and gives 1.
    EXPECT_EQ(Zandrel::IncrementAndSetInt("prize_box_keys", "", 3), 5);
    EXPECT_EQ(Zandrel::IncrementAndSetInt("upgrade_manager_upgrade", "Power", 1), 1);
    EXPECT_EQ(Zandrel::GetInt("prize_box_keys", 0), 5);
    Zandrel::SetBool("haptic_enabled", false);
    Zandrel::SetFloat("progress_reward_current_progress", 0.75f, "hat");
    Zandrel::SetString("current_cosmetic", "cape");
    Zandrel::SetLong("while_away_time_stamp", -3);
    Zandrel::SetList<std::string>("unlocked_items", {"cape"});
    EXPECT_FALSE(Zandrel::GetBool("haptic_enabled", true));
    EXPECT_EQ(Zandrel::GetFloat("progress_reward_current_progress", 0, "hat"), 0.75f);
    EXPECT_EQ(Zandrel::GetString("current_cosmetic", ""), "cape");
    EXPECT_EQ(Zandrel::GetLong("while_away_time_stamp", 0), -3);
    EXPECT_EQ(Zandrel::GetList<std::string>("unlocked_items"), (std::vector<std::string>{"cape"}));

    Zandrel::Save();
    Restart();
    EXPECT_EQ(Store().GetInt("prize_box_keys", "", 0), 5);
    EXPECT_EQ(Store().GetString("current_cosmetic", "", ""), "cape");
}

// Plug-in doubles that log what they were asked.
struct Device : engine::Component, ZDCore::Plugins::IDeviceSettings {
    std::string GetLanguageCode() const override { return "fr"; }
    std::string GetRegion() const override { return "BE"; }
};
struct Notifications : ZDCore::Plugins::ILocalPushNotifications {
    void Create(const std::string& title, const std::string& body, int64_t delaySeconds) override {
        created.push_back(title + "|" + body + "|" + std::to_string(delaySeconds));
    }
    std::vector<std::string> created;
};
// Both answers are the opposite of those the core gives without a network plug-in, so a call that
// was not forwarded would show.
struct Network : ZDCore::Plugins::INetworkSettings {
    bool CheckForConnectionToPlay() override { return false; }
    bool IsAirplaneMode() const override { return true; }
};
// Calls the closed function straight away, as if the player had dismissed the pop-up at once, so a
// test can check it without running frames. An empty function is skipped.
struct CoreUi : ZDCore::UI::ICoreUI {
    void ShowInfoPopUp(std::function<void()> closed, const std::string& body) override {
        shown.push_back(body);
        if (closed) closed();
    }
    engine::SceneObject* GetCanvas() const override { return canvas; }
    std::vector<std::string> shown;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(CoreAccessTest, PlugInMembersForwardToThePlugIns) {
    // The device settings belong to their scene object and are handed over as a plain pointer,
    // while the other three doubles are shared with the core.
    Device* device = World().CreateObject("DeviceSettingsManager").AddComponent<Device>();
    auto notifications = std::make_shared<Notifications>();
    auto network = std::make_shared<Network>();
    auto ui = std::make_shared<CoreUi>();
    ui->canvas = &World().CreateObject("Canvas");
    Umbrella::Instance().InitialiseCoreUmbrella(nullptr, nullptr, device, notifications, ui, network);
    Umbrella::CoreAccess& core = Umbrella::Instance().Core();

    EXPECT_EQ(core.DeviceGetLanguageCode(), "fr");
    EXPECT_EQ(core.DeviceGetRegion(), "BE");
    core.CreateLocalPushNotification("Come back", "Coins wait", 3600);
    EXPECT_EQ(notifications->created, (std::vector<std::string>{"Come back|Coins wait|3600"}));
    EXPECT_EQ(core.GetCanvas(), ui->canvas);
    EXPECT_FALSE(Zandrel::CheckCanPlay());
    EXPECT_TRUE(Zandrel::IsInAirplaneMode());
    int closed = 0;
    Zandrel::ShowPopUpInfo([&closed] { ++closed; }, "No connection");
    EXPECT_EQ(ui->shown, (std::vector<std::string>{"No connection"}));
    EXPECT_EQ(closed, 1);

    // The device settings are a component: once it is gone the core answers as without it.
    World().DestroyImmediate(*device);
    // `device` dangles from here on, so the test may ask the core but not the component.
    EXPECT_EQ(core.DeviceGetLanguageCode(), "");
}

}  // namespace
}  // namespace coretest
