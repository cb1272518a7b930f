// How the game's templates show what happens, with the real components: an enemy that is down
// looks down, burnt powder leaves soot and embers and takes the tutorial's guide away, a fan shows
// whether it runs, and a blast flashes, rings, throws debris, shakes the picture and leaves a
// scorch. Only the look is checked here; what sets off what is PrefabContentTest's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentTestWorld.h"
#include "play/effects/BurnMarks.h"
#include "play/effects/KnockedDownMark.h"
#include "play/gunpowder/Detonator.h"
#include "play/hazards/Barrel.h"
#include "play/hazards/Fan.h"
#include "play/hazards/Ragdoll.h"
#include "platform/camera/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/DecalField.h"
#include "platform/render/ParticleEffect.h"
#include "support/TestFiles.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

using testsupport::ActiveAt;
engine::ParticleEffect& EffectAt(SceneObject& root, const std::string& path) {
    return *root.GetTransform().Find(path)->GetSceneObject().GetComponent<engine::ParticleEffect>();
}

class LookContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        m_level = &m_game.World().CreateObject("Level");
        // A level's floor (12 x 16, top at y = 0) with its sky and its burn marks.
        m_floor = &m_game.World().Instantiate(engine::TemplateRef("Prefabs/Level/Floor"), &m_level->GetTransform());
        m_floor->GetTransform().SetPosition({0, -0.2f, 0});
        m_floor->GetTransform().SetLocalScale({12, 0.4f, 16});
    }
    void TearDown() override { EXPECT_EQ(m_game.Problems(), std::vector<std::string>{}); }

    engine::DecalField& Soot() { return *m_floor->GetTransform().Find("BurnMarks")->GetSceneObject().GetComponent<engine::DecalField>(); }

    ContentTestWorld m_game;
    SceneObject* m_level = nullptr;
    SceneObject* m_floor = nullptr;
};

TEST_F(LookContentTest, AKnockedDownEnemyShowsItWithCrossedEyesCirclingStarsAndALollingHead) {
    SceneObject& enemy = m_game.Place("Prefabs/Enemy", {0, 0, 2});
    SceneObject& standing = m_game.Place("Prefabs/Enemy", {3, 0, 2});
    m_game.Seconds(0.5);
    for (SceneObject* e : {&enemy, &standing}) {
        EXPECT_TRUE(ActiveAt(*e, "Head/Face/Eyes"));
        EXPECT_FALSE(ActiveAt(*e, "Head/Face/CrossedEyes"));
        EXPECT_FALSE(ActiveAt(*e, "Head/Dizzy"));
    }
    // A push so small that the figure may come to rest upright: it must read as down all the same.
    enemy.GetComponent<Ragdoll>()->KillRagdoll(enemy.GetTransform().Position() - Vector3{0, 0, 0.1f}, 1.0f);
    m_game.Seconds(0.6);
    EXPECT_TRUE(enemy.GetComponent<KnockedDownMark>()->Shown());
    EXPECT_FALSE(ActiveAt(enemy, "Head/Face/Eyes"));
    EXPECT_TRUE(ActiveAt(enemy, "Head/Face/CrossedEyes"));
    EXPECT_TRUE(ActiveAt(enemy, "Head/Dizzy"));
    EXPECT_NEAR(enemy.GetTransform().Find("Head/Face")->LocalEulerAngles().z, 26.0f, 0.5f);
    // The stars circle.
    float before = enemy.GetTransform().Find("Head/Dizzy")->LocalEulerAngles().y;
    m_game.Seconds(0.25);
    EXPECT_GT(std::abs(enemy.GetTransform().Find("Head/Dizzy")->LocalEulerAngles().y - before), 30.0f);
    // The one still standing is unmarked.
    EXPECT_FALSE(standing.GetComponent<KnockedDownMark>()->Shown());
    EXPECT_TRUE(ActiveAt(standing, "Head/Face/Eyes"));
    EXPECT_FALSE(ActiveAt(standing, "Head/Dizzy"));
}

TEST_F(LookContentTest, BurntPowderLeavesSootAndEmbersOnTheFloorAndTheGuideDotsGoOnceItIsLit) {
    SceneObject& detonator = m_game.Place("Prefabs/Detonator", {0, 0, -3});
    std::vector<SceneObject*> dots;
    for (float z : {-1.0f, 0.0f, 1.0f})
        dots.push_back(&m_game.World().Instantiate(engine::TemplateRef("Prefabs/Tutorial/GuideDot"), {1.5f, 0, z},
                                                   engine::Quaternion::Identity(), &m_level->GetTransform()));
    std::vector<Gunpowder*> trail = m_game.Trail({0, 0, -2.2f}, {0, 0, 2.0f}, 0.12f);
    Gunpowder& unlit = m_game.Grain(-4, 4);  // away from the trail: never lit
    m_game.Seconds(0.6);
    EXPECT_TRUE(Soot().Marks().empty());
    for (SceneObject* dot : dots) EXPECT_TRUE(dot->ActiveSelf());

    detonator.GetComponent<Detonator>()->BurnSurroundingGunpowder();
    m_game.Seconds(0.4);
    // The fire's head: embers thrown up, soot behind it, and the guide gone at the first grain burnt.
    EXPECT_FALSE(EffectAt(*m_floor, "BurnMarks").Particles().empty());
    EXPECT_FALSE(Soot().Marks().empty());
    for (SceneObject* dot : dots) EXPECT_FALSE(dot->ActiveSelf());
    m_game.Seconds(2.0);
    // One mark a cell of the floor's grid along the whole trail (4.2 long): fewer marks than
    // grains, lying just on the floor's top.
    const auto& marks = Soot().Marks();
    EXPECT_GT(marks.size(), 10u);
    EXPECT_LT(marks.size(), trail.size());
    float nearest = 10, farthest = -10;
    for (const auto& m : marks) {
        EXPECT_NEAR(m.position.y, BurnMarks::LIFT, 1e-3f);
        EXPECT_NEAR(m.position.x, 0.0f, 0.3f);
        nearest = std::min(nearest, m.position.z);
        farthest = std::max(farthest, m.position.z);
    }
    EXPECT_LT(nearest, -1.8f);
    EXPECT_GT(farthest, 1.6f);
    // A grain removed unlit leaves nothing.
    size_t count = marks.size();
    m_game.World().Destroy(unlit.GetSceneObject());
    m_game.Frames(1);
    EXPECT_EQ(Soot().Marks().size(), count);
}

// A level of two chunks has two floors side by side: the soot of powder burnt across the seam
// lies on the floor each grain burnt over.
TEST_F(LookContentTest, SootLiesOnTheFloorUnderEachBurntGrain) {
    SceneObject& next = m_game.World().Instantiate(engine::TemplateRef("Prefabs/Level/Floor"), &m_level->GetTransform());
    next.GetTransform().SetPosition({0, -0.2f, 10});  // z 8 to 12, beyond the first floor's far edge
    next.GetTransform().SetLocalScale({12, 0.4f, 4});
    engine::DecalField& nextSoot = *next.GetTransform().Find("BurnMarks")->GetSceneObject().GetComponent<engine::DecalField>();
    SceneObject& detonator = m_game.Place("Prefabs/Detonator", {0, 0, 5});
    m_game.Trail({0, 0, 5.8f}, {0, 0, 10.0f}, 0.12f);
    detonator.GetComponent<Detonator>()->BurnSurroundingGunpowder();
    m_game.Seconds(2.4);
    ASSERT_FALSE(Soot().Marks().empty());
    ASSERT_FALSE(nextSoot.Marks().empty());
    const float seam = 8.0f, cell = 0.3f;  // a cell's mark may lie a little off the grain that made it
    float farthest = 0, nearest = 20;
    for (const auto& m : Soot().Marks()) {
        EXPECT_NEAR(m.position.y, BurnMarks::LIFT, 1e-3f);
        farthest = std::max(farthest, m.position.z);
    }
    for (const auto& m : nextSoot.Marks()) {
        EXPECT_NEAR(m.position.y, BurnMarks::LIFT, 1e-3f);
        nearest = std::min(nearest, m.position.z);
    }
    EXPECT_LE(farthest, seam + cell);
    EXPECT_GT(farthest, seam - 1.0f);
    EXPECT_GE(nearest, seam - cell);
    EXPECT_LT(nearest, seam + 1.0f);
}

TEST_F(LookContentTest, AFansLampIsGreenWhileItRunsAndRedOnceItIsStopped) {
    SceneObject& fan = m_game.Place("Prefabs/Fan", {0, 0, 3});
    m_game.Frames(2);
    EXPECT_TRUE(ActiveAt(fan, "Stream/Air/RunningLamp"));
    EXPECT_FALSE(ActiveAt(fan, "Smoke/StoppedLamp"));
    EXPECT_FALSE(EffectAt(fan, "Stream/Air").Particles().empty());  // the stream of air shows
    fan.GetComponent<Fan>()->DoDamage(false);
    m_game.Frames(1);
    EXPECT_FALSE(ActiveAt(fan, "Stream/Air/RunningLamp"));
    EXPECT_TRUE(ActiveAt(fan, "Smoke/StoppedLamp"));
}

TEST_F(LookContentTest, ABarrelsBlastFlashesRingsThrowsDebrisShakesThePictureAndLeavesAScorch) {
    SceneObject& barrel = m_game.Place("Prefabs/Barrel", {1, 0, 2});
    engine::Camera* camera = engine::Camera::Main(m_game.World());
    ASSERT_NE(camera, nullptr);
    m_game.Frames(2);
    barrel.GetComponent<Barrel>()->DoDamage(false);
    m_game.Seconds(0.9);
    EXPECT_FALSE(ActiveAt(barrel, "Explosion"));
    EXPECT_EQ(camera->ShakeOffset(), Vector3{});
    m_game.Seconds(0.15);
    ASSERT_TRUE(ActiveAt(barrel, "Explosion"));
    for (const char* effect :
         {"Explosion/Fireball", "Explosion/Fireball/Flash", "Explosion/Glow", "Explosion/Ring", "Explosion/Fireball/Debris"})
        EXPECT_FALSE(EffectAt(barrel, effect).Particles().empty()) << effect;
    EXPECT_GT(camera->ShakeOffset().Magnitude(), 0.0f);
    // The scorch lies on the floor under the barrel, darker in its middle, soft at its edge.
    auto* scorch = barrel.GetTransform().Find("Explosion/Scorch")->GetSceneObject().GetComponent<engine::Decal>();
    auto* core = barrel.GetTransform().Find("Explosion/ScorchCore")->GetSceneObject().GetComponent<engine::Decal>();
    EXPECT_NEAR(scorch->GetTransform().Position().y, 0.02f, 1e-3f);
    EXPECT_GT(scorch->Size(), core->Size());
    EXPECT_GT(core->GetColor().a, scorch->GetColor().a);
    m_game.Seconds(0.5);
    EXPECT_EQ(camera->ShakeOffset(), Vector3{});  // a short shake
}

}  // namespace
