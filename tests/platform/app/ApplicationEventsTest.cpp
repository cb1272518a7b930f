#include "platform/app/ApplicationEvents.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Subscribes named listeners that log each call as "name:argument".
class ApplicationEventsTest : public ::testing::Test {
protected:
    ApplicationEvents::SubscriptionId ListenPaused(const std::string& name) {
        return m_events.Paused().Subscribe([this, name](bool pause) { m_log.push_back(name + (pause ? ":pause" : ":resume")); });
    }

    std::vector<std::string> TakeLog() { return std::exchange(m_log, {}); }

    ApplicationEvents m_events;
    std::vector<std::string> m_log;
};

TEST_F(ApplicationEventsTest, SubscribersRunInSubscriptionOrderWithThePauseFlag) {
    ListenPaused("a");
    ListenPaused("b");
    ListenPaused("c");
    m_events.RaisePause(true);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:pause", "b:pause", "c:pause"}));
    EXPECT_TRUE(m_events.IsPaused());
    m_events.RaisePause(false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:resume", "b:resume", "c:resume"}));
    EXPECT_FALSE(m_events.IsPaused());
}

TEST_F(ApplicationEventsTest, ChangesMadeDuringARaiseApplyFromTheNextRaise) {
    ApplicationEvents::SubscriptionId c = 0;
    ApplicationEvents::SubscriptionId self = 0;
    m_events.Paused().Subscribe([&](bool) {
        m_log.push_back("a");
        m_events.Paused().Unsubscribe(c);
        ListenPaused("d");
    });
    self = m_events.Paused().Subscribe([&](bool) {
        m_log.push_back("b");
        m_events.Paused().Unsubscribe(self);
    });
    c = ListenPaused("c");

    m_events.RaisePause(true);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a", "b", "c:pause"}));
    m_events.RaisePause(false);  // a adds a second d, first heard by the raise after
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a", "d:resume"}));
    m_events.RaisePause(true);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a", "d:pause", "d:pause"}));
}

TEST_F(ApplicationEventsTest, UnsubscribeTakesOnlyItsOwnSubscription) {
    ApplicationEvents::SubscriptionId paused = ListenPaused("paused");
    ApplicationEvents::SubscriptionId quitting = m_events.Quitting().Subscribe([this] { m_log.push_back("quit"); });
    EXPECT_NE(paused, quitting);
    EXPECT_NE(paused, 0u);
    EXPECT_FALSE(m_events.Paused().Unsubscribe(quitting));  // another event's token removes nothing
    EXPECT_FALSE(m_events.Paused().Unsubscribe(0));
    m_events.RaisePause(true);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"paused:pause"}));

    EXPECT_TRUE(m_events.Paused().Unsubscribe(paused));
    EXPECT_FALSE(m_events.Paused().Unsubscribe(paused));
    m_events.RaisePause(true);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(m_events.Quitting().SubscriberCount(), 1u);
}

TEST_F(ApplicationEventsTest, EachRaiseReachesOnlyItsOwnSubscribers) {
    ListenPaused("paused");
    m_events.Quitting().Subscribe([this] { m_log.push_back(m_events.IsQuitting() ? "quit(quitting)" : "quit"); });
    m_events.LowMemory().Subscribe([this] { m_log.push_back("low memory"); });

    m_events.RaiseLowMemory();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"low memory"}));
    EXPECT_FALSE(m_events.IsQuitting());
    m_events.RaiseQuit();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"quit(quitting)"}));
}

TEST_F(ApplicationEventsTest, TargetFrameRateDefaultsToThePlatformsChoice) {
    EXPECT_EQ(m_events.TargetFrameRate(), ApplicationEvents::PLATFORM_DEFAULT_FRAME_RATE);
    const std::pair<int, int> cases[] = {{60, 60}, {30, 30}, {0, -1}, {-5, -1}, {-1, -1}, {120, 120}};
    for (auto [set, expected] : cases) {
        m_events.SetTargetFrameRate(set);
        EXPECT_EQ(m_events.TargetFrameRate(), expected) << set;
    }
}

TEST_F(ApplicationEventsTest, UnloadRequestsAreCountedAndReachTheHook) {
    m_events.RequestUnloadUnusedAssets();  // no renderer yet: counted all the same
    int hookCalls = 0;
    m_events.SetUnloadUnusedAssetsHook([&] { ++hookCalls; });
    m_events.RequestUnloadUnusedAssets();
    m_events.RequestUnloadUnusedAssets();
    EXPECT_EQ(m_events.UnloadUnusedAssetsRequests(), 3);
    EXPECT_EQ(hookCalls, 2);
}

TEST_F(ApplicationEventsTest, ReachabilityOverrideAnswersUntilCleared) {
    m_events.SetInternetReachabilityOverride(false);
    EXPECT_FALSE(m_events.IsInternetReachable());
    m_events.SetInternetReachabilityOverride(true);
    EXPECT_TRUE(m_events.IsInternetReachable());
    m_events.SetInternetReachabilityOverride(std::nullopt);
    EXPECT_EQ(m_events.IsInternetReachable(), ApplicationEvents::AnyNetworkInterfaceUp());
}

// Runs in a child with a network namespace of its own, where the test decides which interfaces
// exist. No packet leaves the namespace. Returns the number of the first wrong step, 0 when all
// are right, SKIPPED when the machine cannot make the namespace.
const int SKIPPED = 77;

int CheckInterfacesInOwnNamespace() {
    if (unshare(CLONE_NEWNET) != 0 || std::system("ip -V >/dev/null 2>&1") != 0) return SKIPPED;
    struct Step {
        const char* command;
        bool reachable;
    };
    const Step steps[] = {
        {"true", false},                                                   // loopback only, down
        {"ip link set lo up", false},                                      // loopback never counts
        {"ip link add fl0 type veth peer name fl1 && ip link set fl0 up && ip addr add 192.0.2.1/24 dev fl0", false},  // no carrier
        {"ip link set fl1 up", true},                                      // up, running, an address
        {"ip addr flush dev fl0 scope global", false},                     // only link-local left
        {"ip addr add 169.254.7.7/16 dev fl0", false},                     // IPv4 link-local
        {"ip addr add 2001:db8::7/64 dev fl0 nodad", true},                // IPv6 global
        {"ip link set fl0 down", false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        std::string command = std::string(steps[i].command) + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return SKIPPED;
        // The kernel brings a veth's carrier up or down a moment after the command returns, later
        // still on a loaded machine: wait for the answer, and fail only when it never comes.
        bool answered = false;
        for (int tries = 0; tries < 200 && !answered; ++tries) {
            answered = ApplicationEvents::AnyNetworkInterfaceUp() == steps[i].reachable;
            if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!answered) return static_cast<int>(i) + 1;
    }
    return 0;
}

TEST(ApplicationEventsReachabilityTest, CountsOnlyRunningNonLoopbackInterfacesWithRoutableAddresses) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) _exit(CheckInterfacesInOwnNamespace());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == SKIPPED) GTEST_SKIP() << "cannot make a network namespace with interfaces here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "wrong answer at step " << WEXITSTATUS(status);
}

}  // namespace
}  // namespace engine
