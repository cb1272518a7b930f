// Ray casts: the nearest hit (point, normal, collider, distance) on the layers of a mask, of
// unlimited or limited length, triggers included or not, and colliders moved by game code hit at
// their new place at once.
#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "support/CasePrinting.h"

namespace physicstest {
namespace {

using engine::Ray;
using engine::Vector3;

// Casts rays into a small scene and checks what is hit first, where, and at what distance. The
// fixture puts a crate on a floor on a different layer, so one ray straight down can tell by the
// name and height of the hit which layers were considered. Most tests then change something, such
// as a position, a layer or a switch, and cast again without stepping a frame, which requires the
// query to pick up pending changes itself. Others add their own objects for distance, triggers,
// bodies made of several colliders, and meshes.
constexpr engine::LayerMask FLOOR_LAYER_ONLY = 512;  // layer 9 only

class RayCastTest : public PhysicsTest {
protected:
    // A floor on layer 9 (top at y = 0) and a crate on layer 0 standing on it at x = 3.
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base fixture has to be set up by
        // hand, before anything is made in its world.
        PhysicsTest::SetUp();
        MakeFloor("Floor", 9);
        m_crate = &Make("Crate", {3, 0.5f, 0});
        AddBox(*m_crate, {1, 1, 1}, false);
    }
    // Set anew in SetUp for each test; tests use it to move the crate or change its layer.
    engine::SceneObject* m_crate = nullptr;
};

struct MaskCase {
    const char* name;
    engine::LayerMask mask;
    const char* expected;  // name of the object hit, or "" for none
    float y;               // height of the hit point
};
using testsupport::PrintTo;  // rows print their name in listings

class RayCastMaskTest : public RayCastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayCastMaskTest, DownOntoTheCrateSeesWhatTheMaskAllows) {
    // Starts above the crate's centre, with the floor beneath it on the same line, so a mask that
    // leaves out the crate lets the ray through to the floor.
    auto hit = Physics().RayCast(Ray({3, 10, 0}, {0, -1, 0}), engine::PhysicsWorld::INFINITE_DISTANCE, GetParam().mask);
    if (std::string(GetParam().expected).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), GetParam().expected);
    EXPECT_NEAR(hit->point.y, GetParam().y, 1e-3f);
    // The ray starts at y = 10 and runs straight down, so the distance is 10 minus the hit height:
    // 9 for the crate's top, 10 for the floor.
    EXPECT_NEAR(hit->distance, 10 - GetParam().y, 1e-3f);
    EXPECT_TRUE(Vector3::Approximately(hit->normal, {0, 1, 0}, 1e-3f));
}

// The crate is on layer 0 and the floor on layer 9. A mask of 0 permits no layer, and layer 4
// holds nothing in this scene, so both must end without a hit.
INSTANTIATE_TEST_SUITE_P(Masks, RayCastMaskTest,
                         ::testing::Values(MaskCase{"AllLayers", engine::ALL_LAYERS, "Crate", 1.0f},
                                           MaskCase{"FloorLayerOnly", FLOOR_LAYER_ONLY, "Floor", 0.0f},
                                           MaskCase{"DefaultLayerOnly", engine::LayerBit(0), "Crate", 1.0f},
                                           MaskCase{"NoLayer", 0, "", 0.0f},
                                           MaskCase{"AnotherLayer", engine::LayerBit(4), "", 0.0f}),
                         [](const ::testing::TestParamInfo<MaskCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(RayCastTest, UnlimitedRayReachesFarScenery) {
    engine::SceneObject& far = Make("Far", {0, 5, 5000});
    AddBox(far, {10, 10, 1}, false);
    auto hit = Physics().RayCast(Ray({0, 5, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), "Far");
    // The box is 1 thick and centred at z = 5000, so its near face lies at 4999.5.
    EXPECT_NEAR(hit->distance, 4999.5f, 0.05f);
}

TEST_F(RayCastTest, LimitedRayStopsShort) {
    // The crate's top is 9 below the start: a length of 8.5 ends half a unit above it, and 9.5
    // reaches it. The floor, 10 away, is out of range for both.
    EXPECT_FALSE(Physics().RayCast(Ray({3, 10, 0}, {0, -1, 0}), 8.5f).has_value());
    EXPECT_TRUE(Physics().RayCast(Ray({3, 10, 0}, {0, -1, 0}), 9.5f).has_value());
}

TEST_F(RayCastTest, RayPointingAwayMissesEverything) {
    EXPECT_FALSE(Physics().RayCast(Ray({0, 10, 0}, {0, 1, 0})).has_value());
    // A zero direction leads nowhere and must count as a miss.
    EXPECT_FALSE(Physics().RayCast(Ray({0, 10, 0}, {0, 0, 0})).has_value());
}

TEST_F(RayCastTest, MovedColliderIsHitAtItsNewPlaceAtOnce) {
    m_crate->GetTransform().SetPosition({-3, 0.5f, 0});
    auto hit = Physics().RayCast(Ray({-3, 10, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), "Crate");
    // Casting at the old place proves that the crate was moved there and not merely found at a
    // second place.
    auto old = Physics().RayCast(Ray({3, 10, 0}, {0, -1, 0}));
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->collider->Name(), "Floor");
}

TEST_F(RayCastTest, AColliderMovedToAnotherLayerIsHitThroughItsNewLayerAtOnce) {
    // Compares the name as well, because a mask that excludes the crate may still let the ray hit
    // the floor below it.
    auto crateUnder = [&](engine::LayerMask mask) {
        auto hit = Physics().RayCast(Ray({3, 10, 0}, {0, -1, 0}), engine::PhysicsWorld::INFINITE_DISTANCE, mask);
        return hit && hit->collider->Name() == "Crate";
    };
    EXPECT_TRUE(crateUnder(engine::LayerBit(0)));
    m_crate->SetLayer(4);
    EXPECT_FALSE(crateUnder(engine::LayerBit(0)));
    EXPECT_TRUE(crateUnder(engine::LayerBit(4)));
    // The layer change above was tested without a frame; from here on, frames run between the
    // changes, so the layer also has to hold once the world has been stepped.
    Frames(1);
    m_crate->SetLayer(engine::IGNORE_RAYCAST_LAYER);
    Frames(1);
    EXPECT_FALSE(crateUnder(engine::ALL_LAYERS & ~engine::LayerBit(engine::IGNORE_RAYCAST_LAYER)));
    // The ray cast does not skip this layer by itself: a caller who wants it ignored must take its
    // bit out of the mask, as the line above does.
    EXPECT_TRUE(crateUnder(engine::ALL_LAYERS));
}

TEST_F(RayCastTest, NewAndSwitchedOffCollidersCountAtOnce) {
    engine::SceneObject& post = Make("Post", {0, 1, 0});
    engine::BoxCollider& box = AddBox(post, {0.2f, 2, 0.2f}, false);
    // The post spans y = 0 to 2 and was made just before, with no frame in between.
    EXPECT_EQ(Physics().RayCast(Ray({0, 10, 0}, {0, -1, 0}))->collider->Name(), "Post");
    box.SetEnabled(false);
    EXPECT_EQ(Physics().RayCast(Ray({0, 10, 0}, {0, -1, 0}))->collider->Name(), "Floor");
}

TEST_F(RayCastTest, TriggersCountUnlessIgnored) {
    engine::SceneObject& zone = Make("Zone", {0, 2, 0});
    AddSphere(zone, 0.5f, true);
    auto hit = Physics().RayCast(Ray({0, 10, 0}, {0, -1, 0}));
    EXPECT_EQ(hit->collider->Name(), "Zone");
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
    // With triggers ignored, the ray passes through the zone and goes on to the floor, instead of
    // ending without a hit.
    hit = Physics().RayCast(Ray({0, 10, 0}, {0, -1, 0}), engine::PhysicsWorld::INFINITE_DISTANCE, engine::ALL_LAYERS,
                            engine::TriggerQuery::Ignore);
    EXPECT_EQ(hit->collider->Name(), "Floor");
}

TEST_F(RayCastTest, HitNamesTheColliderOfABodyThatWasHit) {
    engine::SceneObject& cart = Make("Cart", {0, 3, 0});
    AddBody(cart, BodyKind::Kinematic);
    AddBox(cart, {2, 0.2f, 1}, false);
    // The mast has a collider but no body of its own and hangs under the cart, which has one. A
    // hit must still name the object that holds the collider.
    engine::SceneObject& mast = Make("Mast", {0.8f, 4, 0}, &cart.GetTransform());
    AddBox(mast, {0.2f, 2, 0.2f}, false);
    EXPECT_EQ(Physics().RayCast(Ray({0.8f, 10, 0}, {0, -1, 0}))->collider->Name(), "Mast");
    // At x = -0.8 the ray is clear of the mast, which spans x = 0.7 to 0.9, and meets the cart's
    // plank, which spans -1 to 1.
    EXPECT_EQ(Physics().RayCast(Ray({-0.8f, 10, 0}, {0, -1, 0}))->collider->Name(), "Cart");
}

TEST_F(RayCastTest, SlantedRayOntoTheFloorLayer) {
    Vector3 origin{0, 10, -10};
    Vector3 target{2, 0, 5};
    // The direction is passed with its full length of about 18.1, not as a unit vector; the
    // distance below must nevertheless come back in world units.
    auto hit = Physics().RayCast(Ray(origin, target - origin), engine::PhysicsWorld::INFINITE_DISTANCE, FLOOR_LAYER_ONLY);
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(Vector3::Approximately(hit->point, target, 2e-3f));
    EXPECT_NEAR(hit->distance, Vector3::Distance(origin, target), 2e-3f);
}

TEST_F(RayCastTest, MeshScenery) {
    engine::SceneObject& ramp = Make("Ramp", {0, 0, -5});
    auto* mesh = ramp.AddComponent<engine::MeshCollider>();
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}}, {0, 2, 1, 0, 3, 2});
    // The ramp climbs from y = 0 at z = -6 to y = 2 at z = -4. This ray meets it exactly on the
    // diagonal shared by the two triangles, where a gap would let it through.
    auto hit = Physics().RayCast(Ray({0, 10, -5}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), "Ramp");
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);  // the ramp's middle
}

TEST_F(RayCastTest, BadMeshIsReportedAndIgnored) {
    engine::SceneObject& broken = Make("Broken", {0, 3, 0});
    auto* mesh = broken.AddComponent<engine::MeshCollider>();
    // Three vertices allow indices 0 to 2, so 7 is out of range. The ray below would cross this
    // triangle at y = 3 if the mesh were still used.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    auto hit = Physics().RayCast(Ray({0.2f, 10, 0.2f}, {0, -1, 0}));
    EXPECT_EQ(hit->collider->Name(), "Floor");
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "triangle index 7"));
}

}  // namespace
}  // namespace physicstest
