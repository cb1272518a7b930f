// One World at a time: which World and which log the static helpers reach while Worlds come, are
// refused and go.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace enginetest {
namespace {

// Notes which World and log were current when its object was destroyed.
class ShutdownWitness : public engine::Component {
public:
    // Static, because the test reads them after the World has taken the component down with it.
    static inline engine::World* s_worldSeen = nullptr;
    static inline engine::Log* s_logSeen = nullptr;
    void OnDestroyed() override {
        // CurrentOrNull answers null when no World is current, where Current would throw out of
        // the destruction handler.
        s_worldSeen = engine::World::CurrentOrNull();
        s_logSeen = engine::Log::Current();
    }
};

// The registry is a fixture member, so it outlives the Worlds that the test bodies build on it as
// locals.
class WorldCurrentTest : public ::testing::Test {
protected:
    WorldCurrentTest() { m_registry.Register<ShutdownWitness>("ShutdownWitness"); }

    // A null `world` means that neither a World nor a log may be current.
    static void ExpectCurrent(engine::World* world, const char* when) {
        EXPECT_EQ(engine::World::CurrentOrNull(), world) << when;
        EXPECT_EQ(engine::Log::Current(), world ? &world->GetLog() : nullptr) << when;
    }

    engine::TypeRegistry m_registry;
};

TEST_F(WorldCurrentTest, ReplacingALiveWorldIsRefusedAndTheLiveOneStaysCurrentToItsEnd) {
    // The test needs a process without a live World, so it stops here if one is left over.
    ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
    auto world = std::make_unique<engine::World>(m_registry);
    engine::World* first = world.get();
    ExpectCurrent(first, "after the first World is made");
    first->CreateObject("Witness").AddComponent<ShutdownWitness>();

    try {
        // The right side is built first, while the old World still lives. Its constructor throws,
        // so the assignment never happens and `world` keeps its first object.
        world = std::make_unique<engine::World>(m_registry);
        ADD_FAILURE() << "a second live World was made";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos) << e.what();
    }
    EXPECT_EQ(world.get(), first);
    ExpectCurrent(first, "after the refused replacement");
    // The refused attempt must not have disturbed the live World: it still runs frames, and the
    // static route finds the same object as the direct one.
    first->RunFrames(2);
    EXPECT_EQ(first->FindObject("Witness"), engine::World::Current().FindObject("Witness"));

    world.reset();
    EXPECT_EQ(ShutdownWitness::s_worldSeen, first) << "shutdown handlers run in the World that ends";
    EXPECT_EQ(ShutdownWitness::s_logSeen, &ShutdownWitness::s_worldSeen->GetLog());
    ExpectCurrent(nullptr, "after the first World ended");
    EXPECT_THROW(engine::World::Current(), std::logic_error);

    // The end of the first World frees the place, so the same registry can serve another.
    world = std::make_unique<engine::World>(m_registry);
    ExpectCurrent(world.get(), "after a new World is made in the first one's place");
    world.reset();
    ExpectCurrent(nullptr, "after the second World ended");
}

TEST_F(WorldCurrentTest, AWorldEndingUnderANewerLogLeavesThatLogCurrent) {
    engine::Log tool;
    auto world = std::make_unique<engine::World>(m_registry);
    // The tool's log displaces the World's while that World is alive. The World must therefore not
    // clear the current log blindly when it ends.
    engine::Log::MakeCurrent(tool);
    EXPECT_EQ(engine::Log::Current(), &tool);
    world.reset();
    EXPECT_EQ(engine::World::CurrentOrNull(), nullptr);
    EXPECT_EQ(engine::Log::Current(), &tool);
    // Released by hand, so that no pointer to this local log stays current after the test.
    engine::Log::ReleaseCurrent(tool);
    EXPECT_EQ(engine::Log::Current(), nullptr);
}

TEST_F(WorldCurrentTest, TheTestWorldHelperIsRefusedTheSameWay) {
    testsupport::TestWorld live;
    EXPECT_THROW(testsupport::TestWorld second, std::logic_error);
    EXPECT_EQ(engine::World::CurrentOrNull(), &live.World());
    EXPECT_EQ(engine::Log::Current(), &live.World().GetLog());
}

}  // namespace
}  // namespace enginetest
