#include <algorithm>

#include "../GameplayTestWorld.h"
#include "platform/physics/SphereCollider.h"

namespace gameplaytest {
namespace {

using GunpowderTest = GameplayTest;

TEST_F(GunpowderTest, FallsToItsRestHeightThenRestsKinematicWithItsTriggerOn) {
    Gunpowder& g = Grain(0, 0);
    float restY = g.FallToPosition();
    // Rest heights are drawn from [0.5 s, 2 s] of the local scale y (0.15).
    EXPECT_GE(restY, 0.075f);
    EXPECT_LE(restY, 0.3f);
    EXPECT_FALSE(g.Resting());
    EXPECT_FALSE(g.GetComponent<engine::SphereCollider>()->Enabled());
    Frames(45);
    EXPECT_TRUE(g.Resting());
    EXPECT_FLOAT_EQ(g.GetTransform().Position().y, restY);
    EXPECT_TRUE(g.GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(g.GetComponent<engine::SphereCollider>()->Enabled());
    Frames(30);
    EXPECT_FLOAT_EQ(g.GetTransform().Position().y, restY) << "a resting grain stays put";
}

TEST_F(GunpowderTest, NeighboursAreCollectedUpToSixteenThenTheTriggerSwitchesOff) {
    // 20 grains within reach of the first one (all within 0.3 of it).
    std::vector<Gunpowder*> grains;
    for (int i = 0; i < 20; ++i) grains.push_back(&Grain(0.01f * float(i), 0.01f * float(i % 3)));
    Frames(45);
    Gunpowder& first = *grains.front();
    EXPECT_EQ(first.NearbyGunpowder().size(), Gunpowder::MAX_NEIGHBOURING_GUNPOWDER);
    EXPECT_FALSE(first.GetComponent<engine::SphereCollider>()->Enabled());
    for (const auto& n : first.NearbyGunpowder()) EXPECT_NE(n.Get(), &first) << "a grain never lists itself";
}

TEST_F(GunpowderTest, FireRunsAlongATrailAtOneLinkPerTwentiethOfASecond) {
    // The reach sphere is 0.2 world units (radius 1.333 at scale 0.15), so grains 0.3 apart touch
    // only their direct neighbours.
    auto trail = Trail(8, 0.3f);
    for (size_t i = 0; i + 1 < trail.size(); ++i)
        ASSERT_EQ(trail[i]->NearbyGunpowder().size(), i == 0 ? 1u : 2u) << "grain " << i;
    std::vector<engine::Ref<Gunpowder>> refs(trail.begin(), trail.end());
    long start = W().GetTime().FrameCount();
    trail[0]->BurnGunpowder();
    std::vector<long> litAt(trail.size(), -1);
    litAt[0] = start;
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        for (size_t i = 0; i < refs.size(); ++i)
            if (litAt[i] < 0 && refs[i] && refs[i]->Ignited()) litAt[i] = W().GetTime().FrameCount();
    }
    for (size_t i = 1; i < trail.size(); ++i) {
        ASSERT_GE(litAt[i], 0) << "grain " << i << " never burned";
        // 0.05 s is three frames at 60 per second.
        EXPECT_EQ(litAt[i] - litAt[i - 1], 3) << "grain " << i;
    }
}

TEST_F(GunpowderTest, BurnedGrainsGoAndTheLastOfTheTrailStaysLit) {
    auto trail = Trail(4, 0.3f);
    std::vector<engine::Ref<Gunpowder>> refs(trail.begin(), trail.end());
    trail[0]->BurnGunpowder();
    trail[0]->BurnGunpowder();  // a second call lights nothing more
    Frames(60);
    for (size_t i = 0; i + 1 < refs.size(); ++i) EXPECT_FALSE(refs[i]) << "grain " << i << " should have burned away";
    ASSERT_TRUE(refs.back()) << "the last grain has no unlit neighbour, so it stays";
    EXPECT_TRUE(refs.back()->Ignited());
}

TEST_F(GunpowderTest, AHazardNextToAGrainGoesOffWhenThatGrainIsScheduledOneLinkEarly) {
    auto trail = Trail(5, 0.3f);
    CountingHazard& hazard = Hazard(0.9f, 0.1f);  // touches grain 3 only
    Frames(2);
    ASSERT_EQ(trail[3]->Destructables().size(), 1u);
    engine::Ref<Gunpowder> grain3(trail[3]);
    trail[0]->BurnGunpowder();
    long start = W().GetTime().FrameCount();
    long grain3LitAt = -1;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        if (grain3LitAt < 0 && grain3 && grain3->Ignited()) grain3LitAt = W().GetTime().FrameCount();
    }
    ASSERT_EQ(hazard.byFire, 1);
    EXPECT_EQ(hazard.byBlow, 0);
    // Grain 2 schedules grain 3 at frame start + 6; grain 3 burns 3 frames later.
    EXPECT_EQ(hazard.frames.front(), start + 6);
    EXPECT_EQ(grain3LitAt, start + 9);
}

TEST_F(GunpowderTest, BreakableHazardsAreNeverSetOffByFire) {
    auto trail = Trail(4, 0.3f);
    CountingHazard& fence = Hazard(0.6f, 0.1f, "Breakable");
    Frames(2);
    EXPECT_TRUE(trail[2]->Destructables().empty());
    trail[0]->BurnGunpowder();
    Frames(30);
    EXPECT_EQ(fence.byFire, 0);
}

}  // namespace
}  // namespace gameplaytest
