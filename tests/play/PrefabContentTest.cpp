// The game's templates at work with the real components: the grain's rest and reach, the
// detonator's catch and press, the chains from a trail to a barrel, dynamite, a cannon, a fence
// and its boulder, the armoured barrel, the fan's stream, and the enemy figure falling as one body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ContentTestWorld.h"
#include "play/gunpowder/Detonator.h"
#include "play/hazards/Barrel.h"
#include "play/hazards/CannonBall.h"
#include "play/hazards/DestructableBase.h"
#include "play/hazards/Dynamite.h"
#include "play/hazards/Fan.h"
#include "play/hazards/Fence.h"
#include "play/hazards/Ragdoll.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScenePointerSystem.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestFiles.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The path must name an object inside the template, because the result of Find is used directly. A
// renamed child in a template therefore has to be renamed in these tests too.
Vector3 At(SceneObject& root, const std::string& path) { return root.GetTransform().Find(path)->Position(); }
using testsupport::ActiveAt;
// Returns the first of the names that is the playing state or the one being blended to, and "" if
// none matches. During a blend two names can match, and then the order of the list decides: with
// "DetonatorPressed" listed before "DetonatorActivated", the second is returned only once the
// first is neither current nor next.
std::string CurrentState(engine::Animator& animator, const std::vector<std::string>& names) {
    for (const auto& n : names)
        if (animator.GetCurrentAnimatorStateInfo().IsName(n) || animator.GetNextAnimatorStateInfo().IsName(n)) return n;
    return "";
}

// Each test gets its own started world with a floor, and is also held to a log without warnings or
// errors when it ends. A test that provokes a warning on purpose would fail here.
class PrefabContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        m_game.Floor();
    }
    void TearDown() override {
        // Content that loads and runs cleanly logs no warning or error.
        EXPECT_EQ(m_game.Problems(), std::vector<std::string>{});
    }
    ContentTestWorld m_game;
};

// Uses a world that is never started, since compiling a template needs only the asset root.
// Templates are found by walking the folder, so a new one is covered without being listed here.
TEST(PrefabFilesTest, EveryTemplateOfTheGameCompiles) {
    ContentTestWorld game;
    std::string root = game.World().Templates().AssetRoot();
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file into the name the templates are asked for: relative to the asset root and
        // without its extension, so root/Prefabs/Level/Floor.json becomes Prefabs/Level/Floor.
        std::string path = std::filesystem::relative(entry.path(), root).replace_extension().string();
        SCOPED_TRACE(path);
        // An expectation rather than an assertion, so that one broken template does not hide the
        // others; the trace above names the file that failed.
        EXPECT_NO_THROW(game.World().Templates().Get(path));
        ++count;
    }
    // Without a lower bound the test would pass on an empty folder, having compiled nothing.
    EXPECT_GE(count, 14);
}

TEST_F(PrefabContentTest, AGrainRestsLowAndLinksOnlyWithNearGrains) {
    Gunpowder& a = m_game.Grain(0, 0);
    Gunpowder& near = m_game.Grain(0.2f, 0);
    Gunpowder& far = m_game.Grain(0.65f, 0);
    m_game.Seconds(0.6);
    for (Gunpowder* g : {&a, &near, &far}) {
        EXPECT_TRUE(g->Resting());
        float y = g->GetTransform().Position().y;
        EXPECT_GE(y, 0.05f - 1e-4f);  // 0.5 to 2 times the grain's scale of 0.1
        EXPECT_LE(y, 0.2f + 1e-4f);
        EXPECT_TRUE(g->GetComponent<engine::Rigidbody>()->IsKinematic());
        EXPECT_TRUE(g->GetComponent<engine::SphereCollider>()->Enabled());
    }
    ASSERT_EQ(a.NearbyGunpowder().size(), 1u);
    EXPECT_EQ(a.NearbyGunpowder()[0].Get(), &near);
    EXPECT_EQ(near.NearbyGunpowder().size(), 1u);  // 0.45 from the far one: out of reach (0.42)
    EXPECT_TRUE(far.NearbyGunpowder().empty());
}

// The two grains stand on either side of the detonator's reach: 0.9 is caught, 1.35 is not. They
// are also 0.45 apart, beyond a grain's own reach of 0.38, so fire from the caught one cannot
// light the missed one and blur the result.
TEST_F(PrefabContentTest, TheDetonatorCatchesGrainsAtItsFootAndFiresWhenPressedAndReleased) {
    SceneObject& root = m_game.Place("Prefabs/Detonator", {0, 0, 0});
    auto& detonator = *root.GetComponent<Detonator>();
    auto& animator = *root.GetComponent<engine::Animator>();
    for (const char* state : {"DetonatorPressed", "DetonatorActivated", "DetonatorReset", "DetonatorHandTutorial"})
        EXPECT_TRUE(animator.HasState(state)) << state;
    Gunpowder& caught = m_game.Grain(0.9f, 0);
    Gunpowder& missed = m_game.Grain(1.35f, 0);
    m_game.Seconds(0.6);
    ASSERT_EQ(detonator.NearbyGunpowder().size(), 1u);
    EXPECT_EQ(detonator.NearbyGunpowder()[0].Get(), &caught);

    // A press on the handle, as the player makes it through the camera.
    engine::Camera* camera = engine::Camera::Main(m_game.World());
    ASSERT_NE(camera, nullptr);
    Vector3 handle = camera->WorldToScreenPoint(At(root, "Plunger/Handle"));
    // Input is only queued here and takes effect in the frame run next, so press and release each
    // need a frame of their own before their outcome is read.
    m_game.World().GetInput().QueuePointerDown({handle.x, handle.y});
    m_game.Frames(1);
    EXPECT_TRUE(detonator.Pressed());
    std::vector<std::string> states{"DetonatorPressed", "DetonatorActivated"};
    EXPECT_EQ(CurrentState(animator, states), "DetonatorPressed");
    m_game.World().GetInput().QueuePointerUp({handle.x, handle.y});
    m_game.Frames(1);
    EXPECT_FALSE(detonator.Pressed());
    EXPECT_TRUE(caught.Ignited());
    EXPECT_FALSE(missed.Ignited());
    // The pressed state is first in the list, so this also requires that the animator has fully
    // left it.
    EXPECT_EQ(CurrentState(animator, states), "DetonatorActivated");
    EXPECT_EQ(m_game.Events("ToggleInputEnabledEvent").size(), 2u);  // the game screen's, then the firing's
}

// Whether the ray meets the drawn box of `renderer` (its mesh's bounds in its object's space),
// grown or shrunk by `scale` about its centre.
bool RayMeetsDrawn(const engine::Ray& ray, const engine::MeshRenderer& renderer, float scale) {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : renderer.GetMesh()->Vertices()) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    const engine::Transform& t = renderer.GetTransform();
    Vector3 s = t.LossyScale();
    Vector3 origin = t.InverseTransformDirection(ray.origin - t.Position());
    Vector3 direction = t.InverseTransformDirection(ray.direction);
    float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    float l[3] = {lo.x * s.x, lo.y * s.y, lo.z * s.z}, h[3] = {hi.x * s.x, hi.y * s.y, hi.z * s.z};
    float near = 0, far = 1e9f;
    for (int a = 0; a < 3; ++a) {
        float c = (l[a] + h[a]) / 2, half = (h[a] - l[a]) / 2 * scale;
        if (std::abs(d[a]) < 1e-9f) {
            if (std::abs(o[a] - c) > half) return false;
            continue;
        }
        float t0 = (c - half - o[a]) / d[a], t1 = (c + half - o[a]) / d[a];
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    }
    return near <= far;
}

// The pointer's box matches the picture: over a grid of screen points around the detonator, a
// point the plunger takes must show a part of it (give or take a tenth of the part's size), and a
// point well inside a drawn part must be taken. Just above or beside the drawn plunger, the
// pointer reaches the floor and pours.
TEST_F(PrefabContentTest, TheDetonatorTakesThePointerOnlyWhereItIsDrawn) {
    SceneObject& root = m_game.Place("Prefabs/Detonator", {0, 0, -4});
    m_game.Frames(1);
    engine::Camera* camera = engine::Camera::Main(m_game.World());
    auto* pointer = m_game.World().GetSystem<engine::ScenePointerSystem>();
    ASSERT_NE(pointer, nullptr);
    std::vector<engine::MeshRenderer*> drawn = root.GetComponentsInChildren<engine::MeshRenderer>();
    auto shows = [&](const engine::Ray& ray, float scale) {
        return std::any_of(drawn.begin(), drawn.end(), [&](auto* r) { return RayMeetsDrawn(ray, *r, scale); });
    };
    Vector3 low = camera->WorldToScreenPoint({-0.8f, 0, -4.6f}), high = camera->WorldToScreenPoint({0.8f, 1.6f, -3.4f});
    int taken = 0, free = 0;
    for (int i = 0; i <= 24; ++i)
        for (int j = 0; j <= 24; ++j) {
            engine::Vector2 at{low.x + (high.x - low.x) * float(i) / 24, low.y + (high.y - low.y) * float(j) / 24};
            m_game.World().GetInput().QueuePointerMove(at);
            m_game.Frames(1);
            engine::Ray ray = camera->ScreenPointToRay(at);
            bool takes = pointer->Hovered() == &root;
            (takes ? taken : free)++;
            if (takes) {
                EXPECT_TRUE(shows(ray, 1.1f)) << "taken where nothing of it is drawn: " << at.x << ", " << at.y;
            } else {
                EXPECT_FALSE(shows(ray, 0.9f)) << "drawn but not taken: " << at.x << ", " << at.y;
            }
        }
    EXPECT_GT(taken, 50);
    EXPECT_GT(free, 50);
}

TEST_F(PrefabContentTest, ATrailFromTheDetonatorToABarrelKnocksDownTheEnemyBesideIt) {
    SceneObject& detonator = m_game.Place("Prefabs/Detonator", {0, 0, -3});
    SceneObject& barrel = m_game.Place("Prefabs/Barrel", {0, 0, 2});
    SceneObject& enemy = m_game.Place("Prefabs/Enemy", {1.4f, 0, 3.1f});
    SceneObject& bystander = m_game.Place("Prefabs/Enemy", {-3.5f, 0, 3.5f});  // 3.6 from the barrel
    // The grains lie 0.15 apart, well within their reach of 0.38, so the fire finds an unbroken
    // path over the 3.8 from the detonator to the barrel.
    m_game.Trail({0, 0, -2.2f}, {0, 0, 1.6f}, 0.15f);
    detonator.GetComponent<Detonator>()->BurnSurroundingGunpowder();
    // The wait must end inside the barrel's countdown of about a second: after the fire has
    // arrived, but before the blast. Changing the trail's length or the burning speed moves this
    // window.
    m_game.Seconds(1.2);
    EXPECT_TRUE(barrel.GetComponent<Barrel>()->Destructed);  // reached by the fire, still counting down
    EXPECT_FALSE(enemy.GetComponent<Ragdoll>()->Killed());
    // Taken while the enemy still stands, as the reference for the push. The enemy is on the
    // barrel's +x side, so being thrown away from it means a larger x.
    Vector3 hipsBefore = At(enemy, "Hips");
    m_game.Seconds(1.2);
    EXPECT_TRUE(ActiveAt(barrel, "Explosion"));
    EXPECT_FALSE(ActiveAt(barrel, "Mesh"));
    EXPECT_TRUE(enemy.GetComponent<Ragdoll>()->Killed());
    EXPECT_FALSE(bystander.GetComponent<Ragdoll>()->Killed());
    // Pushed away from the barrel.
    EXPECT_GT(At(enemy, "Hips").x, hipsBefore.x + 0.3f);
    EXPECT_TRUE(m_game.Events("LevelComplete").empty());  // the bystander still stands
}

// The checks follow two delays in a row. At 0.5 s the fuse still burns; at 1.1 s the dynamite has
// gone off and has only started the barrel's countdown, so the barrel is Destructed without an
// explosion; at 2.1 s that countdown has run out as well.
TEST_F(PrefabContentTest, DynamiteBurnsItsFuseForASecondThenSetsOffABarrelInItsBlast) {
    SceneObject& dynamite = m_game.Place("Prefabs/Dynamite", {0, 0, 0});
    SceneObject& barrel = m_game.Place("Prefabs/Barrel", {1.5f, 0, 0});
    SceneObject& enemy = m_game.Place("Prefabs/Enemy", {-1.2f, 0, 0.5f});
    m_game.Frames(2);
    dynamite.GetComponent<Dynamite>()->DoDamage(false);
    m_game.Seconds(0.5);
    EXPECT_TRUE(ActiveAt(dynamite, "Fuse"));
    EXPECT_FALSE(ActiveAt(dynamite, "Explosion"));
    m_game.Seconds(0.6);
    EXPECT_FALSE(ActiveAt(dynamite, "Fuse"));
    EXPECT_TRUE(ActiveAt(dynamite, "Explosion"));
    EXPECT_TRUE(enemy.GetComponent<Ragdoll>()->Killed());
    EXPECT_TRUE(barrel.GetComponent<Barrel>()->Destructed);
    EXPECT_FALSE(ActiveAt(barrel, "Explosion"));
    m_game.Seconds(1.0);
    EXPECT_TRUE(ActiveAt(barrel, "Explosion"));
}

TEST_F(PrefabContentTest, ACannonFiresOneBallAlongItsBarrelThatKnocksDownAnEnemyAhead) {
    SceneObject& cannon = m_game.Place("Prefabs/Cannon", {-2.5f, 0, 0}, 90);  // facing +x
    SceneObject& enemy = m_game.Place("Prefabs/Enemy", {2.0f, 0, 0});
    m_game.Frames(2);
    // Looked up by the base type, so the test does not depend on which kind of hazard component
    // the cannon carries.
    cannon.GetComponent<DestructableBase>()->DoDamage(false);
    m_game.Seconds(0.9);
    EXPECT_TRUE(ActiveAt(cannon, "Pivot/Fuse"));
    EXPECT_TRUE(m_game.World().FindComponents<CannonBall>().empty());
    m_game.Seconds(0.2);
    auto balls = m_game.World().FindComponents<CannonBall>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_GT(balls[0]->GetComponent<engine::Rigidbody>()->Velocity().x, 5.0f);
    // The enemy is 4.5 away from the cannon, and a ball that keeps more than 5 a second covers
    // that in under 0.9 s.
    m_game.Seconds(1.0);
    EXPECT_TRUE(enemy.GetComponent<Ragdoll>()->Killed());
    cannon.GetComponent<DestructableBase>()->DoDamage(false);  // fires once only
    m_game.Seconds(1.5);
    // At most one rather than exactly one, so the test still holds if the first ball is gone by
    // now.
    EXPECT_LE(m_game.World().FindComponents<CannonBall>().size(), 1u);
}

TEST_F(PrefabContentTest, ABlastBreaksTheFenceAndItsBoulderRollsIntoTheEnemies) {
    SceneObject& piece = m_game.Place("Prefabs/FenceWithBoulder", {0, 0, 0});
    SceneObject& barrel = m_game.Place("Prefabs/Barrel", {-0.9f, 0, 1.9f});
    // Farther from the barrel than the bystander that survives the same kind of blast in the trail
    // test, so only the boulder can knock this enemy down.
    SceneObject& enemy = m_game.Place("Prefabs/Enemy", {3.2f, 0, 0});  // 4.4 from the barrel
    m_game.Frames(2);
    auto* fence = piece.GetTransform().Find("Fence")->GetSceneObject().GetComponent<Fence>();
    EXPECT_TRUE(fence->GetSceneObject().CompareTag("Breakable"));
    barrel.GetComponent<Barrel>()->DoDamage(false);
    // The barrel counts down for about a second first, so the fence is looked at just after the
    // blast and the boulder's speed a little later, once it has been set moving.
    m_game.Seconds(1.1);
    EXPECT_FALSE(ActiveAt(piece, "Fence/Intact"));
    EXPECT_TRUE(ActiveAt(piece, "Fence/Shattered"));
    m_game.Seconds(0.2);
    auto* boulder = piece.GetTransform().Find("Boulder")->GetSceneObject().GetComponent<engine::Rigidbody>();
    EXPECT_GT(boulder->Velocity().x, 4.0f);
    m_game.Seconds(1.2);
    EXPECT_TRUE(enemy.GetComponent<Ragdoll>()->Killed());
}

TEST_F(PrefabContentTest, FireAloneLeavesTheFenceStanding) {
    SceneObject& piece = m_game.Place("Prefabs/FenceWithBoulder", {0, 0, 0});
    SceneObject& detonator = m_game.Place("Prefabs/Detonator", {0, 0, -4});
    m_game.Trail({0, 0, -3.2f}, {0.3f, 0, 0.5f}, 0.15f);  // up to and along the fence
    detonator.GetComponent<Detonator>()->BurnSurroundingGunpowder();
    m_game.Seconds(2.5);
    EXPECT_TRUE(ActiveAt(piece, "Fence/Intact"));
    // The boulder's place in the template is x = -0.62, so the sum stays near zero as long as it
    // has not rolled.
    EXPECT_LT(std::abs(piece.GetTransform().Find("Boulder")->Position().x + 0.62f), 0.05f);
}

TEST_F(PrefabContentTest, TheFanBlowsFallingGrainsAwayUntilItIsStopped) {
    SceneObject& fan = m_game.Place("Prefabs/Fan", {0, 0, 3});  // its stream runs from z 2.9 to -2.1
    m_game.Frames(2);
    engine::Ref<Gunpowder> blown(&m_game.Grain(0, 1.5f));
    Gunpowder& aside = m_game.Grain(2.0f, 1.5f);
    m_game.Seconds(0.8);
    // Carried down the stream, or already off the floor's end and gone.
    if (Gunpowder* grain = blown.Get()) {
        EXPECT_LT(grain->GetTransform().Position().z, 0.0f);
    }
    EXPECT_NEAR(aside.GetTransform().Position().z, 1.5f, 0.05f);
    Vector3 bladeBefore = fan.GetTransform().Find("Stream/Spinner/Blade1")->Position();
    m_game.Frames(1);
    EXPECT_GT(Vector3::Distance(fan.GetTransform().Find("Stream/Spinner/Blade1")->Position(), bladeBefore), 0.01f);

    fan.GetComponent<Fan>()->DoDamage(false);
    EXPECT_FALSE(ActiveAt(fan, "Stream/Air"));
    EXPECT_TRUE(ActiveAt(fan, "Smoke"));
    m_game.Seconds(2.1);
    bladeBefore = fan.GetTransform().Find("Stream/Spinner/Blade1")->Position();
    Gunpowder& stays = m_game.Grain(0, 1.5f);
    m_game.Seconds(0.8);
    EXPECT_NEAR(stays.GetTransform().Position().z, 1.5f, 0.05f);
    EXPECT_LT(Vector3::Distance(fan.GetTransform().Find("Stream/Spinner/Blade1")->Position(), bladeBefore), 1e-4f);
}

// The stream throws grains far: those that come down off the floor are gone (not resting in the
// air beyond the arena, where the fire could still reach them), those that come down on it stay.
TEST_F(PrefabContentTest, GrainsBlownOffTheFloorAreGone) {
    m_game.Place("Prefabs/Fan", {0, 0, 3});        // full strength towards the floor's end at z -8
    m_game.Place("Prefabs/Fan", {4, 0, -6}, 180);  // towards +z: at its stream's far end, a gentle push
    m_game.Frames(2);
    std::vector<engine::Ref<Gunpowder>> thrownOff;
    for (int i = 0; i < 5; ++i) thrownOff.emplace_back(&m_game.Grain(-0.3f + 0.15f * float(i), 1.5f));
    engine::Ref<Gunpowder> nudged(&m_game.Grain(4, -1.3f)), aside(&m_game.Grain(-3, 0));
    m_game.Seconds(1.0);
    for (auto& g : thrownOff) EXPECT_FALSE(g) << "a grain rests off the floor";
    ASSERT_TRUE(nudged);
    EXPECT_TRUE(nudged->Resting());
    EXPECT_GT(nudged->GetTransform().Position().z, 0.0f);  // blown, and down on the floor
    ASSERT_TRUE(aside);
    EXPECT_TRUE(aside->Resting());
}

TEST_F(PrefabContentTest, FireRunsPastTheArmouredBarrel) {
    SceneObject& detonator = m_game.Place("Prefabs/Detonator", {0, 0, -3});
    SceneObject& armoured = m_game.Place("Prefabs/ArmouredBarrel", {0, 0, 0});
    SceneObject& enemy = m_game.Place("Prefabs/Enemy", {1.2f, 0, 1.2f});
    EXPECT_TRUE(armoured.CompareTag("Breakable"));
    m_game.Trail({0, 0, -2.2f}, {0.2f, 0, 1.0f}, 0.15f);  // up to it and along its side
    detonator.GetComponent<Detonator>()->BurnSurroundingGunpowder();
    // Long enough for the fire to pass and for a countdown of about a second to end, had one been
    // started. The enemy stands where the blow tests below see it knocked down by this barrel's
    // blast, so its standing proves there was none.
    m_game.Seconds(3);
    EXPECT_FALSE(armoured.GetComponent<Barrel>()->Destructed);
    EXPECT_TRUE(ActiveAt(armoured, "Mesh"));
    EXPECT_FALSE(enemy.GetComponent<Ragdoll>()->Killed());
}

// A blow that reaches the armoured barrel: where its source stands and how it is set off.
struct ArmourBlow {
    const char* name;
    const char* prefab;
    Vector3 position;
    float yawDegrees;
    const char* hazard;  // the object of the source that is set off, "" for its root
};

// Found by GoogleTest through the type's namespace, so it must stay beside ArmourBlow. Without it
// a failing case would print the struct as raw bytes.
void PrintTo(const ArmourBlow& blow, std::ostream* out) { *out << blow.name; }

class ArmouredBarrelBlowTest : public PrefabContentTest, public ::testing::WithParamInterface<ArmourBlow> {};

TEST_P(ArmouredBarrelBlowTest, SetsItOffAndItBlowsUpLikeABarrel) {
    const ArmourBlow& blow = GetParam();
    SceneObject& armoured = m_game.Place("Prefabs/ArmouredBarrel", {0, 0, 0});
    SceneObject& enemy = m_game.Place("Prefabs/Enemy", {1.2f, 0, 1.2f});  // out of the ball's and boulder's way
    SceneObject& source = m_game.Place(blow.prefab, blow.position, blow.yawDegrees);
    m_game.Frames(2);
    // An empty name means the root itself, so the field must never be null. For the fence piece
    // the component to hit sits on the child "Fence", not on the root.
    SceneObject& hazard = *blow.hazard ? source.GetTransform().Find(blow.hazard)->GetSceneObject() : source;
    hazard.GetComponent<DestructableBase>()->DoDamage(true);
    // Covers the source's own delay and the way to the target: a cannon waits about a second and
    // its ball then has 5 to fly. The second wait below is for the armoured barrel's own
    // countdown.
    m_game.Seconds(2.5);
    EXPECT_TRUE(armoured.GetComponent<Barrel>()->Destructed);
    m_game.Seconds(1.2);
    EXPECT_TRUE(ActiveAt(armoured, "Explosion"));
    EXPECT_FALSE(ActiveAt(armoured, "Mesh"));
    EXPECT_TRUE(enemy.GetComponent<Ragdoll>()->Killed());
}

// All sources stand on the -x side at z = 0, so that ball and boulder travel along +x into the
// barrel at the origin and pass the enemy at z = 1.2.
const ArmourBlow kArmourBlows[] = {
    {"ABarrelsBlast", "Prefabs/Barrel", {-2.0f, 0, 0}, 0, ""},
    {"ACannonBall", "Prefabs/Cannon", {-5.0f, 0, 0}, 90, ""},  // facing +x
    {"ABoulder", "Prefabs/FenceWithBoulder", {-2.0f, 0, 0}, 0, "Fence"},  // its boulder rolls along +x
};

// The name becomes the end of the test's name, as in SetsItOffAndItBlowsUpLikeABarrel/ABoulder.
// GoogleTest accepts only letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Blows, ArmouredBarrelBlowTest, ::testing::ValuesIn(kArmourBlows),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A dense trail poured straight across the running stream: the grains that fall into it are blown
// away, and the fire stops at the gap they leave instead of jumping it through the blown grains.
TEST_F(PrefabContentTest, FireDoesNotCrossTheGapAFanBlowsInATrail) {
    m_game.Place("Prefabs/Fan", {0, 0, 3});  // its stream runs from z 2.9 to -2.1, 1.3 wide
    m_game.Frames(2);
    std::vector<Gunpowder*> trail = m_game.Trail({-2.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, 0.04f);
    // Burnt grains are destroyed, which leaves the plain pointers in the trail dangling. A Ref
    // turns false instead, and that is how the burnt near end is recognised below.
    engine::Ref<Gunpowder> first(trail.front()), last(trail.back());
    first->BurnGunpowder();
    m_game.Seconds(3);
    EXPECT_FALSE(first);  // the near side burned away
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->Ignited());
    // Not burning is not enough: a grain already due to burn would mean the fire had crossed the
    // gap and was merely about to show.
    EXPECT_FALSE(last->BurnScheduled());
}

TEST_F(PrefabContentTest, TheEnemyStandsStillOnKinematicBodiesAndFallsAsOneFigure) {
    SceneObject& enemy = m_game.Place("Prefabs/Enemy", {0, 0, 0});
    m_game.Seconds(0.5);
    auto bodies = enemy.GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_EQ(bodies.size(), 7u);
    for (auto* b : bodies) EXPECT_TRUE(b->IsKinematic());
    EXPECT_GT(At(enemy, "Head").y, 1.25f);
    EXPECT_EQ(m_game.Game().RagdollsInLevel().size(), 1u);

    // The blow comes from x = -1, so the figure must be thrown towards +x, which the hips are
    // checked for below. The bodies have to stop being kinematic within this call, before any
    // frame runs.
    enemy.GetComponent<Ragdoll>()->KillRagdoll({-1, 0, 0}, 10);
    for (auto* b : bodies) EXPECT_FALSE(b->IsKinematic());
    m_game.Seconds(2.0);
    EXPECT_LT(At(enemy, "Head").y, 0.8f);
    EXPECT_GT(At(enemy, "Hips").x, 0.5f);
    // The joints keep it together.
    EXPECT_LT(Vector3::Distance(At(enemy, "Head"), At(enemy, "Torso")), 0.6f);
    EXPECT_LT(Vector3::Distance(At(enemy, "LegLeft"), At(enemy, "Hips")), 0.6f);
    // The only enemy in the level is down, so the level completes, and exactly once although seven
    // bodies fell.
    EXPECT_EQ(m_game.Events("LevelComplete").size(), 1u);
}

}  // namespace
