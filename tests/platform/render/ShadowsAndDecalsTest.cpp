// What the frame carries for shadows, decals and the camera's shake, on the null back-end, and
// the light's projection that the OpenGL back-end draws the shadow map with.
#include "platform/camera/CameraShake.h"
#include "platform/render/DecalField.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/ShadowProjection.h"

namespace enginetest {
namespace {

using engine::Vector3;

class ShadowsAndDecalsTest : public RenderWorldTest {
protected:
    // The game's view: 60 degrees down onto the floor from 21 units.
    engine::Camera& GameCamera() {
        engine::Camera& camera = AddCamera({0, 18.19f, -9.9f});
        camera.GetTransform().SetRotation(engine::Quaternion::Euler({60, 0, 0}));
        camera.SetFieldOfView(40);
        camera.SetClipPlanes(0.5f, 120);
        return camera;
    }
    const engine::CameraView& View() { return Renderer().LastFrame().cameras.at(0); }
};

TEST_F(ShadowsAndDecalsTest, CastersAndNonCastersOfOneMaterialAreTwoBatches) {
    AddCamera();
    for (bool casts : {true, false, true}) {
        engine::SceneObject& o = Make(R"({"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box",
            "material": "Materials/Wall", "castShadows": )" + std::string(casts ? "true" : "false") + "}]}");
        EXPECT_EQ(o.GetComponent<engine::MeshRenderer>()->CastsShadows(), casts);
    }
    EXPECT_EQ(Frame().meshDrawCalls, 2);
    const auto& batches = Renderer().LastFrame().batches;
    ASSERT_EQ(batches.size(), 2u);
    for (const engine::MeshBatch& b : batches) EXPECT_EQ(b.instances.size(), b.castsShadows ? 2u : 1u);
}

TEST_F(ShadowsAndDecalsTest, TheLightCarriesItsShadowSettingsIntoTheFrame) {
    AddCamera();
    Make(R"({"name": "Sun", "components": [{"type": "Light", "shadows": true, "shadowStrength": 1.5, "shadowDistance": 30}]})");
    Frame();
    const engine::LightState& light = Renderer().LastFrame().light;
    EXPECT_TRUE(light.shadows);
    EXPECT_EQ(light.shadowStrength, 1.0f);  // held to 0..1
    EXPECT_EQ(light.shadowDistance, 30.0f);
}

TEST_F(ShadowsAndDecalsTest, TheShadowMapCoversTheFloorTheCameraSeesAndOrdersCastersBeforeTheFloor) {
    GameCamera();
    Frame();
    const Vector3 light = Vector3{-0.33f, -0.82f, 0.47f}.Normalized();
    engine::ShadowProjection shadow = engine::ShadowProjection::Fit(View(), light, 34, 1024);
    // The corners of a level's floor, and its far trees, land inside the map.
    for (Vector3 p : {Vector3{-3.2f, 0, -5.6f}, Vector3{3.2f, 0, -5.6f}, Vector3{-3.2f, 0, 7.6f}, Vector3{3.2f, 0, 7.6f},
                      Vector3{2.6f, 2.0f, 9.0f}}) {
        Vector3 m = shadow.viewProjection.MultiplyPoint(p);
        EXPECT_TRUE(m.x > -1 && m.x < 1 && m.y > -1 && m.y < 1 && m.z > -1 && m.z < 1)
            << p.x << ", " << p.y << ", " << p.z << " -> " << m.x << ", " << m.y << ", " << m.z;
    }
    // A barrel top lies between the light and the floor point it shades: the same place in the
    // map, nearer the light.
    Vector3 top{0, 0.8f, 2.8f};
    Vector3 shaded = top + light * (0.8f / -light.y);
    Vector3 a = shadow.viewProjection.MultiplyPoint(top), b = shadow.viewProjection.MultiplyPoint(shaded);
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_LT(a.z, b.z);
    // About 3 cm a texel: soft contact shadows, not pixel-sharp ones.
    EXPECT_GT(shadow.texelWorldSize, 0.01f);
    EXPECT_LT(shadow.texelWorldSize, 0.06f);
}

TEST_F(ShadowsAndDecalsTest, AShakingCameraKeepsItsTexelGrid) {
    engine::Camera& camera = GameCamera();
    const Vector3 light{-0.33f, -0.82f, 0.47f};
    Frame();
    engine::ShadowProjection still = engine::ShadowProjection::Fit(View(), light, 34, 1024);
    camera.SetShakeOffset({0.013f, 0.021f, 0});
    Frame();
    engine::ShadowProjection shaken = engine::ShadowProjection::Fit(View(), light, 34, 1024);
    ASSERT_EQ(still.texelWorldSize, shaken.texelWorldSize);
    // The map moved by whole texels: a floor point's texel position changes by a whole number.
    Vector3 p{1, 0, 2};
    float texels = 1024 * 0.5f;
    float dx = (shaken.viewProjection.MultiplyPoint(p).x - still.viewProjection.MultiplyPoint(p).x) * texels;
    EXPECT_NEAR(dx, std::round(dx), 1e-2f);
}

TEST_F(ShadowsAndDecalsTest, AShakeMovesOnlyTheDrawnViewAndSettlesWithinItsTime) {
    engine::Camera& camera = GameCamera();
    auto* shake = camera.GetSceneObject().AddComponent<engine::CameraShake>();
    const engine::Ray before = camera.ScreenPointToRay({270, 480});
    Frame();
    const engine::Matrix4x4 stillView = View().view;
    engine::CameraShake::ShakeMain(World(), 5.0f, 0.3f);  // held to the default 0.4 at most
    Frame();
    Vector3 offset = camera.ShakeOffset();
    EXPECT_GT(offset.Magnitude(), 0.0f);
    EXPECT_LE(offset.Magnitude(), 0.4f * std::sqrt(2.0f));
    EXPECT_NE(View().view.m[3][0], stillView.m[3][0]);  // drawn from the shaken eye
    EXPECT_EQ(camera.ScreenPointToRay({270, 480}).origin, before.origin);  // aimed from the still one
    EXPECT_EQ(camera.ScreenPointToRay({270, 480}).direction, before.direction);
    World().RunFrames(20);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(camera.ShakeOffset(), Vector3{});
    Frame();
    EXPECT_EQ(View().view.m[3][0], stillView.m[3][0]);
}

TEST_F(ShadowsAndDecalsTest, TheSkyBehindACameraIsTheBackgroundOfTheLastOneThatClearedToAColour) {
    engine::Camera& sky = AddCamera({0, 0, -10}, "Sky");
    sky.SetDepth(-10);
    sky.SetCullingMask(0);
    sky.SetBackgroundColor({0.9f, 0.5f, 0.2f, 1});
    engine::Camera& main = AddCamera({0, 0, -10}, "Main");
    main.SetClearFlags(engine::CameraClearFlags::Depth);
    main.SetBackgroundColor({0, 1, 0, 1});
    Frame();
    const auto& cameras = Renderer().LastFrame().cameras;
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0].sky, (engine::Color{0.9f, 0.5f, 0.2f, 1}));
    EXPECT_EQ(cameras[1].sky, (engine::Color{0.9f, 0.5f, 0.2f, 1}));
    EXPECT_FALSE(cameras[1].clearColor);
}

TEST_F(ShadowsAndDecalsTest, ADecalFieldKeepsOneMarkACellUpToItsLimitTheSameOnEveryRun) {
    AddCamera();
    auto make = [&] {
        return Make(R"({"name": "Soot", "components": [{"type": "DecalField", "cellSize": 0.2, "maxStamps": 3,
                        "size": 0.3, "sizeJitter": 0.5}]})")
            .GetComponent<engine::DecalField>();
    };
    engine::DecalField* field = make();
    EXPECT_TRUE(field->Stamp({0.05f, 0, 0.05f}));
    EXPECT_FALSE(field->Stamp({0.15f, 0, 0.1f}));  // the same cell
    EXPECT_TRUE(field->Stamp({0.25f, 0, 0.05f}));
    EXPECT_TRUE(field->Stamp({-0.05f, 0, 0.05f}));  // the cell left of zero
    EXPECT_FALSE(field->Stamp({5, 0, 5}));          // full
    ASSERT_EQ(field->Marks().size(), 3u);
    for (const auto& m : field->Marks()) {
        EXPECT_GE(m.size, 0.15f);
        EXPECT_LE(m.size, 0.45f);
    }
    engine::DecalField* again = make();
    for (Vector3 p : {Vector3{0.05f, 0, 0.05f}, Vector3{0.25f, 0, 0.05f}}) again->Stamp(p);
    EXPECT_EQ(again->Marks()[1].size, field->Marks()[1].size);
    EXPECT_EQ(again->Marks()[1].shade, field->Marks()[1].shade);

    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.sprites, 5);
    EXPECT_EQ(stats.drawCalls, 1);  // every decal of the camera in one call
    field->Clear();
    EXPECT_EQ(Frame().sprites, 2);
}

TEST_F(ShadowsAndDecalsTest, ADecalLiesFlatUnderItsObjectAndAClearOneIsNotDrawn) {
    AddCamera();
    Make(R"({"name": "Scorch", "position": [1, 0.01, 2], "components": [{"type": "Decal", "size": 1.5,
             "color": [0.1, 0.05, 0, 0.8], "softness": 0.4}]})");
    Make(R"({"name": "Nothing", "components": [{"type": "Decal", "color": [0, 0, 0, 0]}]})");
    EXPECT_EQ(Frame().sprites, 1);
    // A round quad 1.5 across lying on the ground round the object's place.
    const engine::SpriteQuad& d = Renderer().LastFrame().sprites.at(0);
    EXPECT_EQ(d.corners[0], (Vector3{0.25f, 0.01f, 1.25f}));
    EXPECT_EQ(d.corners[2], (Vector3{1.75f, 0.01f, 2.75f}));
    EXPECT_TRUE(d.round);
    EXPECT_EQ(d.softness, 0.4f);
}

}  // namespace
}  // namespace enginetest
