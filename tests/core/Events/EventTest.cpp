/*
 * Checks the event type that carries messages between parts of the game, then the static hubs
 * built from it. Handlers append to a list as they run, so comparing the list shows who was
 * called, with what value and in which order. A subscription is identified by its target and
 * handler, or by its owner alone when the handler is a lambda. The later cases cover changes made
 * during a call, destroyed components and handlers that throw.
 */
#include "core/Events/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Events/CoreEvents.h"
#include "core/Events/UIEvents.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace coretest {
namespace {

using ZDCore::Events::Event;

// At namespace scope because FreeHandler has no object through which it could reach a list of its
// own.
std::vector<std::string> g_calls;

// The name goes into each entry, so two listeners with the same handler can be told apart. The
// second handler exists to show that removing one handler leaves the target's other one
// subscribed.
struct Listener {
    std::string name;
    void OnValue(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { g_calls.push_back(name + ":other" + std::to_string(v)); }
};

void FreeHandler(int v) { g_calls.push_back("free:" + std::to_string(v)); }

struct ListenerComponent : engine::Component {
    void OnValue(int v) { g_calls.push_back("component:" + std::to_string(v)); }
};

// A subscriber whose handler is its base's.
struct DerivedListener : Listener {};

class EventTest : public ::testing::Test {
protected:
    // The event is new for each test, as the fixture is, but the call list is global and has to be
    // emptied by hand.
    void SetUp() override { g_calls.clear(); }
    Event<int> m_event;
};

TEST_F(EventTest, SubscribersAreCalledInOrderAndIdentifiedByTargetAndHandler) {
    Listener a{"a"}, b{"b"};
    m_event.Subscribe(&a, &Listener::OnValue);
    m_event.Subscribe(&b, &Listener::OnValue);
    m_event.Subscribe(&a, &Listener::OnOther);
    m_event.Subscribe(&FreeHandler);
    m_event.Invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "b:1", "a:other1", "free:1"}));

    g_calls.clear();
    EXPECT_TRUE(m_event.Unsubscribe(&a, &Listener::OnValue));  // a's other handler stays
    EXPECT_TRUE(m_event.Unsubscribe(&FreeHandler));
    // The pair was removed two lines above, so there is nothing left to match and the result is
    // false.
    EXPECT_FALSE(m_event.Unsubscribe(&a, &Listener::OnValue));
    m_event.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:2", "a:other2"}));
}

TEST_F(EventTest, AHandlerOfABaseClassWorks) {
    DerivedListener d;
    d.name = "derived";
    m_event.Subscribe(&d, &Listener::OnValue);
    m_event.Invoke(1);
    EXPECT_TRUE(m_event.Unsubscribe(&d, &Listener::OnValue));
    m_event.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived:1"}));
}

TEST_F(EventTest, SubscribingTwiceAddsTwoAndUnsubscribeRemovesTheLatest) {
    Listener a{"a"}, b{"b"};
    m_event.Subscribe(&a, &Listener::OnValue);
    m_event.Subscribe(&b, &Listener::OnValue);
    m_event.Subscribe(&a, &Listener::OnValue);
    // The subscriptions are a, b, a. Removing the latest leaves a, b, while removing the first
    // would leave b, a, so the order of the calls shows which one went.
    m_event.Unsubscribe(&a, &Listener::OnValue);
    m_event.Invoke(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:3", "b:3"}));
}

TEST_F(EventTest, LambdasAreRemovedByTheirOwner) {
    Listener owner{"owner"}, other{"other"};
    // A lambda can't be named again for Unsubscribe, so the owner's address is the handle for
    // removing it. UnsubscribeAll takes the owner's ordinary handler away too.
    m_event.Subscribe(&owner, [](int v) { g_calls.push_back("lambda:" + std::to_string(v)); });
    m_event.Subscribe(&owner, &Listener::OnValue);
    m_event.Subscribe(&other, &Listener::OnValue);
    m_event.UnsubscribeAll(&owner);
    m_event.Invoke(4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"other:4"}));
}

// An invoke works with the subscribers it started with. During Invoke(5), b is still called
// although it has just been removed, and `late` is not called although it has been added.
TEST_F(EventTest, ChangesDuringAnInvokeApplyFromTheNextOne) {
    Listener a{"a"}, b{"b"}, late{"late"};
    // a removes b and adds `late` while the event runs.
    m_event.Subscribe(&a, [&](int v) {
        g_calls.push_back("a-lambda:" + std::to_string(v));
        m_event.Unsubscribe(&b, &Listener::OnValue);
        m_event.Subscribe(&late, &Listener::OnValue);
    });
    m_event.Subscribe(&b, &Listener::OnValue);
    m_event.Invoke(5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a-lambda:5", "b:5"}));
    g_calls.clear();
    // Takes the lambda away before the second invoke, as it would otherwise run again and
    // subscribe `late` a second time.
    m_event.UnsubscribeAll(&a);
    m_event.Invoke(6);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late:6"}));
}

TEST_F(EventTest, ADestroyedComponentIsSkipped) {
    testsupport::TestWorld test({.engineTypes = false});
    engine::World& world = test.World();
    auto* component = world.CreateObject("Listener").AddComponent<ListenerComponent>();
    m_event.Subscribe(component, &ListenerComponent::OnValue);
    m_event.Invoke(7);
    // No Unsubscribe is made, so the event itself must notice that its target is gone. Calling the
    // handler would otherwise use a destroyed component.
    world.DestroyImmediate(*component);
    m_event.Invoke(8);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"component:7"}));
}

TEST_F(EventTest, AnExceptionStopsTheInvokeAndReachesTheSender) {
    Listener a{"a"}, b{"b"};
    // The failing handler is subscribed first, so the empty list shows that b after it was not
    // reached.
    m_event.Subscribe(&a, [](int) { throw std::runtime_error("handler failed"); });
    m_event.Subscribe(&b, &Listener::OnValue);
    EXPECT_THROW(m_event.Invoke(9), std::runtime_error);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventTest, WithoutSubscribersInvokeDoesNothing) {
    EXPECT_FALSE(m_event.HasSubscribers());
    m_event.Invoke(1);
    Listener a{"a"};
    m_event.Subscribe(&a, &Listener::OnValue);
    EXPECT_EQ(m_event.SubscriberCount(), 1u);
    m_event.UnsubscribeAll(&a);
    EXPECT_FALSE(m_event.HasSubscribers());
}

// Each event gets its own text, and the events are sent in the order of subscription, so a send
// wired to the wrong event shows up as a wrong or misplaced entry.
TEST(CoreHubsTest, EachSendRaisesItsOwnEvent) {
    using ZDCore::Events::CoreEvents;
    using ZDCore::Events::UIEvents;
    std::vector<std::string> heard;
    // Only the address matters, as the owner's identity; the value is never read.
    int owner = 0;
    CoreEvents::SystemBackPressed.Subscribe(&owner, [&] { heard.push_back("back"); });
    CoreEvents::ApplicationPausedHighPriority.Subscribe(&owner, [&](bool p) { heard.push_back("pauseHigh " + std::to_string(p)); });
    CoreEvents::ApplicationPausedLowPriority.Subscribe(&owner, [&](bool p) { heard.push_back("pauseLow " + std::to_string(p)); });
    CoreEvents::ApplicationQuitHighPriority.Subscribe(&owner, [&] { heard.push_back("quitHigh"); });
    CoreEvents::ApplicationQuitLowPriority.Subscribe(&owner, [&] { heard.push_back("quitLow"); });
    CoreEvents::newPlayRecorded.Subscribe(&owner, [&] { heard.push_back("play"); });
    UIEvents::PopUpShown.Subscribe(&owner, [&](int n) { heard.push_back("shown " + std::to_string(n)); });
    UIEvents::PopUpClosed.Subscribe(&owner, [&](int n) { heard.push_back("closed " + std::to_string(n)); });
    UIEvents::SubscriptionOpened.Subscribe(&owner, [&] { heard.push_back("subOpened"); });
    UIEvents::SubscriptionClosed.Subscribe(&owner, [&] { heard.push_back("subClosed"); });

    CoreEvents::SendSystemBackPressedEvent();
    // The two pause events are sent different values, so a mix-up between them would change the
    // list. std::to_string turns the bool into 1 or 0.
    CoreEvents::SendApplicationPausedHighPriorityEvent(true);
    CoreEvents::SendApplicationPausedLowPriorityEvent(false);
    CoreEvents::SendApplicationQuitHighPriorityEvent();
    CoreEvents::SendApplicationQuitLowPriorityEvent();
    CoreEvents::SendNewPlayRecordedEvent();
    UIEvents::SendPopUpShownEvent(2);
    UIEvents::SendPopUpClosedEvent(1);
    UIEvents::SendSubscriptionOpenedEvent();
    UIEvents::SendSubscriptionClosedEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"back", "pauseHigh 1", "pauseLow 0", "quitHigh", "quitLow", "play",
                                               "shown 2", "closed 1", "subOpened", "subClosed"}));

    // The events are static while the lambdas refer to `heard` on this test's stack, so each
    // subscription must be gone before the test returns. The loop can hold only events of one
    // type, those without an argument; the ones carrying a bool or an int are handled singly
    // below.
    for (auto* e : {&CoreEvents::SystemBackPressed, &CoreEvents::ApplicationQuitHighPriority,
                    &CoreEvents::ApplicationQuitLowPriority, &CoreEvents::newPlayRecorded, &UIEvents::SubscriptionOpened,
                    &UIEvents::SubscriptionClosed})
        e->UnsubscribeAll(&owner);
    CoreEvents::ApplicationPausedHighPriority.UnsubscribeAll(&owner);
    CoreEvents::ApplicationPausedLowPriority.UnsubscribeAll(&owner);
    UIEvents::PopUpShown.UnsubscribeAll(&owner);
    UIEvents::PopUpClosed.UnsubscribeAll(&owner);
    EXPECT_FALSE(CoreEvents::SystemBackPressed.HasSubscribers());
}

}  // namespace
}  // namespace coretest
