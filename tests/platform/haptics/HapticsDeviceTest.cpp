// The haptics device: the memory rule, recorded pulses, and the output they reach.
#include "platform/haptics/HapticsDevice.h"

#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Logs what reaches the output; `connected` says whether a device to rumble is there.
class RecordingRumble final : public RumbleOutput {
public:
    // Both references must outlive the output, since the log and the flag belong to the test.
    // Keeping the flag by reference lets a test connect or disconnect the device after the output
    // has been moved into HapticsDevice. The default binds to the static s_always because a
    // literal `true` would be a temporary, gone once the constructor call is over.
    explicit RecordingRumble(std::vector<std::pair<float, int>>& log, const bool& connected = s_always)
        : m_log(log), m_connected(connected) {}
    int Rumble(float strength, int milliseconds) override {
        m_log.emplace_back(strength, milliseconds);
        // A fixed count, which LastRumbleCount is later expected to hand back, so the figure must
        // come from the output.
        return 2;
    }
    bool HasDevice() override { return m_connected; }

private:
    static inline const bool s_always = true;
    std::vector<std::pair<float, int>>& m_log;
    const bool& m_connected;
};

struct MemoryCase {
    int megabytes;
    bool supported;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MemoryCase.
void PrintTo(const MemoryCase& row, std::ostream* os) { *os << row.megabytes << " MB"; }

class HapticsMemoryTest : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(HapticsMemoryTest, SupportedFromOneGigabyteOn) {
    EXPECT_EQ(HapticsDevice(GetParam().megabytes).IsSupported(), GetParam().supported);
}

// 1023 and 1024 sit on either side of the limit. The lambda writes "1023MB" without the space
// PrintTo uses, because test names may not contain one.
INSTANTIATE_TEST_SUITE_P(Memory, HapticsMemoryTest,
                         ::testing::Values(MemoryCase{1023, false}, MemoryCase{1024, true}, MemoryCase{512, false},
                                           MemoryCase{16384, true}, MemoryCase{0, false}),
                         [](const auto& paramInfo) { return std::to_string(paramInfo.param.megabytes) + "MB"; });

// A desktop vibrates through a controller: with an output, the memory rule is not enough; the
// output must have a device to rumble when asked. Without an output (headless) memory decides.
TEST(HapticsDeviceTest, WithAnOutputItIsSupportedOnlyWhileARumbleDeviceIsConnected) {
    std::vector<std::pair<float, int>> rumbles;
    bool connected = false;
    // 16384 MB satisfies the memory rule, so the next answers depend on `connected` alone.
    HapticsDevice desktop(16384, std::make_unique<RecordingRumble>(rumbles, connected));
    EXPECT_FALSE(desktop.IsSupported()) << "16 GB but no controller";
    connected = true;
    EXPECT_TRUE(desktop.IsSupported());
    // `connected` is true by now, so only the 512 MB can make this false.
    EXPECT_FALSE(HapticsDevice(512, std::make_unique<RecordingRumble>(rumbles, connected)).IsSupported())
        << "a controller does not lift the memory rule";
    desktop.SetOutput(nullptr);
    EXPECT_TRUE(desktop.IsSupported()) << "the null device follows the memory rule alone";
}

TEST(HapticsDeviceTest, TheDefaultAsksTheMachine) {
    HapticsDevice device;
    // The figure differs between machines, so it is compared with the static query; the check
    // above zero rules out two equal failures.
    EXPECT_EQ(device.MemoryMb(), HapticsDevice::SystemMemoryMb());
    EXPECT_GT(device.MemoryMb(), 0);
}

TEST(HapticsDeviceTest, TheNullDeviceRecordsEachPulseWithItsFrame) {
    testsupport::TestWorld test({.engineTypes = false});
    World& world = test.World();
    // The device is added to a world so that its pulses can carry that world's frame number: 3
    // after three frames, 5 after two more.
    auto& device = world.AddSystem<HapticsDevice>(2048);
    EXPECT_EQ(world.GetSystem<HapticsDevice>(), &device);
    world.RunFrames(3);
    device.Pulse(0.5f, 40, 2);
    world.RunFrames(2);
    device.Pulse(3.0f, -5, 0);  // clamped
    ASSERT_EQ(device.Pulses().size(), 2u);
    EXPECT_EQ(device.Pulses()[0].type, 2);
    EXPECT_EQ(device.Pulses()[0].frame, 3);
    EXPECT_FLOAT_EQ(device.Pulses()[0].strength, 0.5f);
    EXPECT_EQ(device.Pulses()[0].milliseconds, 40);
    EXPECT_EQ(device.Pulses()[1].frame, 5);
    EXPECT_FLOAT_EQ(device.Pulses()[1].strength, 1.0f);
    EXPECT_EQ(device.Pulses()[1].milliseconds, 0);
    EXPECT_EQ(device.LastRumbleCount(), 0);
}

TEST(HapticsDeviceTest, WithAnOutputEveryPulseRumblesAndIsStillRecorded) {
    std::vector<std::pair<float, int>> rumbles;
    // 512 MB is below the limit, yet the pulses below still reach the output: Pulse does not
    // depend on IsSupported.
    HapticsDevice device(512, std::make_unique<RecordingRumble>(rumbles));
    device.Pulse(0.25f, 30);
    // The negative strength reaches the output as 0 and is still passed on, not dropped.
    device.Pulse(-1.0f, 10);
    EXPECT_EQ(rumbles, (std::vector<std::pair<float, int>>{{0.25f, 30}, {0.0f, 10}}));
    EXPECT_EQ(device.LastRumbleCount(), 2);
    EXPECT_EQ(device.Pulses().size(), 2u);
    device.SetOutput(nullptr);
    device.Pulse(1, 10);
    EXPECT_EQ(rumbles.size(), 2u);
    EXPECT_EQ(device.Pulses().size(), 3u);
}

TEST(HapticsDeviceTest, KeepsTheMostRecentPulses) {
    HapticsDevice device(2048);
    // The duration doubles as a serial number. Five pulses too many push out numbers 0 to 4, so
    // the oldest one left lasts 5 ms.
    for (size_t i = 0; i < HapticsDevice::RECORD_LIMIT + 5; ++i) device.Pulse(0.1f, static_cast<int>(i));
    ASSERT_EQ(device.Pulses().size(), HapticsDevice::RECORD_LIMIT);
    EXPECT_EQ(device.Pulses().front().milliseconds, 5);
}

}  // namespace
}  // namespace engine
