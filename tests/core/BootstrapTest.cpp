/*
 * Runs the start-up from a scene object written as JSON text and checks what it leaves behind: the
 * core services, the audio and haptics managers, the order in which the game's managers wake, and
 * the boot and session statistics in the store. A test builds a world over some stored contents,
 * instantiates the template and then raises application events or runs frames. Passing one world's
 * contents to the next stands for another launch of the same installation, while new contents
 * stand for a fresh install. The start-up's instance, the umbrella, the core events and the
 * probe's list are reached statically, so tests depend on the old world being torn down before the
 * next one starts.
 */
#include "core/Bootstrap.h"

#include <gtest/gtest.h>

#include "audio/AudioInterface.h"
#include "audio/AudioManager.h"
#include "audio/AudioManagerAccess.h"
#include "core/EmbededVersion.h"
#include "core/Events/CoreEvents.h"
#include "core/Plugins/AppDelegateLoudspeaker.h"
#include "core/Plugins/DebugChannels.h"
#include "core/Plugins/DeviceSettingsManager.h"
#include "core/Plugins/LocalPushNotification.h"
#include "core/Plugins/NetworkSettingsManager.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/CoreTestWorld.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zandrel.h"
#include "haptics/HapticsInterface.h"
#include "haptics/HapticsManager.h"
#include "haptics/HapticsManagerAccess.h"

namespace {

using ZDCore::Bootstrap;
using ZDCore::Umbrella;
using Stats = ZDCore::Stats::UseStatsManager;

// Records, when it is created, its object's name and whether the core was ready by then.
class OrderProbe : public engine::Component {
public:
    // Shared by the three probes of a template, so the list holds their creation order; NewProcess
    // empties it.
    static inline std::vector<std::string> s_created;
    // The probes sit on inactive objects, so this runs when the start-up activates them, and the
    // order recorded is the order of activation. One missing service, haptics included, is enough
    // to add the suffix.
    void OnCreate() override {
        Umbrella& u = Umbrella::Instance();
        bool ready = u.HasCore() && u.HasAudio() && u.HasHaptics() && u.Core().GetSaveDataManager();
        s_created.push_back(Name() + (ready ? "" : " (core not ready)"));
    }
};

// The start-up object as the first scene holds it; `haptics` false leaves out its haptics component.
std::string StartupTemplate(const std::string& order, bool haptics = true) {
    // The order text is spliced in as JSON, so a caller can pass a null entry as well as names.
    // The "." references point at the start-up object itself, which carries the interface
    // components next to the Bootstrap component.
    return R"({
  "name": "Bootstrap",
  "components": [
    {"type": "Bootstrap", "m_coreUIInterface": ".", "m_saveDataInterface": ".", "m_audioInterface": ".",
     "m_sceneExecutionOrder": )" + order + R"(},
    {"type": "ProjectSaveDataInterface"},)" + std::string(haptics ? R"({"type": "HapticsInterface"},)" : "") + R"(
    {"type": "AudioInterface", "m_audioMixer": "Audio/MainMixer",
     "m_allSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "All"},
     "m_noneSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "None"},
     "m_musicSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "Music"},
     "m_sfxSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "SFX"},
     "m_audioSoundList": "Data/AudioSoundList"},
    {"type": "CoreUIInterface", "m_prefabInfoPopUp": "Prefabs/Popups/PopUpInfo", "m_canvas": "PopUpCanvas"}
  ],
  "children": [
    {"name": "PopUpCanvas", "components": [{"type": "Canvas"}]},
    {"name": "GameManager", "active": false, "components": [{"type": "OrderProbe"}]},
    {"name": "ScenarioManager", "active": false, "components": [{"type": "OrderProbe"}]},
    {"name": "ScreenManager", "active": false, "components": [{"type": "OrderProbe"}]}
  ]
})";
}

// Deliberately unlike the order of the children in the template (GameManager, ScenarioManager,
// ScreenManager), so that activation in child order cannot pass for activation in array order.
const char* ORDER = R"(["ScreenManager", "GameManager", "ScenarioManager"])";

class BootstrapTest : public ::testing::Test {
protected:
    BootstrapTest() { NewProcess(std::make_shared<coretest::CoreTestWorld::Contents>()); }
    ~BootstrapTest() override { m_test.reset(); }

    void NewProcess(std::shared_ptr<coretest::CoreTestWorld::Contents> contents) {
        // The old world goes before the new one is built, which also clears the start-up's static
        // instance. The contents were passed by value, so they survive even when they came from
        // the world being destroyed.
        m_test.reset();
        // The probe's type has to be registered under its name, or the template's "OrderProbe"
        // entries could not be resolved.
        m_test = std::make_unique<coretest::CoreTestWorld>(
            [](engine::TypeRegistry& r) { r.Register<OrderProbe>("OrderProbe"); }, std::move(contents));
        OrderProbe::s_created.clear();
    }
    // Builds the start-up object under a parent object, as the first scene would hold it.
    Bootstrap& Start(const std::string& order = ORDER, bool haptics = true) {
        auto tpl = World().Templates().CompileText(StartupTemplate(order, haptics), "startup test", false);
        engine::SceneObject& parent = World().CreateObject("Startup");
        World().Instantiate(*tpl, &parent.GetTransform());
        // The start-up runs inside Instantiate, so the instance is set and the managers are awake
        // before any frame has run.
        return *Bootstrap::Instance();
    }
    engine::World& World() { return m_test->World(); }
    static ZDAudio::AudioManager& AudioManager(Bootstrap& bootstrap) {
        return *bootstrap.GetComponent<ZDAudio::Interface::AudioInterface>()->GetAudioManager();
    }
    static ZDHaptics::Haptics::HapticsManager* HapticsManager(Bootstrap& bootstrap) {
        return bootstrap.GetComponent<ZDHaptics::Interface::HapticsInterface>()->GetHapticsManager();
    }
    ZDCore::SaveData::SaveDataManager& Store() { return *Bootstrap::Instance()->GetSaveDataManager(); }
    // The default of -1 tells a key that was never written from a stored 0.
    int Int(const char* key) { return Store().GetInt(key, "", -1); }
    // Looks into the stored contents, not the store's memory, so a value becomes visible here only
    // after a flush.
    bool OnDisk(const std::string& storageKey) { return m_test->SharedContents()->count(storageKey) > 0; }

    std::unique_ptr<coretest::CoreTestWorld> m_test;
};

TEST_F(BootstrapTest, BringsTheCoreUpThenActivatesTheManagersInArrayOrder) {
    Bootstrap& bootstrap = Start();
    EXPECT_EQ(OrderProbe::s_created, (std::vector<std::string>{"ScreenManager", "GameManager", "ScenarioManager"}));
    Umbrella& umbrella = Umbrella::Instance();
    ASSERT_TRUE(umbrella.HasCore() && umbrella.HasAudio() && umbrella.HasHaptics());
    EXPECT_EQ(umbrella.Core().GetSaveDataManager(), bootstrap.GetSaveDataManager());
    EXPECT_EQ(umbrella.Core().GetUseStats(), bootstrap.GetUseStatsManager());
    EXPECT_EQ(&dynamic_cast<ZDAudio::AudioManagerAccess&>(umbrella.Audio()).GetManager(), &AudioManager(bootstrap));
    EXPECT_EQ(dynamic_cast<ZDHaptics::Haptics::HapticsManagerAccess&>(umbrella.Haptics()).GetManager(),
              HapticsManager(bootstrap));
    EXPECT_EQ(AudioManager(bootstrap).ChannelCount(), 3);
    EXPECT_NE(AudioManager(bootstrap).GetAudioSoundList(), nullptr);
    EXPECT_TRUE(bootstrap.GetDebugChannels()->IsInitialised());
    EXPECT_EQ(bootstrap.GetDebugChannels()->ChannelCount(), 44);
    EXPECT_TRUE(bootstrap.GetNetworkSettingsManager()->IsInitialised());
    EXPECT_NE(bootstrap.GetLocalPushNotification(), nullptr);
    EXPECT_EQ(umbrella.Core().GetCanvas(), World().FindObject("PopUpCanvas"));
    EXPECT_FALSE(umbrella.Core().DeviceGetLanguageCode().empty());
    // Comes last, so a problem logged by any step of the start-up fails the test and its text is
    // printed.
    EXPECT_TRUE(m_test->Log().Problems().empty()) << ::testing::PrintToString(m_test->Log().Problems());
}

TEST_F(BootstrapTest, PlugInAndHapticsObjectsSitBesideTheStartUpObjectAndSurviveSceneLoads) {
    Bootstrap& bootstrap = Start();
    // The parent is the "Startup" object made by the fixture; the two plug-in objects must be its
    // children, next to the start-up object. The relay is looked up by name and only has to live
    // in the persistent scene.
    engine::Transform* parent = bootstrap.GetTransform().Parent();
    for (const char* name : {"DeviceSettingsManager", "Haptics"}) {
        engine::SceneObject* object = World().FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetTransform().Parent(), parent) << name;
    }
    engine::SceneObject* relay = World().FindObject("AppDelegateLoudspeaker");
    ASSERT_NE(relay, nullptr);
    EXPECT_TRUE(relay->GetComponent<ZDCore::AppDelegateLoudspeaker>()->IsReadyForMessages());
    engine::Scene* persistent = &World().Scenes().PersistentScene();
    EXPECT_EQ(relay->GetScene(), persistent);
    EXPECT_EQ(bootstrap.GetSceneObject().GetScene(), persistent);
    ASSERT_NE(HapticsManager(bootstrap), nullptr);
    EXPECT_EQ(HapticsManager(bootstrap)->GetSceneObject().GetScene(), persistent);
    EXPECT_EQ(&HapticsManager(bootstrap)->GetSceneObject(), World().FindObject("Haptics"));
}

// Without its haptics component the start-up makes no haptics manager: pulses reach Umbrella's
// stand-in, which does nothing and says so once.
TEST_F(BootstrapTest, AStartUpWithoutItsHapticsComponentLeavesTheStandIn) {
    Start(ORDER, false);
    Umbrella& umbrella = Umbrella::Instance();
    EXPECT_TRUE(umbrella.HasCore() && umbrella.HasAudio());
    EXPECT_FALSE(umbrella.HasHaptics());
    EXPECT_EQ(World().FindObject("Haptics"), nullptr);
    // Core and audio are up, but the probe also asks for haptics, so all three names carry the
    // suffix. Activation still goes through the whole array.
    EXPECT_EQ(OrderProbe::s_created, (std::vector<std::string>{"ScreenManager (core not ready)",
                                                                "GameManager (core not ready)",
                                                                "ScenarioManager (core not ready)"}));
    // Three uses follow, two triggers and one question about support, yet only one line is logged,
    // and it names the first use. The order matters: asking for support first would change the
    // name in that line.
    ZDCore::Zandrel::TriggerHaptics(ZDHaptics::Haptics::HapticType::MEDIUM);
    umbrella.Haptics().Trigger(ZDHaptics::Haptics::HapticType::LIGHT);
    EXPECT_FALSE(umbrella.Haptics().GetSupported());
    EXPECT_EQ(m_test->Log().Count(engine::LogLevel::Info, "Umbrella.Haptics used"), 1);
    EXPECT_TRUE(m_test->Log().Has(engine::LogLevel::Info, "Umbrella.Haptics used (Trigger) before the start-up made it"));
}

TEST_F(BootstrapTest, AnEmptyExecutionOrderEntryStopsTheActivationThere) {
    // The null stands between two valid names: ScreenManager is activated before the exception,
    // and GameManager behind it is never reached.
    EXPECT_THROW(Start(R"(["ScreenManager", null, "GameManager"])"), std::runtime_error);
    EXPECT_EQ(OrderProbe::s_created, (std::vector<std::string>{"ScreenManager"}));
    EXPECT_TRUE(Umbrella::Instance().HasAudio());  // the core is up all the same
}

TEST_F(BootstrapTest, AColdStartOfAFreshInstallCountsTheBootAndStoresItWithItsFirstFrame) {
    // The start-up uses the system clock here, so the install time is checked to lie between two
    // readings taken around it.
    int64_t before = ZDCore::Utils::TimeUtils::GetEpochTimeMills();
    Start();
    int64_t after = ZDCore::Utils::TimeUtils::GetEpochTimeMills();
    int64_t installed = Store().GetLong(Stats::KEY_INSTALL_TIME, "", 0);
    EXPECT_GE(installed, before);
    EXPECT_LE(installed, after);
    EXPECT_EQ(Int(Stats::KEY_BOOT_COUNT), 1);
    EXPECT_EQ(Int(Stats::KEY_BOOT_COUNT_THIS_VERSION), 1);
    EXPECT_EQ(Store().GetString(Stats::KEY_CURRENT_INSTALL_VERSION, "", ""), "0.0.1.0");
    EXPECT_EQ(Store().GetString(Stats::KEY_ORIGINAL_INSTALL_VERSION, "", ""), "0.0.1.0");
    EXPECT_EQ(Int(Stats::KEY_SESSION_COUNT), -1);  // a cold start is a boot, not a session
    // The counts above came from the store's memory. Nothing is on disk yet, so a process that
    // died before its first frame ended would not have counted this boot.
    EXPECT_FALSE(OnDisk("BUCKET_USE_STATS"));
    m_test->Run(1);
    EXPECT_TRUE(OnDisk("BUCKET_USE_STATS")) << "the end of the first frame flushes what start-up wrote";
}

TEST_F(BootstrapTest, AnUpdateStartsThisVersionsCountsAgain) {
    {
        // Only the store is started in this world, not the start-up, so these values are written
        // without a boot being counted. The inner block ends the reference's life before
        // NewProcess destroys the store behind it.
        ZDCore::SaveData::SaveDataManager& old = m_test->StartStore();
        old.SetString(Stats::KEY_CURRENT_INSTALL_VERSION, "", "0.0.0.9");
        old.SetString(Stats::KEY_ORIGINAL_INSTALL_VERSION, "", "0.0.0.7");
        old.SetInt(Stats::KEY_BOOT_COUNT, "", 4);
        old.SetInt(Stats::KEY_BOOT_COUNT_THIS_VERSION, "", 4);
        old.SetInt(Stats::KEY_SESSION_COUNT_THIS_VERSION, "", 3);
        old.SetLong(Stats::KEY_INSTALL_TIME, "", 1234567);
        m_test->Flush();
    }
    NewProcess(m_test->SharedContents());
    Start();
    // The total goes from 4 to 5, but the counts for this version restart at 0, so the first boot
    // after an update is not included in them, unlike the first boot of a fresh install, which
    // gives 1.
    EXPECT_EQ(Int(Stats::KEY_BOOT_COUNT), 5);
    EXPECT_EQ(Int(Stats::KEY_BOOT_COUNT_THIS_VERSION), 0);
    EXPECT_EQ(Int(Stats::KEY_SESSION_COUNT_THIS_VERSION), 0);
    EXPECT_EQ(Store().GetString(Stats::KEY_CURRENT_INSTALL_VERSION, "", ""), ZDCore::EmbededVersion::Version);
    // The original version and the install time belong to the installation and must outlive an
    // update; only the current version is replaced.
    EXPECT_EQ(Store().GetString(Stats::KEY_ORIGINAL_INSTALL_VERSION, "", ""), "0.0.0.7");
    EXPECT_EQ(Store().GetLong(Stats::KEY_INSTALL_TIME, "", 0), 1234567);
}

TEST_F(BootstrapTest, ASecondBootOfTheSameVersionCountsOn) {
    Start();
    // Quitting flushes the first boot's count, without which the next process would start from
    // nothing and count 1 again.
    World().Application().RaiseQuit();
    NewProcess(m_test->SharedContents());
    Start();
    EXPECT_EQ(Int(Stats::KEY_BOOT_COUNT), 2);
    EXPECT_EQ(Int(Stats::KEY_BOOT_COUNT_THIS_VERSION), 2);
}

TEST_F(BootstrapTest, ResumesCountSessionsAndEveryPauseFlushes) {
    Start();
    engine::ApplicationEvents& app = World().Application();
    // Each pair is one trip to the background. The session is counted on the resume, so two pairs
    // make 2.
    app.RaisePause(true);
    app.RaisePause(false);
    app.RaisePause(true);
    app.RaisePause(false);
    EXPECT_EQ(Int(Stats::KEY_SESSION_COUNT), 2);
    EXPECT_EQ(Int(Stats::KEY_SESSION_COUNT_THIS_VERSION), 2);
    EXPECT_GT(Store().GetLong(Stats::KEY_SESSION_FINISHED_TIME_STAMP, "", 0), 0);
    // The second resume's count is in memory only: resuming does not flush.
    NewProcess(m_test->SharedContents());
    Start();
    // The second pause flushed a count of 1, the resume after it was lost with the process, and
    // the new boot adds no session of its own.
    EXPECT_EQ(Int(Stats::KEY_SESSION_COUNT), 1);
}

// Usage statistics on a clock of our own: session lengths add up over pauses.
TEST_F(BootstrapTest, SessionLengthsAddUpToTheAccumulatedTime) {
    // The world owns the store, so this shared pointer gets a deleter that does nothing.
    auto store = std::shared_ptr<ZDCore::SaveData::SaveDataManager>(&m_test->StartStore(), [](auto*) {});
    int64_t now = 10'000;
    // The clock reads the local variable by reference, so assigning to it moves time for the
    // statistics object.
    Stats stats([&now] { return now; });
    stats.Initialise(store);
    // The first session runs from 10,000 to 10,500 and the second from 20,000 to 20,600, which
    // makes 1,100 in all. The 9,500 and 9,400 spent paused are not added. The last resume opens a
    // third session at 30,000, whose length is not counted until a pause ends it.
    const std::pair<int64_t, bool> steps[] = {{10'500, true}, {20'000, false}, {20'600, true}, {30'000, false}};
    for (auto [time, pause] : steps) {
        now = time;
        stats.HandlePause(pause);
    }
    EXPECT_EQ(store->GetLong(Stats::KEY_ACCUMULATIVE_SESSION_TIME, "", 0), 500 + 600);
    EXPECT_EQ(store->GetLong(Stats::KEY_SESSION_FINISHED_TIME_STAMP, "", 0), 20'600);
    EXPECT_EQ(store->GetInt(Stats::KEY_SESSION_COUNT, "", 0), 2);
    EXPECT_EQ(stats.GetSessionStartTime(), 30'000);
    EXPECT_EQ(store->GetLong(Stats::KEY_INSTALL_TIME, "", 0), 10'000);
}

// Records the core's pause and quit events with whether the stats bucket had reached disk.
struct EventRecorder {
    // Subscribes with its own address as the key. The lambdas capture that address and the events
    // are static, so the destructor has to unsubscribe before the object goes away.
    explicit EventRecorder(std::function<bool()> onDisk) : m_onDisk(std::move(onDisk)) {
        using ZDCore::Events::CoreEvents;
        CoreEvents::ApplicationPausedHighPriority.Subscribe(this, [this](bool p) { Add("high", p); });
        CoreEvents::ApplicationPausedLowPriority.Subscribe(this, [this](bool p) { Add("low", p); });
        // The quit events carry no value; "true" is filled in so that their entries have the same
        // form as the pause entries.
        CoreEvents::ApplicationQuitHighPriority.Subscribe(this, [this] { Add("quit high", true); });
        CoreEvents::ApplicationQuitLowPriority.Subscribe(this, [this] { Add("quit low", true); });
    }
    ~EventRecorder() {
        using ZDCore::Events::CoreEvents;
        CoreEvents::ApplicationPausedHighPriority.UnsubscribeAll(this);
        CoreEvents::ApplicationPausedLowPriority.UnsubscribeAll(this);
        CoreEvents::ApplicationQuitHighPriority.UnsubscribeAll(this);
        CoreEvents::ApplicationQuitLowPriority.UnsubscribeAll(this);
    }
    // The disk is looked at while the event is being delivered, so the suffix tells on which side
    // of the flush a listener runs.
    void Add(const std::string& what, bool value) {
        events.push_back(what + (value ? " true" : " false") + (m_onDisk() ? " flushed" : ""));
    }
    std::vector<std::string> events;
    std::function<bool()> m_onDisk;
};

TEST_F(BootstrapTest, PauseAndQuitEventsComeBeforeAndAfterTheFlush) {
    Start();
    // The check goes through the fixture, so after the change of world below it looks at the new
    // world's contents.
    EventRecorder recorder([this] { return OnDisk("BUCKET_USE_STATS"); });
    // No frame has run since the start, so the stats bucket is not on disk yet. That is what makes
    // the first "flushed" below meaningful: a high priority listener can still write values that
    // this flush saves, a low priority one comes after it.
    World().Application().RaisePause(false);  // resuming flushes nothing
    World().Application().RaisePause(true);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"high false", "low false", "high true", "low true flushed"}));

    // Fresh contents take the bucket off the disk again; with the old ones the first quit event
    // would already read as flushed.
    NewProcess(std::make_shared<coretest::CoreTestWorld::Contents>());
    Start();
    // The recorder's subscriptions outlast the change of world, so the entries from the first half
    // have to be dropped.
    recorder.events.clear();
    World().Application().RaiseQuit();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"quit high true", "quit low true flushed"}));
}

TEST_F(BootstrapTest, LowMemoryUnloadsUnusedAssets) {
    Start();
    World().Application().RaiseLowMemory();
    EXPECT_EQ(World().Application().UnloadUnusedAssetsRequests(), 1);
}

TEST_F(BootstrapTest, ReloadingTheFirstSceneDoesNotStartUpAgain) {
    World().Scenes().SetBuildList({"Startup"});
    World().Scenes().LoadNow("Startup");
    Bootstrap* first = Bootstrap::Instance();
    ASSERT_NE(first, nullptr);
    m_test->Run(2);
    // Loading the scene again brings a second start-up object, which has to give way to the one
    // living in the persistent scene.
    World().Scenes().LoadSingle("Startup");
    m_test->Run(3);
    EXPECT_EQ(Bootstrap::Instance(), first);
    // Counting components catches a duplicate that the instance check would miss: one start-up,
    // one haptics manager and one set of three channels. A boot count of 1 shows that the
    // statistics did not run twice either.
    EXPECT_EQ(World().FindComponents<Bootstrap>().size(), 1u);
    EXPECT_EQ(World().FindComponents<ZDHaptics::Haptics::HapticsManager>().size(), 1u);
    EXPECT_EQ(World().FindComponents<ZDAudio::AudioChannel>().size(), 3u);
    EXPECT_EQ(Int(Stats::KEY_BOOT_COUNT), 1);
}

// The guard is the World's: a new World (a new run of the game) starts up again, and nothing of
// the old start-up reaches it.
TEST_F(BootstrapTest, EachWorldRunsItsOwnStartUpOnce) {
    Bootstrap& first = Start();
    EXPECT_EQ(Bootstrap::Instance(), &first);
    // This destroys the object that "first" refers to, so the reference must not be used from here
    // on.
    NewProcess(std::make_shared<coretest::CoreTestWorld::Contents>());
    EXPECT_EQ(Bootstrap::Instance(), nullptr);
    Bootstrap& second = Start();
    EXPECT_EQ(Bootstrap::Instance(), &second);
    // The umbrella is also reached statically, so it must have let go of the first world's store
    // and taken the second one's.
    EXPECT_EQ(Umbrella::Instance().Core().GetSaveDataManager(), second.GetSaveDataManager());
    EXPECT_EQ(Int(Stats::KEY_BOOT_COUNT), 1);
    EXPECT_EQ(OrderProbe::s_created, (std::vector<std::string>{"ScreenManager", "GameManager", "ScenarioManager"}));
    // Tearing the world down clears the instance by itself, without a new world taking its place.
    m_test.reset();
    EXPECT_EQ(Bootstrap::Instance(), nullptr);
}

TEST_F(BootstrapTest, TheStoragePermissionIsAskedForAtMostOncePerInstallation) {
    // A desktop has the permission: nothing is asked, nothing written.
    Start();
    m_test->Run(2);
    EXPECT_FALSE(World().Settings().HasKey(Bootstrap::KEY_PERMISSIONS_ASKED));

    NewProcess(std::make_shared<coretest::CoreTestWorld::Contents>());
    // The permission is taken away after the start-up but before the first frame. That is early
    // enough, because the request is made during the frames that follow.
    Start().GetDeviceSettingsManager()->DenyPermission(ZDCore::DeviceSettingsManager::STORAGE_PERMISSION);
    m_test->Run(2);
    EXPECT_EQ(World().Settings().GetInt(Bootstrap::KEY_PERMISSIONS_ASKED, 0), 1);
    EXPECT_EQ(Bootstrap::Instance()->GetDeviceSettingsManager()->PermissionRequestCount(), 1);
    // Pausing saves the settings, so the next process finds the mark that the question was asked.
    World().Application().RaisePause(true);

    NewProcess(m_test->SharedContents());
    Start().GetDeviceSettingsManager()->DenyPermission(ZDCore::DeviceSettingsManager::STORAGE_PERMISSION);
    m_test->Run(2);
    // The permission is denied again, so only the stored mark can hold the request back. The count
    // belongs to the new process's manager and would be 1 if it had asked.
    EXPECT_EQ(Bootstrap::Instance()->GetDeviceSettingsManager()->PermissionRequestCount(), 0);
}

}  // namespace
