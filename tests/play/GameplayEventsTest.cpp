/*
 * These tests pin down how the gameplay event hub delivers a send: to whom, in what order, and
 * what happens when handlers leave while a send is running. Small listeners on the stack subscribe
 * to the hub's global events, and the Send functions drive them. What they heard is read back from
 * a shared journal, a flag or a counter. Because the events outlive each case, every case has to
 * take its own listeners off again before it returns.
 */
#include "play/GameplayEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Stand-ins for the hub's subscribers, named and behaving as the game's do; each call is logged.
struct Journal {
    // One entry per call, in the order the calls arrived. Comparing the whole vector therefore
    // checks order, count and argument together.
    std::vector<std::string> calls;
};

struct ScreenListener {
    Journal* journal;
    void GameplayEvents_GunpowderSpawnedEvent(int spawned) { journal->calls.push_back("screen:" + std::to_string(spawned)); }
};

// Like the tutorial: hears the first GunpowderSpawnedEvent and leaves the hub inside its handler.
struct SelfRemovingListener {
    Journal* journal;
    void GameplayEvents_GunpowderSpawnedEvent(int spawned) {
        journal->calls.push_back("tutorial:" + std::to_string(spawned));
        // Leaves with the same object and method pair it subscribed with, while the hub is still
        // in the middle of the send that called it.
        GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(this, &SelfRemovingListener::GameplayEvents_GunpowderSpawnedEvent);
    }
};

struct SpawnerListener {
    bool inputEnabled = true;
    void GameplayEvents_ToggleInputEnabledEvent(bool enabled) { inputEnabled = enabled; }
};

struct Counter {
    int calls = 0;
    void Hear() { ++calls; }
};

class GameplayEventsTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, when its local listeners are already destroyed. An
    // entry still subscribed here would point at a dead object and could be called by a later
    // case.
    void TearDown() override {
        // Nothing may stay subscribed to the process-wide hub after a case.
        EXPECT_FALSE(GameplayEvents::GunpowderSpawnedEvent.HasSubscribers());
        EXPECT_FALSE(GameplayEvents::ToggleInputEnabledEvent.HasSubscribers());
        EXPECT_FALSE(GameplayEvents::LevelComplete.HasSubscribers());
    }
    // GoogleTest builds a new fixture for each case, so the journal starts empty, and it outlives
    // the listeners that hold a pointer to it.
    Journal m_journal;
};

TEST_F(GameplayEventsTest, ASendWithoutSubscribersDoesNothing) {
    ScreenListener screen{&m_journal};
    // Subscribing and leaving first means the send meets an event that has been used and emptied,
    // not just one nobody ever touched.
    GameplayEvents::GunpowderSpawnedEvent.Subscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);
    GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);
    EXPECT_EQ(GameplayEvents::GunpowderSpawnedEvent.SubscriberCount(), 0u);
    GameplayEvents::SendGunpowderSpawnedEvent(3);
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_TRUE(m_journal.calls.empty());
}

TEST_F(GameplayEventsTest, AHandlerRemovingItselfDuringASendDoesNotStopTheOthers) {
    SelfRemovingListener tutorial{&m_journal};
    ScreenListener screen{&m_journal};
    // The tutorial must subscribe first: its removal then happens before the screen's turn, which
    // is when a shifting subscriber list could skip the screen.
    GameplayEvents::GunpowderSpawnedEvent.Subscribe(&tutorial, &SelfRemovingListener::GameplayEvents_GunpowderSpawnedEvent);
    GameplayEvents::GunpowderSpawnedEvent.Subscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);

    GameplayEvents::SendGunpowderSpawnedEvent(6);
    EXPECT_EQ(m_journal.calls, (std::vector<std::string>{"tutorial:6", "screen:6"}));
    // The second send shows that the removal did take effect: 9 reaches the screen alone.
    GameplayEvents::SendGunpowderSpawnedEvent(9);
    EXPECT_EQ(m_journal.calls, (std::vector<std::string>{"tutorial:6", "screen:6", "screen:9"}));
    GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);
}

TEST_F(GameplayEventsTest, AHandlerRemovingAnotherDuringASendStillLetsItHearThatSend) {
    ScreenListener screen{&m_journal};
    struct Remover {
        Journal* journal;
        ScreenListener* other;
        void Hear(int spawned) {
            journal->calls.push_back("remover:" + std::to_string(spawned));
            GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(other, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);
        }
    } remover{&m_journal, &screen};
    // The remover goes in ahead of the screen, so the screen is already unsubscribed when its turn
    // comes. Send 1 still reaches it, while send 2 finds only the remover.
    GameplayEvents::GunpowderSpawnedEvent.Subscribe(&remover, &Remover::Hear);
    GameplayEvents::GunpowderSpawnedEvent.Subscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);

    GameplayEvents::SendGunpowderSpawnedEvent(1);
    GameplayEvents::SendGunpowderSpawnedEvent(2);
    EXPECT_EQ(m_journal.calls, (std::vector<std::string>{"remover:1", "screen:1", "remover:2"}));
    GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(&remover, &Remover::Hear);
}

TEST_F(GameplayEventsTest, SubscribedTwiceAndUnsubscribedOnceLeavesOneCall) {
    ScreenListener screen{&m_journal};
    // A reference is needed, since the Send functions work on the hub's own event and not on a
    // local copy.
    auto& event = GameplayEvents::GunpowderSpawnedEvent;
    event.Subscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);
    event.Subscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);
    GameplayEvents::SendGunpowderSpawnedEvent(3);
    EXPECT_EQ(m_journal.calls.size(), 2u);
    // Two equal entries gave two calls for the 3. One Unsubscribe takes away one of them, so the 4
    // is heard once.
    event.Unsubscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);
    GameplayEvents::SendGunpowderSpawnedEvent(4);
    EXPECT_EQ(m_journal.calls, (std::vector<std::string>{"screen:3", "screen:3", "screen:4"}));
    event.Unsubscribe(&screen, &ScreenListener::GameplayEvents_GunpowderSpawnedEvent);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(GameplayEventsTest, UnsubscribeTakesTheLastMatchingEntryAndOnlyIt) {
    // All three objects share one method, so only the object's address can tell their entries
    // apart.
    struct Labelled {
        Journal* journal;
        std::string label;
        void Hear(int) { journal->calls.push_back(label); }
    } a{&m_journal, "a"}, b{&m_journal, "b"}, stranger{&m_journal, "stranger"};
    auto& event = GameplayEvents::GunpowderSpawnedEvent;
    event.Subscribe(&a, &Labelled::Hear);
    event.Subscribe(&b, &Labelled::Hear);
    event.Subscribe(&a, &Labelled::Hear);
    EXPECT_FALSE(event.Unsubscribe(&stranger, &Labelled::Hear));  // no match: unchanged
    EXPECT_EQ(event.SubscriberCount(), 3u);
    // The list is a, b, a. Dropping the last a leaves a, b, whereas dropping the first would leave
    // b, a, and the journal would show it.
    event.Unsubscribe(&a, &Labelled::Hear);
    GameplayEvents::SendGunpowderSpawnedEvent(1);
    EXPECT_EQ(m_journal.calls, (std::vector<std::string>{"a", "b"}));  // the later a went, not the first
    event.Unsubscribe(&a, &Labelled::Hear);
    event.Unsubscribe(&b, &Labelled::Hear);
}

TEST_F(GameplayEventsTest, InputOffThenOnLeavesTheSpawnerEnabled) {
    SpawnerListener spawner;
    auto& event = GameplayEvents::ToggleInputEnabledEvent;
    event.Subscribe(&spawner, &SpawnerListener::GameplayEvents_ToggleInputEnabledEvent);
    // The flag starts out true, so off has to come first for either send to make a visible change.
    GameplayEvents::SendInputEnabledEvent(false);
    EXPECT_FALSE(spawner.inputEnabled);
    GameplayEvents::SendInputEnabledEvent(true);
    EXPECT_TRUE(spawner.inputEnabled);
    event.Unsubscribe(&spawner, &SpawnerListener::GameplayEvents_ToggleInputEnabledEvent);
}

TEST_F(GameplayEventsTest, EachSendReachesOnlyItsOwnEvent) {
    struct Case {
        const char* name;
        GameplayEvents::BasicDelegate* event;
        void (*send)();
    } cases[] = {
        {"ShowDetonateFTUEEvent", &GameplayEvents::ShowDetonateFTUEEvent, &GameplayEvents::SendShowDetonateFTUEEvent},
        {"LevelComplete", &GameplayEvents::LevelComplete, &GameplayEvents::SendLevelCompleteEvent},
        {"GameOver", &GameplayEvents::GameOver, &GameplayEvents::SendGameOverEvent},
        {"RestartedGame", &GameplayEvents::RestartedGame, &GameplayEvents::SendRestartGameEvent},
        {"GameStarted", &GameplayEvents::GameStarted, &GameplayEvents::SendGameStartedEvent},
    };
    // Sized once up front, because the events keep pointers to the elements and a growing vector
    // would move them.
    std::vector<Counter> counters(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) cases[i].event->Subscribe(&counters[i], &Counter::Hear);
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].send();
        // Every counter is checked after every send, so a stray delivery shows at once. After the
        // second send, for example, the counts must be 1, 1, 0, 0, 0.
        for (size_t j = 0; j < std::size(cases); ++j)
            EXPECT_EQ(counters[j].calls, j <= i ? 1 : 0) << "after " << cases[i].name << ", counter of " << cases[j].name;
    }
    for (size_t i = 0; i < std::size(cases); ++i) cases[i].event->Unsubscribe(&counters[i], &Counter::Hear);
    // These two events carry a value, so their send functions don't fit the table's argument-free
    // column and are tried separately.
    SpawnerListener spawner;
    GameplayEvents::ToggleInputEnabledEvent.Subscribe(&spawner, &SpawnerListener::GameplayEvents_ToggleInputEnabledEvent);
    GameplayEvents::SendGunpowderSpawnedEvent(1);  // another event: the spawner's flag stays
    EXPECT_TRUE(spawner.inputEnabled);
    GameplayEvents::ToggleInputEnabledEvent.Unsubscribe(&spawner, &SpawnerListener::GameplayEvents_ToggleInputEnabledEvent);
}

}  // namespace
