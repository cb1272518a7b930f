#include <algorithm>
#include <deque>
#include <map>

#include "play/GameplayTestWorld.h"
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

TEST_F(GunpowderTest, AGrainReachedByTwoBurningGrainsAtOnceBurnsOnceAndItsHazardsHearBoth) {
    // a and b lie 0.6 apart, out of each other's reach; c between them touches both.
    auto row = Trail(3, 0.3f);
    Gunpowder& a = *row[0];
    Gunpowder& c = *row[1];
    Gunpowder& b = *row[2];
    CountingHazard& hazard = Hazard(0.3f, 0.1f);
    Frames(2);
    ASSERT_EQ(c.Destructables().size(), 1u);
    ASSERT_EQ(a.NearbyGunpowder().size(), 1u);
    ASSERT_EQ(b.NearbyGunpowder().size(), 1u);
    long start = W().GetTime().FrameCount();
    a.BurnGunpowder();
    b.BurnGunpowder();
    // Both set off c's hazard; c's ignition is started once, and each of a and b glows once.
    EXPECT_EQ(hazard.byFire, 2);
    EXPECT_EQ(hazard.frames, (std::vector<long>{start, start}));
    EXPECT_TRUE(c.BurnScheduled());
    EXPECT_EQ(W().RoutineCount(), 3u);
    engine::Ref<Gunpowder> cRef(&c);
    Frames(3);
    ASSERT_TRUE(cRef);
    EXPECT_TRUE(c.Ignited());
    EXPECT_EQ(hazard.byFire, 2) << "c's own burning reaches no unlit grain";
}

TEST_F(GunpowderTest, FireCrossesADenseFieldReachingEachGrainAtItsFewestLinksFromTheFirst) {
    // A 6 x 6 patch 0.12 apart: each grain lists the first 16 grains that reached it, so a grain
    // is reached by many burning neighbours at once.
    std::vector<Gunpowder*> field;
    for (int i = 0; i < 36; ++i) field.push_back(&Grain(0.12f * float(i % 6), 0.12f * float(i / 6)));
    Frames(45);
    std::map<const Gunpowder*, size_t> index;
    for (size_t i = 0; i < field.size(); ++i) index[field[i]] = i;
    // Links out of each grain, and the fewest links from grain 0 to each grain.
    std::vector<int> links(field.size(), -1);
    links[0] = 0;
    std::deque<size_t> open{0};
    while (!open.empty()) {
        size_t g = open.front();
        open.pop_front();
        for (const auto& n : field[g]->NearbyGunpowder()) {
            size_t k = index.at(n.Get());
            if (links[k] < 0) {
                links[k] = links[g] + 1;
                open.push_back(k);
            }
        }
    }
    ASSERT_GE(*std::max_element(links.begin(), links.end()), 2) << "the patch should take several links";
    ASSERT_EQ(std::count(links.begin(), links.end(), -1), 0);

    std::vector<engine::Ref<Gunpowder>> refs(field.begin(), field.end());
    long start = W().GetTime().FrameCount();
    field[0]->BurnGunpowder();
    std::vector<long> litAt(field.size(), -1), goneAt(field.size(), -1);
    litAt[0] = start;
    size_t mostRoutines = W().RoutineCount();
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        long now = W().GetTime().FrameCount();
        mostRoutines = std::max(mostRoutines, W().RoutineCount());
        for (size_t i = 0; i < refs.size(); ++i) {
            if (!refs[i]) {
                if (goneAt[i] < 0) goneAt[i] = now;
            } else if (litAt[i] < 0 && refs[i]->Ignited()) {
                litAt[i] = now;
            }
        }
    }
    size_t stayed = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        SCOPED_TRACE("grain " + std::to_string(i));
        // 0.05 s a link, three frames at 60 per second.
        EXPECT_EQ(litAt[i] - start, 3 * links[i]);
        // A grain that lit someone glows for 0.175 s and goes; one that found no one unlit stays.
        if (goneAt[i] >= 0) EXPECT_EQ(goneAt[i] - litAt[i], 11);
        else ++stayed;
    }
    EXPECT_LT(stayed, field.size() / 2);
    // At most one ignition delay and one glow per grain.
    EXPECT_LE(mostRoutines, 2 * field.size());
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
