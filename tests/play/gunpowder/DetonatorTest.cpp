// The detonator's own rules, called as the pointer and trigger systems call it: which press fires,
// the grains it keeps, the three seconds before it settles a loss or gives pouring back, and its
// answer to the spawner's hint request. (The template at work is in PrefabContentTest.)
#include "play/gunpowder/Detonator.h"

#include <gtest/gtest.h>

#include <ostream>

#include "play/ContentTestWorld.h"
#include "play/GameplayEventLog.h"
#include "play/GameplayEvents.h"
#include "play/hazards/Ragdoll.h"
#include "platform/physics/Collider.h"

namespace {

class DetonatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        m_game.Floor();
        m_detonator = m_game.World()
                          .Instantiate(*m_game.World().Templates().CompileText(
                              R"({"name": "TestDetonator", "position": [4, 0, 4], "components": [{"type": "Detonator"}]})",
                              "detonator", false))
                          .GetComponent<Detonator>();
        m_game.Game().SetMaxGunpowder(100);
        m_game.Frames(1);
    }
    // A grain handed to the detonator as its trigger volume would.
    Gunpowder& Caught(float x) {
        Gunpowder& grain = m_game.Grain(x, -4);
        m_detonator->CollectGrain(*grain.GetComponent<engine::Collider>());
        return grain;
    }

    ContentTestWorld m_game;
    Detonator* m_detonator = nullptr;
    engine::PointerEvent m_event;
};

TEST_F(DetonatorTest, KeepsEachGrainOnceAndOnlyGrains) {
    Gunpowder& grain = Caught(0);
    m_detonator->CollectGrain(*grain.GetComponent<engine::Collider>());
    engine::SceneObject& stone = m_game.World().Instantiate(*m_game.World().Templates().CompileText(
        R"({"name": "Stone", "components": [{"type": "BoxCollider"}]})", "stone", false));
    m_detonator->CollectGrain(*stone.GetComponent<engine::Collider>());
    ASSERT_EQ(m_detonator->NearbyGunpowder().size(), 1u);
    EXPECT_EQ(m_detonator->NearbyGunpowder()[0].Get(), &grain);
}

// A pointer sequence over the detonator and whether it fires (lights its grains).
struct PressCase {
    const char* name;
    const char* steps;  // e: enter, x: exit, d: down, u: up
    bool pressedAfter;
    bool fires;
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }
class DetonatorPressTest : public DetonatorTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(DetonatorPressTest, FiresOnlyOnAReleaseOverIt) {
    Gunpowder& grain = Caught(0);
    for (const char* s = GetParam().steps; *s; ++s) switch (*s) {
            case 'e': m_detonator->OnPointerEnter(m_event); break;
            case 'x': m_detonator->OnPointerExit(m_event); break;
            case 'd': m_detonator->OnPointerDown(m_event); break;
            case 'u': m_detonator->OnPointerUp(m_event); break;
        }
    EXPECT_EQ(m_detonator->Pressed(), GetParam().pressedAfter);
    EXPECT_EQ(grain.Ignited() || grain.BurnScheduled(), GetParam().fires);
    EXPECT_EQ(m_detonator->NearbyGunpowder().empty(), GetParam().fires);
}

const PressCase PRESSES[] = {
    {"PressAndReleaseOverIt", "edu", false, true},
    {"PressedWithoutThePointerOverIt", "d", false, false},
    {"PressedThenDraggedOff", "edx", false, false},
    {"DraggedOffAndReleasedElsewhere", "edxu", false, false},
    {"HeldDown", "ed", true, false},
};
INSTANTIATE_TEST_SUITE_P(Presses, DetonatorPressTest, ::testing::ValuesIn(PRESSES),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// After firing, pouring is off; three seconds of real time later the level is lost if the
// allowance is used up (the gauge then reads empty: nothing is left to pour), else pouring comes
// back.
struct ResolveCase {
    const char* name;
    int spawned;
    bool lost;
};
void PrintTo(const ResolveCase& c, std::ostream* out) { *out << c.name; }
class DetonatorResolveTest : public DetonatorTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(DetonatorResolveTest, ThreeRealSecondsAfterFiringSettlesALossOrGivesPouringBack) {
    m_game.Game().SetSpawnedGunpowder(static_cast<uint16_t>(GetParam().spawned));
    m_game.World().GetTime().SetTimeScale(0);  // real seconds, whatever the game's clock does
    m_detonator->BurnSurroundingGunpowder();
    m_game.Frames(1);
    EXPECT_FALSE(GameplayEventLog::InputEnabled());
    m_game.Seconds(2.9);
    EXPECT_FALSE(m_game.Game().ResolvedLoss());
    EXPECT_FALSE(GameplayEventLog::InputEnabled());
    m_game.Seconds(0.2);
    EXPECT_EQ(m_game.Game().ResolvedLoss(), GetParam().lost);
    EXPECT_EQ(GameplayEventLog::InputEnabled(), !GetParam().lost);
}

const ResolveCase RESOLVES[] = {{"WithinTheAllowance", 60, false}, {"JustShortOfIt", 99, false}, {"AtTheAllowance", 100, true}, {"PastIt", 101, true}};
INSTANTIATE_TEST_SUITE_P(Counts, DetonatorResolveTest, ::testing::ValuesIn(RESOLVES),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A level decided after a firing, before its check is due, keeps pouring off when the check runs:
// the player may not pour on a won or lost level before its screen comes.
struct DecidedCase {
    const char* name;
    void (*decide)(ContentTestWorld& game);
};
void PrintTo(const DecidedCase& c, std::ostream* out) { *out << c.name; }
class DetonatorDecidedTest : public DetonatorTest, public ::testing::WithParamInterface<DecidedCase> {};

TEST_P(DetonatorDecidedTest, TheCheckLeavesPouringOffOnceTheLevelIsDecided) {
    m_game.Place("Prefabs/Enemy", {-4, 0, 4});
    m_game.Frames(1);
    m_detonator->BurnSurroundingGunpowder();
    m_game.Seconds(2.5);
    ASSERT_FALSE(GameplayEventLog::InputEnabled());
    GetParam().decide(m_game);
    ASSERT_TRUE(m_game.Game().ResolvedWin() || m_game.Game().ResolvedLoss());
    m_game.Seconds(0.6);  // the check, before the result screen
    EXPECT_FALSE(GameplayEventLog::InputEnabled());
}

const DecidedCase DECIDED[] = {
    {"Won", [](ContentTestWorld& game) {
         for (Ragdoll* r : game.World().FindComponents<Ragdoll>()) r->KillRagdoll(r->GetTransform().Position(), 1);
     }},
    {"Lost", [](ContentTestWorld& game) { game.Game().HandleGameOver(); }},
};
INSTANTIATE_TEST_SUITE_P(Outcomes, DetonatorDecidedTest, ::testing::ValuesIn(DECIDED),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The spawner's hint request with no grain at the detonator: a used-up allowance (even exactly)
// loses the level at once; one with grains left does nothing.
TEST_F(DetonatorTest, AHintRequestWithoutGrainsLosesOnceTheAllowanceIsUsedUp) {
    m_game.Game().SetSpawnedGunpowder(99);
    GameplayEvents::SendShowDetonateFTUEEvent();
    m_game.Frames(1);
    EXPECT_FALSE(m_game.Game().ResolvedLoss());
    m_game.Game().SetSpawnedGunpowder(100);
    GameplayEvents::SendShowDetonateFTUEEvent();
    m_game.Frames(1);
    EXPECT_TRUE(m_game.Game().ResolvedLoss());
}

TEST_F(DetonatorTest, AHintRequestWithGrainsAtTheDetonatorLosesNothing) {
    Caught(0);
    m_game.Game().SetSpawnedGunpowder(100);
    GameplayEvents::SendShowDetonateFTUEEvent();
    m_game.Frames(1);
    EXPECT_FALSE(m_game.Game().ResolvedLoss());
}

}  // namespace
