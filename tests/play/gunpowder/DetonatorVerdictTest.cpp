// When the detonator declares a loss: once the allowance is exceeded (or used up), not before the
// three seconds after a firing and not while anything the firing set off is still on its way (the
// fire along a trail, a fuse, a cannon's shot, a rolling boulder), with a cap so that a level never
// hangs; a win that comes first stands. The game's own templates on a bare floor.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "play/ContentTestWorld.h"
#include "play/GameplayEventLog.h"
#include "play/GameplayEvents.h"
#include "play/LevelActivity.h"
#include "play/gunpowder/Detonator.h"
#include "play/hazards/Boulder.h"
#include "play/hazards/DestructableBase.h"
#include "play/hazards/Ragdoll.h"
#include "platform/physics/Collider.h"

namespace {

class DetonatorVerdictTest : public ::testing::Test {
public:
    void SetUp() override {
        m_game.Start();
        m_game.Floor();
        m_detonator = Make(R"({"name": "TestDetonator", "position": [0, 0, -7], "components": [{"type": "Detonator"}]})")
                          .GetComponent<Detonator>();
        m_game.Game().SetMaxGunpowder(100);
        m_game.Frames(1);
    }
    engine::SceneObject& Make(const std::string& json, const engine::Vector3& position = {}) {
        auto compiled = m_game.World().Templates().CompileText(json, "verdict test", false);
        return m_game.World().Instantiate(*compiled, position, engine::Quaternion::Identity());
    }
    // The grain handed to the detonator as its trigger volume would.
    void Catch(Gunpowder& grain) { m_detonator->CollectGrain(*grain.GetComponent<engine::Collider>()); }
    bool Quiet() { return LevelActivity::Of(m_game.World()).Quiet(); }
    bool Lost() { return m_game.Game().ResolvedLoss(); }

    // Fires with the allowance exceeded and runs frames until the loss (or `maxSeconds`): the
    // seconds from the firing to the loss, and to the first frame after three seconds in which
    // nothing was on its way any more.
    struct Verdict {
        std::optional<double> lostAfter;
        std::optional<double> quietAfter;
    };
    Verdict FireOverTheAllowance(double maxSeconds) {
        m_game.Game().SetSpawnedGunpowder(101);
        m_detonator->BurnSurroundingGunpowder();
        Verdict v;
        for (int frame = 1; frame <= PlayTestWorld::FramesIn(maxSeconds) && !v.lostAfter; ++frame) {
            m_game.Frames(1);
            double t = frame * static_cast<double>(PlayTestWorld::FRAME);
            if (!v.quietAfter && t >= Detonator::RESOLVE_SECONDS - 1e-6 && Quiet()) v.quietAfter = t;
            if (Lost()) v.lostAfter = t;
        }
        return v;
    }

    ContentTestWorld m_game;
    Detonator* m_detonator = nullptr;
};

// What a firing sets off, and the earliest a loss may then come.
struct OnItsWay {
    const char* name;
    std::function<void(DetonatorVerdictTest&, ContentTestWorld&)> setOff;
    double notLostBefore;  // seconds after the firing
};
void PrintTo(const OnItsWay& c, std::ostream* out) { *out << c.name; }

class DetonatorVerdictCaseTest : public DetonatorVerdictTest, public ::testing::WithParamInterface<OnItsWay> {};

struct OnItsWayCases {
    // A trail of about a hundred links (five seconds of fire) from the detonator, zigzagging over
    // the floor.
    static void Trail(DetonatorVerdictTest& t, ContentTestWorld& game) {
        auto first = game.Trail({-5, 0, -6}, {5, 0, -6}, 0.3f);
        game.Trail({5, 0, -5.7f}, {5, 0, -3.3f}, 0.3f);
        game.Trail({5, 0, -3}, {-5, 0, -3}, 0.3f);
        game.Trail({-5, 0, -2.7f}, {-5, 0, 0}, 0.3f);
        t.Catch(*first.front());
    }
    static void Boulder(DetonatorVerdictTest& t, ContentTestWorld&) {
        engine::SceneObject& boulder = t.Make(R"({"name": "SlowBoulder", "components": [
            {"type": "Boulder", "m_pushForce": 1.5},
            {"type": "Rigidbody", "m_mass": 6, "m_useGravity": true, "m_angularDrag": 0.2},
            {"type": "SphereCollider", "m_radius": 0.45}]})", {-5, 0.45f, 5});
        boulder.GetComponent<::Boulder>()->ReleaseBoulder({1, 0, 0});
    }
    static void Cannon(DetonatorVerdictTest&, ContentTestWorld& game) {
        game.Place("Prefabs/Cannon", {4, 0, -6}).GetComponent<DestructableBase>()->DoDamage(false);
    }
    static void LongFuse(DetonatorVerdictTest& t, ContentTestWorld&) {
        t.Make(R"({"name": "SlowBarrel", "components": [{"type": "Barrel", "m_explodeTimer": 4.5}]})", {4, 0, 4})
            .GetComponent<DestructableBase>()
            ->DoDamage(false);
    }
};

TEST_P(DetonatorVerdictCaseTest, TheLossWaitsForWhatTheFiringSetOff) {
    GetParam().setOff(*this, m_game);
    Verdict v = FireOverTheAllowance(30);
    ASSERT_TRUE(v.lostAfter) << "never lost";
    ASSERT_TRUE(v.quietAfter);
    EXPECT_GE(*v.lostAfter, GetParam().notLostBefore - 1e-6);
    // Taken as soon as it is true: in the frame the level is quiet, or the next.
    EXPECT_GE(*v.lostAfter, *v.quietAfter - 1e-6);
    EXPECT_LE(*v.lostAfter, *v.quietAfter + PlayTestWorld::FRAME + 1e-6);
    EXPECT_EQ(m_game.Events("GameOver").size(), 1u);
}

const OnItsWay ON_ITS_WAY[] = {
    {"NothingKeepsThePaceOfThreeSeconds", [](DetonatorVerdictTest&, ContentTestWorld&) {}, Detonator::RESOLVE_SECONDS},
    {"ATrailStillBurning", OnItsWayCases::Trail, 4.0},
    {"ABoulderStillRolling", OnItsWayCases::Boulder, 4.0},
    {"ACannonStillFiring", OnItsWayCases::Cannon, 3.2},
    {"AnExplosiveOnALongFuse", OnItsWayCases::LongFuse, 4.5},
};
INSTANTIATE_TEST_SUITE_P(Cases, DetonatorVerdictCaseTest, ::testing::ValuesIn(ON_ITS_WAY),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(DetonatorVerdictTest, NothingIsLostBeforeThreeSecondsEvenWhenTheLevelIsQuiet) {
    m_game.Game().SetSpawnedGunpowder(101);
    m_detonator->BurnSurroundingGunpowder();
    m_game.Seconds(2.9);
    EXPECT_TRUE(Quiet());
    EXPECT_FALSE(Lost());
}

// Something that never settles (a body that keeps rolling) holds the verdict for at most the cap.
TEST_F(DetonatorVerdictTest, WhatNeverSettlesHoldsTheLossForTheCapOnly) {
    LevelActivity::Token forever = LevelActivity::Begin(m_game.World());
    Verdict v = FireOverTheAllowance(30);
    ASSERT_TRUE(v.lostAfter);
    EXPECT_NEAR(*v.lostAfter, Detonator::RESOLVE_SECONDS + Detonator::RESOLVE_CAP_SECONDS, 2 * PlayTestWorld::FRAME);
}

// A fire that reaches the barrel by the enemy after the three seconds wins, and no loss follows.
TEST_F(DetonatorVerdictTest, AWinThatComesFirstStands) {
    auto trail = m_game.Trail({-5, 0, -6}, {5, 0, -6}, 0.3f);
    m_game.Trail({5, 0, -5.7f}, {5, 0, -3.3f}, 0.3f);
    m_game.Trail({5, 0, -3}, {-1, 0, -3}, 0.3f);
    m_game.Place("Prefabs/Barrel", {-1.5f, 0, -3});
    Ragdoll* enemy = m_game.Place("Prefabs/Enemy", {-1.5f, 0, -1.2f}).GetComponent<Ragdoll>();
    m_game.Frames(2);
    ASSERT_EQ(m_game.Game().RagdollsInLevel().size(), 1u);
    Catch(*trail.front());
    Verdict v = FireOverTheAllowance(30);
    EXPECT_TRUE(enemy->Killed());
    EXPECT_EQ(m_game.Events("LevelComplete").size(), 1u);
    EXPECT_TRUE(m_game.Events("GameOver").empty());
    EXPECT_FALSE(v.lostAfter);
}

// The hint request of a finger lifted with the allowance used up (the rest of the powder poured
// away from the detonator while an earlier firing still burns) waits for that fire too.
TEST_F(DetonatorVerdictTest, ALiftWithThePowderUsedUpWaitsForTheFireStillBurning) {
    auto trail = m_game.Trail({-5, 0, -6}, {5, 0, -6}, 0.3f);
    Catch(*trail.front());
    m_detonator->BurnSurroundingGunpowder();
    m_game.Seconds(0.5);
    m_game.Game().SetSpawnedGunpowder(100);
    GameplayEvents::SendShowDetonateFTUEEvent();
    m_game.Frames(2);
    EXPECT_FALSE(Quiet());
    EXPECT_FALSE(Lost());
    while (!Quiet()) m_game.Frames(1);
    m_game.Frames(1);
    EXPECT_TRUE(Lost());
}

// Grains waiting at the detonator when the loss would fall due can still be fired: the hand
// invites the press instead, and that firing's own check settles the level later.
TEST_F(DetonatorVerdictTest, GrainsWaitingToBeFiredHoldTheLossBack) {
    m_game.Game().SetSpawnedGunpowder(101);
    m_detonator->BurnSurroundingGunpowder();
    m_game.Seconds(1.0);
    Gunpowder& late = m_game.Grain(2, -7);  // reached the detonator after its firing
    m_game.Seconds(0.6);
    Catch(late);
    m_game.Seconds(2.0);
    EXPECT_FALSE(Lost());
    m_detonator->BurnSurroundingGunpowder();
    m_game.Seconds(3.1);
    EXPECT_TRUE(Lost());
}

// The powder used up with grains at the detonator (the hand shows), then the press: a fire that
// burns past the firing's own check still ends in the loss once it is out (the check, asked while
// the earlier watch still waited for that fire, once went unheard and the level hung undecided).
TEST_F(DetonatorVerdictTest, APressForTheLastPowderIsLostOnceItsFireIsOut) {
    OnItsWayCases::Trail(*this, m_game);
    m_game.Game().SetSpawnedGunpowder(101);
    GameplayEvents::SendShowDetonateFTUEEvent();
    m_game.Seconds(1.0);
    EXPECT_FALSE(Lost());
    m_detonator->BurnSurroundingGunpowder();
    Verdict v;
    for (int frame = 1; frame <= PlayTestWorld::FramesIn(30) && !v.lostAfter; ++frame) {
        m_game.Frames(1);
        double t = frame * static_cast<double>(PlayTestWorld::FRAME);
        if (!v.quietAfter && t >= Detonator::RESOLVE_SECONDS - 1e-6 && Quiet()) v.quietAfter = t;
        if (Lost()) v.lostAfter = t;
    }
    ASSERT_TRUE(v.lostAfter) << "never lost";
    ASSERT_TRUE(v.quietAfter);
    EXPECT_GE(*v.lostAfter, 4.0);  // the trail burns about five seconds
    EXPECT_LE(*v.lostAfter, *v.quietAfter + PlayTestWorld::FRAME + 1e-6);
    EXPECT_EQ(m_game.Events("GameOver").size(), 1u);
}

// With the powder used up, grains at the detonator keep the hand up and the loss back for as long
// as they wait; burnt by another fire without a press, they leave nothing to do, and the loss comes
// once that fire is out.
TEST_F(DetonatorVerdictTest, GrainsAtTheDetonatorThatBurnWithoutAPressLeaveTheLoss) {
    auto trail = m_game.Trail({-5, 0, -6.5f}, {-1, 0, -6.5f}, 0.3f);
    m_game.Game().SetSpawnedGunpowder(100);
    Catch(*trail.back());
    GameplayEvents::SendShowDetonateFTUEEvent();
    m_game.Seconds(30);  // however long the player waits
    EXPECT_FALSE(Lost());
    trail.front()->BurnGunpowder();  // a fire from elsewhere reaches the grains in the catch
    m_game.Frames(2);
    EXPECT_FALSE(Lost());
    while (!Quiet()) m_game.Frames(1);
    m_game.Frames(2);
    EXPECT_TRUE(Lost());
}

// The resolve's real-time waits stand still while the game is paused.
TEST_F(DetonatorVerdictTest, TheThreeSecondsStandStillWhileTheGameIsPaused) {
    m_detonator->BurnSurroundingGunpowder();
    m_game.Seconds(1.0);
    m_game.World().GetTime().SetPaused(true);
    m_game.Seconds(10.0);
    EXPECT_FALSE(GameplayEventLog::InputEnabled());
    m_game.World().GetTime().SetPaused(false);
    m_game.Seconds(1.9);
    EXPECT_FALSE(GameplayEventLog::InputEnabled());
    m_game.Seconds(0.2);
    EXPECT_TRUE(GameplayEventLog::InputEnabled());
}

}  // namespace
