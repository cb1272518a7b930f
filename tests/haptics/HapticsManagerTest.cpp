/*
 * Checks when HapticsManager lets a pulse through to the device: the machine must support haptics,
 * a back end must be set, and the stored switch must be on. Each test starts from a booted world
 * with a fresh manager, triggers it directly, through the umbrella or by pressing a button, and
 * reads the pulses the device recorded. Bursts run as routines in the world, so those tests
 * advance frames and also check that no routine is left over.
 */
#include "haptics/HapticsManager.h"

#include <gtest/gtest.h>

#include "core/UI/CoreTestWorld.h"
#include "haptics/HapticsDesktop.h"
#include "haptics/HapticsManagerAccess.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/haptics/RumbleOutput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectNode.h"

namespace {

using HapticType = ZDHaptics::Haptics::HapticsManager::HapticType;
using ZDHaptics::Haptics::HapticsManagerAccess;
using ZDHaptics::Haptics::HapticsManager;

class HapticsManagerTest : public ::testing::Test {
protected:
    explicit HapticsManagerTest(int memoryMb = 4096) { Boot(memoryMb); }

    // Can be called again within a test to start over with other memory or without the store.
    // Anything taken from World(), Device() or m_manager before the call belongs to the old world
    // and must not be used afterwards.
    void Boot(int memoryMb, bool withStore = true) {
        // Destroys the old world before the new one is built; the assignment below would by itself
        // construct the new one first, leaving two alive together.
        m_test.reset();
        m_test = std::make_unique<coretest::CoreTestWorld>(nullptr, std::make_shared<coretest::CoreTestWorld::Contents>(),
                                                           memoryMb);
        if (withStore) m_test->StartStore();
        engine::SceneObject& object = World().CreateObject("Haptics");
        m_manager = object.AddComponent<HapticsManager>();
        m_manager->Initialise();
        // The umbrella is reached through a global instance that outlasts a single world, so each
        // boot hands it an access to the new manager. Tests can then compare both routes to the
        // same manager.
        ZDCore::Umbrella::Instance().InitialiseHapticsUmbrella(std::make_shared<HapticsManagerAccess>(*m_manager));
    }

    engine::World& World() { return m_test->World(); }
    engine::HapticsDevice& Device() { return *World().GetSystem<engine::HapticsDevice>(); }
    // The device records types as plain numbers. The tests below rely on 0 for a selection, 1 for
    // LIGHT, 2 for MEDIUM and 7 for FAIL.
    std::vector<int> PulseTypes() {
        std::vector<int> out;
        for (const auto& p : Device().Pulses()) out.push_back(p.type);
        return out;
    }

    std::unique_ptr<coretest::CoreTestWorld> m_test;
    // Not owned: the component lives on an object in the world held by m_test.
    HapticsManager* m_manager = nullptr;
};

// System memory -> supported, by the rule "at least 1024 MB".
TEST_F(HapticsManagerTest, SupportedByTheMemoryRule) {
    // 1023 and 1024 stand on either side of the limit, so an off-by-one in the comparison shows.
    const std::pair<int, bool> cases[] = {{1023, false}, {1024, true}, {512, false}, {8192, true}};
    for (auto [memory, supported] : cases) {
        SCOPED_TRACE(memory);
        // A new world for each row also means an empty pulse list, so the count below is this
        // row's alone.
        Boot(memory);
        EXPECT_EQ(m_manager->Supported(), supported);
        EXPECT_EQ(ZDCore::Umbrella::Instance().Haptics().GetSupported(), supported);
        m_manager->Trigger(HapticType::MEDIUM);
        EXPECT_EQ(Device().Pulses().size(), supported ? 1u : 0u);
    }
}

// The window's device rumbles controllers: on a desktop with none connected the manager finds
// haptics unsupported (the settings pop-up then hides its row) however much memory there is.
TEST_F(HapticsManagerTest, ADesktopWithoutARumblingControllerIsNotSupported) {
    class NoController final : public engine::RumbleOutput {
    public:
        int Rumble(float, int) override { return 0; }
        bool HasDevice() override { return false; }
    };
    // Far above the memory limit, so that only the absent controller can be the reason for a
    // refusal.
    Boot(16384);
    Device().SetOutput(std::make_unique<NoController>());
    // Boot has already initialised the manager with the default output, so it has to look again
    // now that the output is replaced.
    m_manager->Initialise();
    EXPECT_FALSE(m_manager->Supported());
    EXPECT_FALSE(ZDCore::Umbrella::Instance().Haptics().GetSupported());
    m_manager->Trigger(HapticType::MEDIUM);
    EXPECT_TRUE(Device().Pulses().empty());
}

TEST_F(HapticsManagerTest, AFreshInstallHasHapticsOnAndTheSwitchLivesInTheStore) {
    EXPECT_TRUE(m_manager->Enabled());
    m_manager->SetEnabled(false);
    EXPECT_FALSE(m_manager->Enabled());
    // The fallback passed here is true, so reading false proves that the value was really stored.
    EXPECT_FALSE(m_test->Store().GetBool("haptic_enabled", "", true));
    EXPECT_EQ(m_test->Store().GetBucketForKey("haptic_enabled")->GetBucketKey(), "BUCKET_HAPTIC_MANAGER");
    // Read on every use: a change made through the store shows at once.
    m_test->Store().SetBool("haptic_enabled", "", true);
    EXPECT_TRUE(ZDCore::Umbrella::Instance().Haptics().GetEnabled());
}

TEST_F(HapticsManagerTest, TriggerPassesTheTypeOnOnlyWhileSwitchedOn) {
    m_manager->Trigger(HapticType::MEDIUM);
    m_manager->Trigger(HapticType::FAIL);
    ZDCore::Umbrella::Instance().Haptics().SetEnabled(false);
    m_manager->Trigger(HapticType::HEAVY);
    ZDCore::Umbrella::Instance().Haptics().Trigger(HapticType::HEAVY);
    // Only the two triggers before the switch went off are there; the HEAVY ones were stopped on
    // both routes, by the manager and by the umbrella.
    EXPECT_EQ(PulseTypes(), (std::vector<int>{2, 7}));
    // Every type gives the same short pulse.
    EXPECT_EQ(Device().Pulses()[0].milliseconds, Device().Pulses()[1].milliseconds);
    EXPECT_FLOAT_EQ(Device().Pulses()[0].strength, ZDHaptics::Haptics::HapticsDesktop::PULSE_STRENGTH);
}

TEST_F(HapticsManagerTest, WithoutABackEndNothingIsTriggered) {
    // An explicit null replaces the back end that Boot chose. The manager must then report no
    // support and ignore triggers, although memory and switch would allow them.
    m_manager->Initialise(nullptr);
    EXPECT_FALSE(m_manager->Supported());
    m_manager->Trigger(HapticType::MEDIUM);
    EXPECT_TRUE(Device().Pulses().empty());
}

TEST_F(HapticsManagerTest, ABurstOfZeroTriggersNothingAndEndsAtOnce) {
    size_t before = World().RoutineCount();
    m_manager->TriggerBurst(0, 0.5f, HapticType::MEDIUM, false);
    // Compared with the count from before the call, so a routine that was started and left waiting
    // would show even though no pulse came.
    EXPECT_EQ(World().RoutineCount(), before);
    EXPECT_TRUE(Device().Pulses().empty());
}

TEST_F(HapticsManagerTest, ABurstSpacesItsPulsesByRandomWaitsShorterThanTheGap) {
    constexpr float STEP = 0.01f;
    constexpr float GAP = 0.3f;
    m_manager->TriggerBurst(3, GAP, HapticType::LIGHT, false);
    ASSERT_EQ(Device().Pulses().size(), 1u);  // the first pulse comes at once
    // 200 steps of 0.01 s make 2 s, well beyond the two waits of at most 0.3 s between three
    // pulses.
    m_test->Run(200, STEP);
    ASSERT_EQ(PulseTypes(), (std::vector<int>{1, 1, 1}));
    const auto& pulses = Device().Pulses();
    for (size_t i = 1; i < pulses.size(); ++i) {
        long frames = pulses[i].frame - pulses[i - 1].frame;
        EXPECT_GE(frames, 1);  // a wait always ends in a later frame
        // A wait can only end on a frame, so it may overshoot by up to one step: with these
        // numbers the limit is 0.31 s, or 31 frames.
        EXPECT_LE(static_cast<float>(frames) * STEP, GAP + STEP);
    }
    EXPECT_EQ(World().RoutineCount(), 0u);
    EXPECT_EQ(World().GetRandom().Seed(), 5489u);  // the shared source is left alone
}

TEST_F(HapticsManagerTest, ABurstWaitsInRealOrGameTimeAsAsked) {
    // Stops game time for both bursts; the last argument of TriggerBurst decides whether the waits
    // follow real time or game time.
    World().GetTime().SetTimeScale(0.0f);
    m_manager->TriggerBurst(3, 0.2f, HapticType::HEAVY, true);
    m_test->Run(60);
    EXPECT_EQ(Device().Pulses().size(), 3u);  // real time runs while the game is paused
    // Clears the three pulses of the first burst so that the next count covers the second alone.
    Device().ClearPulses();
    m_manager->TriggerBurst(3, 0.2f, HapticType::HEAVY, false);
    m_test->Run(60);
    EXPECT_LE(Device().Pulses().size(), 1u);  // game time stands still: at most the first pulse
}

TEST_F(HapticsManagerTest, ASwitchedOffBurstStillRunsItsWaits) {
    m_manager->SetEnabled(false);
    m_manager->TriggerBurst(4, 0.5f, HapticType::MEDIUM, false);
    // The switch silences the pulses, not the routine: the burst is still waiting here and takes
    // its usual time.
    EXPECT_EQ(World().RoutineCount(), 1u);
    // 2 s again, enough for the three waits of at most 0.5 s between four pulses.
    m_test->Run(200, 0.01f);
    EXPECT_TRUE(Device().Pulses().empty());
    EXPECT_EQ(World().RoutineCount(), 0u);
}

// Before the start-up has made the core, the switch is the core stand-in's: on, and a write keeps
// nothing, as for every other stored value.
TEST_F(HapticsManagerTest, BeforeTheCoreExistsTheSwitchReadsOnAndKeepsNothing) {
    Boot(4096, false);
    EXPECT_TRUE(m_manager->Enabled());
    m_manager->SetEnabled(false);
    // The write just above was dropped, so the switch still reads on and the trigger below gives
    // its pulse.
    EXPECT_TRUE(m_manager->Enabled());
    m_manager->Trigger(HapticType::MEDIUM);
    EXPECT_EQ(Device().Pulses().size(), 1u);
    // Logged once, although the switch has been read more than once by now.
    EXPECT_EQ(m_test->Log().Count(engine::LogLevel::Info, "Umbrella.Core used (GetBool) before the start-up"), 1);
}

TEST_F(HapticsManagerTest, TheReportListsPulsesByTypeName) {
    // Moves the frame counter on, so that the report's frame number cannot pass by being a default
    // 0.
    m_test->Run(2);
    m_manager->Trigger(HapticType::SUCCESS);
    auto report = World().Report().Collect();
    EXPECT_EQ(report["haptics"].dump(), R"([{"type":"SUCCESS","frame":2}])");
}

// A canvas over the whole screen with one button in the middle.
class SelectionPulseTest : public HapticsManagerTest {
protected:
    SelectionPulseTest() {
        engine::SceneObject& canvas = World().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& button = World().CreateObject("Button", &canvas.GetTransform());
        button.AddComponent<engine::RectNode>()->SetSizeDelta({200, 200});
        button.AddComponent<engine::Image>();
        m_button = button.AddComponent<engine::Button>();
        // Runs a frame with the finished canvas before the first pointer event arrives.
        m_test->Run(1);
    }
    // Press and release are given a frame each, so that they are handled as two separate events.
    void PressAt(engine::Vector2 position) {
        World().GetInput().QueuePointerDown(position);
        m_test->Run(1);
        World().GetInput().QueuePointerUp(position);
        m_test->Run(1);
    }
    // The middle of a 540 x 960 screen. The button is 200 units wide and high around it, which
    // leaves {20, 20} well outside.
    static constexpr engine::Vector2 CENTRE{270, 480};
    engine::Button* m_button = nullptr;
};

TEST_F(SelectionPulseTest, PressingAButtonGivesOneSelectionPulse) {
    PressAt(CENTRE);
    // One pulse for the whole press: the release adds none.
    EXPECT_EQ(PulseTypes(), (std::vector<int>{0}));
}

TEST_F(SelectionPulseTest, NoPulseOffTheButtonWhenSwitchedOffOrWhenTaggedSo) {
    PressAt({20, 20});  // empty screen: nothing selected
    m_manager->SetEnabled(false);
    PressAt(CENTRE);
    // Each obstacle is removed before the next is set up, so every press is blocked by a single
    // cause; the check at the end covers them all.
    m_manager->SetEnabled(true);
    m_button->GetSceneObject().SetTag(HapticsManager::DONT_TRIGGER_HAPTIC_TAG);
    PressAt(CENTRE);
    m_button->GetSceneObject().SetTag("Untagged");
    m_button->SetInteractable(false);  // not selectable
    PressAt(CENTRE);
    EXPECT_TRUE(Device().Pulses().empty());
}

}  // namespace
