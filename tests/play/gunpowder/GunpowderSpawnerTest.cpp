// The spawner's counts: three grains where a stroke starts, then three per step along each frame's
// move (one step for a short move, ten for a move of a unit or more), every grain counted against
// the allowance, which stops pouring one frame after the count has passed it.
#include "play/gunpowder/GunpowderSpawner.h"

#include <gtest/gtest.h>

#include <ostream>

#include "play/ContentTestWorld.h"
#include "play/GameplayEvents.h"
#include "platform/camera/Camera.h"

namespace {

using engine::Vector3;

class GunpowderSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        m_game.Floor();
        m_spawner = m_game.World()
                        .Instantiate(*m_game.World().Templates().CompileText(
                            R"({"name": "Spawner", "components": [
                                  {"type": "GunpowderSpawner", "m_gunpowderPrefab": "Prefabs/Gunpowder"}]})",
                            "spawner", false))
                        .GetComponent<GunpowderSpawner>();
        m_game.Game().SetMaxGunpowder(1000);
        m_game.Frames(1);
    }

    // The screen point over the floor point (x, 0, z).
    engine::Vector2 Over(float x, float z) {
        Vector3 p = engine::Camera::Main(m_game.World())->WorldToScreenPoint({x, 0, z});
        return {p.x, p.y};
    }
    int Spawned() { return m_game.Game().SpawnedGunpowder(); }
    // One frame with the finger put down over (x, z), moved there, or held still (no event).
    void Down(float x, float z) {
        m_game.World().GetInput().QueuePointerDown(Over(x, z));
        m_game.Frames(1);
    }
    void MoveTo(float x, float z) {
        m_game.World().GetInput().QueuePointerMove(Over(x, z));
        m_game.Frames(1);
    }

    ContentTestWorld m_game;
    GunpowderSpawner* m_spawner = nullptr;
};

TEST_F(GunpowderSpawnerTest, AStrokeStartsWithThreeGrainsAndAMoveOfAUnitAddsThirty) {
    ASSERT_EQ(Spawned(), 0);
    Down(0, 0);
    EXPECT_EQ(Spawned(), 3);
    EXPECT_EQ(m_game.World().FindComponents<Gunpowder>().size(), 3u);
    EXPECT_TRUE(m_game.Events("GunpowderSpawnedEvent").empty());  // the stroke's start sends none
    MoveTo(1.2f, 0);
    EXPECT_EQ(Spawned(), 33);
    EXPECT_EQ(m_game.World().FindComponents<Gunpowder>().size(), 33u);
    EXPECT_EQ(m_game.Events("GunpowderSpawnedEvent").size(), 10u);  // one per step
    EXPECT_TRUE(m_game.Problems().empty()) << ::testing::PrintToString(m_game.Problems());
}

// The steps of one frame: 1 + 9 x the move's length (at most a unit), rounded.
struct MoveCase {
    const char* name;
    float distance;
    int grains;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class GunpowderSpawnerMoveTest : public GunpowderSpawnerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GunpowderSpawnerMoveTest, PlacesThreeGrainsPerStepOfTheMove) {
    Down(0, 0);
    ASSERT_EQ(Spawned(), 3);
    if (GetParam().distance > 0)
        MoveTo(GetParam().distance, 0);
    else
        m_game.Frames(1);  // held still
    EXPECT_EQ(Spawned() - 3, GetParam().grains);
}

const MoveCase MOVES[] = {
    {"HeldStill", 0.0f, 3},          // one step
    {"FiveHundredths", 0.05f, 3},    // 1.45: one step
    {"ThreeTenths", 0.3f, 12},       // 3.7: four steps
    {"SevenTenths", 0.7f, 21},       // 7.3: seven steps
    {"OneUnit", 1.0f, 30},           // ten steps
    {"ThreeUnits", 3.0f, 30},        // still ten
};
INSTANTIATE_TEST_SUITE_P(Moves, GunpowderSpawnerMoveTest, ::testing::ValuesIn(MOVES),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The allowance is checked before a frame's placements and strictly: a count equal to it pours on,
// so the count ends up to one frame's grains past it, and then the spawner is switched off.
struct AllowanceCase {
    const char* name;
    int allowance;
    int pouredAtEnd;
};
void PrintTo(const AllowanceCase& c, std::ostream* out) { *out << c.name; }

class GunpowderSpawnerAllowanceTest : public GunpowderSpawnerTest,
                                      public ::testing::WithParamInterface<AllowanceCase> {};

TEST_P(GunpowderSpawnerAllowanceTest, PouringStopsOneFrameAfterTheCountPassesTheAllowance) {
    m_game.Game().SetMaxGunpowder(static_cast<uint16_t>(GetParam().allowance));
    Down(-3, 0);                                           // 3
    for (int i = 1; i <= 4; ++i) MoveTo(-3 + 1.5f * float(i), 0);  // + 30 a frame while allowed
    EXPECT_EQ(Spawned(), GetParam().pouredAtEnd);
    EXPECT_FALSE(m_spawner->Enabled());
    MoveTo(-3, 2);
    EXPECT_EQ(Spawned(), GetParam().pouredAtEnd);
}

const AllowanceCase ALLOWANCES[] = {
    {"BelowTheFirstFrame", 2, 3},       // 2 < 3: stops before the first move
    {"EqualToTheStart", 3, 33},         // 3 < 3 is false: the first move still pours
    {"BetweenFrames", 40, 63},          // 40 < 33 false, then 40 < 63: stops
    {"EqualAfterAMove", 63, 93},        // equal counts pour on once more
};
INSTANTIATE_TEST_SUITE_P(Allowances, GunpowderSpawnerAllowanceTest, ::testing::ValuesIn(ALLOWANCES),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(GunpowderSpawnerTest, PoursNothingWhileInputIsSwitchedOffAndNothingAfterTheFingerLifts) {
    GameplayEvents::SendInputEnabledEvent(false);
    Down(0, 0);
    MoveTo(1, 0);
    EXPECT_EQ(Spawned(), 0);
    m_game.World().GetInput().QueuePointerUp(Over(1, 0));
    m_game.Frames(1);
    GameplayEvents::SendInputEnabledEvent(true);
    m_game.Frames(2);
    EXPECT_EQ(Spawned(), 0);
    Down(0, 0);
    EXPECT_EQ(Spawned(), 3);
    m_game.World().GetInput().QueuePointerUp(Over(0, 0));
    m_game.Frames(3);
    EXPECT_EQ(Spawned(), 3);
    EXPECT_EQ(m_spawner->LastPosition(), Vector3::Zero());  // the next press starts a new stroke
}

// A pause (a pop-up over the game) holds the pour: a finger held through it pours nothing, and
// after it the stroke starts afresh where the finger is (three grains, no line from before).
TEST_F(GunpowderSpawnerTest, PoursNothingWhileTheGameIsPausedAndAHeldStrokeStartsAfreshAfter) {
    Down(-3, 0);
    MoveTo(-2, 0);
    const int before = Spawned();
    m_game.World().GetTime().SetPaused(true);
    m_game.Frames(1);
    MoveTo(-1, 0);
    MoveTo(0, 0);
    EXPECT_EQ(Spawned(), before);
    m_game.World().GetTime().SetPaused(false);
    m_game.Frames(1);  // the clock runs from this frame on
    MoveTo(0.05f, 0);
    EXPECT_EQ(Spawned(), before + 3 + 3);  // a new stroke's three, then one short step's three
}

}  // namespace
