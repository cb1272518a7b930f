// The hazards one class at a time, on small scenes of their own (the game's templates at work are
// in PrefabContentTest): Fan and FanBlow, Fence and Boulder, Cannon and CannonBall, and the enemy's
// Ragdoll.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "play/ContentTestWorld.h"
#include "play/GameplayTestWorld.h"
#include "play/hazards/Boulder.h"
#include "play/hazards/Cannon.h"
#include "play/hazards/CannonBall.h"
#include "play/hazards/Fan.h"
#include "play/hazards/FanBlow.h"
#include "play/hazards/Fence.h"
#include "play/hazards/Ragdoll.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TemplateRef.h"

namespace gameplaytest {
namespace {

using engine::SceneObject;
using engine::Vector3;

SceneObject& Make(engine::World& world, const std::string& json, const Vector3& position = {}, float yaw = 0) {
    auto compiled = world.Templates().CompileText(json, "hazard test", false);
    return world.Instantiate(*compiled, position, engine::Quaternion::Euler(0, yaw, 0));
}
SceneObject& Child(SceneObject& root, const std::string& path) { return root.GetTransform().Find(path)->GetSceneObject(); }
engine::Rigidbody& Body(SceneObject& o) { return *o.GetComponent<engine::Rigidbody>(); }
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Gameplay types, physics, no floor: things fall freely, so velocities read as the hazards set them.
class HazardTest : public GameplayTest {
protected:
    SceneObject& Make(const std::string& json, const Vector3& position = {}, float yaw = 0) {
        return gameplaytest::Make(W(), json, position, yaw);
    }
    // A grain of the game's own template (gravity on, its reach trigger on) at `position`.
    SceneObject& GameGrain(const Vector3& position) {
        return W().Instantiate(engine::TemplateRef("Prefabs/Gunpowder"), position, engine::Quaternion::Identity());
    }
};

// With enemies: the whole game's types and its game manager, which an enemy reports its fall to.
class EnemyHazardTest : public ::testing::Test {
protected:
    void SetUp() override { m_game.Start(); }
    engine::World& W() { return m_game.World(); }
    void Frames(int n) { m_game.Frames(n); }
    SceneObject& Make(const std::string& json, const Vector3& position = {}, float yaw = 0) {
        return gameplaytest::Make(W(), json, position, yaw);
    }
    // A figure of one kinematic body, without gravity so that only a blow moves it.
    Ragdoll& Enemy(const Vector3& position) {
        SceneObject& o = Make(R"({"name": "Enemy", "components": [{"type": "Ragdoll", "m_rigidbodies": ["Hips"]}],
            "children": [{"name": "Hips", "position": [0, 0.5, 0], "components": [
              {"type": "Rigidbody", "m_mass": 2, "m_isKinematic": true, "m_useGravity": false},
              {"type": "BoxCollider", "m_size": [0.4, 1.0, 0.4]}]}]})",
                             position);
        return *o.GetComponent<Ragdoll>();
    }
    ContentTestWorld m_game;
};

// ---------------------------------------------------------------------------------------------
// Fan and FanBlow

// A fan whose stream is a trigger 4 long ahead of it (along -z before turning), 2 high.
const char* FAN = R"({"name": "TestFan", "components": [
    {"type": "Fan", "Force": 50, "m_fanBlades": "Stream", "m_fanParticles": "Stream/Air", "m_fanSmoke": "Smoke"},
    {"type": "BoxCollider", "m_size": [1.0, 1.0, 0.4], "m_center": [0, 0.5, 0.3]}],
  "children": [
    {"name": "Stream", "layer": 2, "position": [0, 0.6, 0], "components": [
      {"type": "FanBlow", "m_fanBlades": "Spinner"},
      {"type": "BoxCollider", "m_isTrigger": true, "m_size": [1.2, 2.0, 4.0], "m_center": [0, 0.2, -2.0]}],
     "children": [{"name": "Spinner"}, {"name": "Air"}]},
    {"name": "Smoke", "active": false}]})";

class FanBlowTest : public HazardTest {};

struct FanAim {
    const char* name;
    float yaw;
    Vector3 ahead;  // one unit into the stream, in the world
};
void PrintTo(const FanAim& a, std::ostream* out) { *out << a.name; }
class FanBlowAimTest : public FanBlowTest, public ::testing::WithParamInterface<FanAim> {};

// The push runs against the fan's forward direction, that is along its stream, whichever way the
// fan is turned.
TEST_P(FanBlowAimTest, BlowsAGrainInTheStreamAlongTheStream) {
    Make(FAN, {}, GetParam().yaw);
    Frames(1);
    SceneObject& grain = GameGrain(GetParam().ahead * 1.0f + Vector3{0, 1.0f, 0});
    Frames(2);
    Vector3 push = Flat(Body(grain).Velocity());
    EXPECT_GT(push.Magnitude(), 1.0f);
    EXPECT_GT(Vector3::Dot(push.Normalized(), GetParam().ahead), 0.99f) << push.x << ", " << push.z;
}

const FanAim AIMS[] = {{"Unturned", 0, {0, 0, -1}}, {"TurnedRight", 90, {-1, 0, 0}}, {"TurnedRound", 180, {0, 0, 1}}};
INSTANTIATE_TEST_SUITE_P(Aims, FanBlowAimTest, ::testing::ValuesIn(AIMS),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(FanBlowTest, PushesHarderNearTheBladesThanAtTheFarEndOfItsRange) {
    Make(FAN);
    Frames(1);
    SceneObject& nearGrain = GameGrain({0, 1.0f, -0.5f});
    SceneObject& farGrain = GameGrain({0.3f, 1.0f, -3.6f});
    Frames(2);
    float nearPush = Flat(Body(nearGrain).Velocity()).Magnitude();
    float farPush = Flat(Body(farGrain).Velocity()).Magnitude();
    // 1 - d / 4 of the full push: about 0.85 near and 0.1 (its floor) far.
    EXPECT_GT(farPush, 0.1f);
    EXPECT_GT(nearPush, 4.0f * farPush);
}

TEST_F(FanBlowTest, TheBladesTurnTenDegreesAFrameThenSlowToRestOverTwoSecondsOnceStopped) {
    SceneObject& fan = Make(FAN);
    Frames(1);
    SceneObject& spinner = Child(fan, "Stream/Spinner");
    engine::Quaternion before = spinner.GetTransform().Rotation();
    Frames(1);
    EXPECT_NEAR(engine::Quaternion::Angle(before, spinner.GetTransform().Rotation()), FanBlow::SPIN_DEGREES_PER_FRAME,
                0.01f);

    fan.GetComponent<Fan>()->DoDamage(false);
    Frames(60);  // a second in: about half speed
    before = spinner.GetTransform().Rotation();
    Frames(1);
    float halfway = engine::Quaternion::Angle(before, spinner.GetTransform().Rotation());
    EXPECT_GT(halfway, 3.0f);
    EXPECT_LT(halfway, 7.0f);
    Frames(70);
    before = spinner.GetTransform().Rotation();
    Frames(5);
    EXPECT_LT(engine::Quaternion::Angle(before, spinner.GetTransform().Rotation()), 1e-3f);
}

// The blades turn by the frame, so a paused game's frames must not turn them, running or slowing.
TEST_F(FanBlowTest, TheBladesStandStillWhileTheGameIsPaused) {
    SceneObject& fan = Make(FAN);
    Frames(1);
    SceneObject& spinner = Child(fan, "Stream/Spinner");
    for (bool stopped : {false, true}) {
        if (stopped) fan.GetComponent<Fan>()->DoDamage(false);
        W().GetTime().SetPaused(true);
        engine::Quaternion before = spinner.GetTransform().Rotation();
        Frames(10);
        EXPECT_LT(engine::Quaternion::Angle(before, spinner.GetTransform().Rotation()), 1e-3f) << stopped;
        W().GetTime().SetPaused(false);
        Frames(2);
        EXPECT_GT(engine::Quaternion::Angle(before, spinner.GetTransform().Rotation()), 1.0f) << stopped;
    }
}

class FanTest : public HazardTest {};

TEST_F(FanTest, FireOrABlowStopsTheStreamLightsTheSmokeAndItBlowsNoMore) {
    for (bool byBlow : {false, true}) {
        SCOPED_TRACE(byBlow ? "by a blow" : "by fire");
        SceneObject& fan = Make(FAN, {byBlow ? 5.0f : -5.0f, 0, 0});
        Frames(1);
        Fan& component = *fan.GetComponent<Fan>();
        component.DoDamage(byBlow);
        EXPECT_TRUE(component.IsDestructed());
        EXPECT_FALSE(Child(fan, "Stream/Air").ActiveSelf());
        EXPECT_TRUE(Child(fan, "Smoke").ActiveSelf());
        SceneObject& grain = GameGrain(fan.GetTransform().Position() + Vector3{0, 1.0f, -1.0f});
        Frames(2);
        EXPECT_LT(Flat(Body(grain).Velocity()).Magnitude(), 0.01f);
    }
}

// ---------------------------------------------------------------------------------------------
// Fence and Boulder

// A fence across x = 0 holding a boulder on its -x side; the boulder has no gravity, so that once
// released it rolls straight on.
const char* FENCE = R"({"name": "Piece", "children": [
    {"name": "Fence", "tag": "Breakable", "components": [
      {"type": "Fence", "m_fence": "Intact", "m_fenceShattered": "Shattered", "m_attachedBoulder": "../Boulder"},
      {"type": "BoxCollider", "m_size": [0.3, 1.0, 2.0], "m_center": [0, 0.5, 0]}],
     "children": [{"name": "Intact"}, {"name": "Shattered", "active": false}]},
    {"name": "Boulder", "position": [-0.65, 0.45, 0], "components": [
      {"type": "Boulder", "m_pushForce": 6},
      {"type": "Rigidbody", "m_mass": 6, "m_useGravity": false},
      {"type": "SphereCollider", "m_radius": 0.45}]}]})";

class FenceTest : public HazardTest {};

struct FenceAim {
    const char* name;
    float yaw;
    Vector3 right;  // the piece's right direction in the world
};
void PrintTo(const FenceAim& a, std::ostream* out) { *out << a.name; }
class FenceAimTest : public FenceTest, public ::testing::WithParamInterface<FenceAim> {};

TEST_P(FenceAimTest, ABlowShattersItAndReleasesTheBoulderAlongItsRightAtThePushSpeed) {
    SceneObject& piece = Make(FENCE, {}, GetParam().yaw);
    Frames(1);
    Fence& fence = *Child(piece, "Fence").GetComponent<Fence>();
    fence.DoDamage(true);
    EXPECT_FALSE(Child(piece, "Fence").GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(Child(piece, "Fence/Intact").ActiveSelf());
    EXPECT_TRUE(Child(piece, "Fence/Shattered").ActiveSelf());
    Vector3 v = Body(Child(piece, "Boulder")).Velocity();
    EXPECT_TRUE(Vector3::Approximately(v, GetParam().right * 6.0f, 1e-3f)) << v.x << ", " << v.y << ", " << v.z;
}

const FenceAim FENCE_AIMS[] = {{"Unturned", 0, {1, 0, 0}}, {"TurnedRight", 90, {0, 0, -1}}};
INSTANTIATE_TEST_SUITE_P(Aims, FenceAimTest, ::testing::ValuesIn(FENCE_AIMS),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

class BoulderTest : public HazardTest {};

// What the released boulder does to what it runs into, 1.5 ahead of it.
struct BoulderTarget {
    const char* name;
    const char* tag;
    int blows;  // DoDamage(true) calls the target's hazard hears
};
void PrintTo(const BoulderTarget& t, std::ostream* out) { *out << t.name; }
class BoulderTargetTest : public BoulderTest, public ::testing::WithParamInterface<BoulderTarget> {};

TEST_P(BoulderTargetTest, SetsOffOnlyBreakableHazards) {
    SceneObject& piece = Make(FENCE);
    CountingHazard& hazard = Hazard(1.5f, 0, GetParam().tag);
    Frames(1);
    Child(piece, "Fence").GetComponent<Fence>()->DoDamage(true);
    Frames(60);
    EXPECT_EQ(hazard.byBlow, GetParam().blows);
    EXPECT_EQ(hazard.byFire, 0);
}

const BoulderTarget BOULDER_TARGETS[] = {{"BreakableHazard", "Breakable", 1}, {"UntaggedHazard", "Untagged", 0}};
INSTANTIATE_TEST_SUITE_P(Targets, BoulderTargetTest, ::testing::ValuesIn(BOULDER_TARGETS),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

class BoulderEnemyTest : public EnemyHazardTest {};

TEST_F(BoulderEnemyTest, IgnoresItsOwnFenceAndKnocksDownAnEnemyInItsPath) {
    SceneObject& piece = Make(FENCE);
    Ragdoll& enemy = Enemy({1.5f, 0, 0});
    Frames(5);  // resting against its fence: no effect
    EXPECT_TRUE(Child(piece, "Fence/Intact").ActiveSelf());
    EXPECT_FALSE(enemy.Killed());
    Child(piece, "Fence").GetComponent<Fence>()->DoDamage(true);
    Frames(60);
    EXPECT_TRUE(enemy.Killed());
    EXPECT_FALSE(Body(Child(enemy.GetSceneObject(), "Hips")).IsKinematic());
}

TEST_F(BoulderTest, AReleaseWithoutABodyDoesNothing) {
    SceneObject& loose = Make(R"({"name": "Loose", "components": [{"type": "Boulder"}]})");
    Frames(1);
    loose.GetComponent<Boulder>()->ReleaseBoulder({1, 0, 0});
    EXPECT_NO_THROW(Frames(1));
}

// ---------------------------------------------------------------------------------------------
// Cannon and CannonBall

// A cannon without an animator (a test calls FireCannonBall, as its fuse animation does), its barrel
// pivot tilted so that its up points along +x and a little up.
const char* CANNON = R"({"name": "TestCannon", "components": [
    {"type": "Cannon", "m_cannonBallPrefab": "Prefabs/CannonBall", "m_cannonBallStartPoint": "Pivot/Muzzle",
     "m_cannonBodyPivot": "Pivot", "m_shootForce": 11}],
  "children": [{"name": "Pivot", "position": [0, 0.5, 0], "rotation": [0, 0, -80],
                "children": [{"name": "Muzzle", "position": [0, 0.8, 0]}]}]})";

class CannonTest : public HazardTest {};

TEST_F(CannonTest, FiresOneBallFromTheMuzzleAlongThePivotsUpWithItsShootForce) {
    SceneObject& cannon = Make(CANNON);
    Frames(1);
    Vector3 up = Child(cannon, "Pivot").GetTransform().Up();
    Vector3 muzzle = Child(cannon, "Pivot/Muzzle").GetTransform().Position();
    ASSERT_GT(up.x, 0.9f);
    cannon.GetComponent<Cannon>()->FireCannonBall();
    auto balls = W().FindComponents<CannonBall>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_TRUE(Vector3::Approximately(balls[0]->GetTransform().Position(), muzzle, 1e-4f));
    Frames(1);
    Vector3 v = Body(balls[0]->GetSceneObject()).Velocity();
    // An impulse of 11 on the ball's mass of 1, less a frame of gravity.
    EXPECT_NEAR(Vector3::Dot(v, up), 11.0f, 0.3f);
}

TEST_F(CannonTest, IsSetOffOnceAndWithoutAPrefabFiresNothing) {
    SceneObject& cannon = Make(R"({"name": "Empty", "components": [{"type": "Cannon"}]})");
    Frames(1);
    Cannon& c = *cannon.GetComponent<Cannon>();
    c.DoDamage(false);
    EXPECT_TRUE(c.Destructed);
    c.DoDamage(true);  // no animator, no second lighting: nothing to throw
    c.FireCannonBall();
    EXPECT_TRUE(W().FindComponents<CannonBall>().empty());
}

// A ball fired from `from` along `direction`, without gravity.
CannonBall& Fire(engine::World& world, const Vector3& from, const Vector3& direction, float force) {
    SceneObject& ball = world.Instantiate(engine::TemplateRef("Prefabs/CannonBall"), from, engine::Quaternion::Identity());
    Body(ball).SetUseGravity(false);
    CannonBall& c = *ball.GetComponent<CannonBall>();
    c.FireCannonBall(direction, force);
    return c;
}

class CannonBallTest : public HazardTest {};
class CannonBallEnemyTest : public EnemyHazardTest {};

TEST_F(CannonBallTest, SetsOffAnyHazardItHitsAndOutlivesTheHit) {
    CountingHazard& hazard = Hazard(2.0f, 0);  // untagged: a ball sets off what a boulder would not
    engine::Ref<CannonBall> ball(&Fire(W(), {0, 0.2f, 0}, {1, 0, 0}, 10));
    Frames(30);
    EXPECT_EQ(hazard.byBlow, 1);
    EXPECT_EQ(hazard.byFire, 0);
    EXPECT_TRUE(ball);
}

TEST_F(CannonBallEnemyTest, KnocksDownAnEnemyAndIsGoneFourSecondsAfterTheShot) {
    Ragdoll& enemy = Enemy({2.0f, -0.3f, 0});
    engine::Ref<CannonBall> ball(&Fire(W(), {0, 0.2f, 0}, {1, 0, 0}, 10));
    Frames(30);
    EXPECT_TRUE(enemy.Killed());
    Frames(static_cast<int>(std::lround(3.8 / FRAME)) - 30);
    EXPECT_TRUE(ball);
    Frames(static_cast<int>(std::lround(0.4 / FRAME)));
    EXPECT_FALSE(ball);
}

// ---------------------------------------------------------------------------------------------
// Ragdoll (the enemy)

class RagdollHazardTest : public EnemyHazardTest {};

// The push on the first body is (figure - source) x multiplier, not normalised: twice as far
// pushes twice as hard.
TEST_F(RagdollHazardTest, AKillReleasesTheBodiesAndPushesInProportionToTheDistanceFromTheSource) {
    Ragdoll& nearer = Enemy({0, 0, 0});
    Ragdoll& farther = Enemy({0, 0, 10});
    Frames(1);
    nearer.KillRagdoll({-1, 0, 0}, 4);
    farther.KillRagdoll({-2, 0, 10}, 4);
    Frames(1);
    engine::Rigidbody& a = Body(Child(nearer.GetSceneObject(), "Hips"));
    engine::Rigidbody& b = Body(Child(farther.GetSceneObject(), "Hips"));
    EXPECT_FALSE(a.IsKinematic());
    // Impulse 1 x 4 on a mass of 2.
    EXPECT_NEAR(a.Velocity().x, 2.0f, 0.05f);
    EXPECT_NEAR(b.Velocity().x, 4.0f, 0.05f);
}

TEST_F(RagdollHazardTest, IsKilledOnceOnly) {
    Ragdoll& enemy = Enemy({0, 0, 0});
    Frames(1);
    enemy.KillRagdoll({-1, 0, 0}, 4);
    enemy.KillRagdoll({1, 0, 0}, 40);  // ignored
    Frames(1);
    EXPECT_TRUE(enemy.Killed());
    EXPECT_NEAR(Body(Child(enemy.GetSceneObject(), "Hips")).Velocity().x, 2.0f, 0.05f);
}

}  // namespace
}  // namespace gameplaytest
