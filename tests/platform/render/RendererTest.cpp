// The Renderer on the null back-end: what it gathers each frame and the draw calls it would make.
#include "platform/render/Renderer.h"

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/TemplateRef.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::MeshRenderer;
using engine::Vector3;

class RendererTest : public RenderWorldTest {
protected:
    engine::SceneObject& Grain(const Vector3& at) {
        engine::SceneObject& g = World().Instantiate(engine::TemplateRef("Prefabs/Grain"));
        g.GetTransform().SetPosition(at);
        return g;
    }
    static Vector3 Translation(const engine::Matrix4x4& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }
};

TEST_F(RendererTest, FiveThousandGrainsOfOneMaterialAreOneInstancedDrawCall) {
    AddCamera();
    for (int i = 0; i < 5000; ++i) Grain({static_cast<float>(i % 100) * 0.1f, 0, static_cast<float>(i / 100) * 0.1f});
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.meshDrawCalls, 1);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.instances, 5000);
    ASSERT_EQ(Renderer().LastFrame().batches.size(), 1u);
    EXPECT_EQ(Renderer().LastFrame().batches[0].mesh, engine::Mesh::Builtin("sphere").get());
}

TEST_F(RendererTest, OwnMaterialCopiesStayInTheBatchAndCarryTheirOwnColours) {
    AddCamera();
    const Color burning{1, 0.7f, 0, 1};
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& g = Grain({static_cast<float>(i), 0, 0});
        if (i % 2 == 1) g.GetComponent<MeshRenderer>()->GetMaterial().SetColor("_EmissionColor", burning);
    }
    EXPECT_EQ(Frame().meshDrawCalls, 1);
    const engine::MeshBatch& batch = Renderer().LastFrame().batches.at(0);
    ASSERT_EQ(batch.instances.size(), 10u);
    for (const engine::MeshInstance& instance : batch.instances) {
        int i = static_cast<int>(std::lround(Translation(instance.model).x));
        Color expected = i % 2 == 1 ? burning : Color{0.05f, 0.05f, 0.05f, 1};
        EXPECT_EQ(instance.emission, expected) << "grain " << i;
        EXPECT_EQ(instance.albedo, (Color{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1}));
    }
}

TEST_F(RendererTest, AnotherMaterialMeshOrLayerStartsAnotherBatch) {
    AddCamera();
    Grain({0, 0, 0});
    Grain({1, 0, 0});
    Grain({2, 0, 0}).GetComponent<MeshRenderer>()->SetSharedMaterial(World().Templates().GetAsset<engine::Material>("Materials/Wall"));
    Grain({3, 0, 0}).GetComponent<MeshRenderer>()->SetMesh(engine::Mesh::Builtin("box"));
    Grain({4, 0, 0}).SetLayer(9);
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.meshDrawCalls, 4);
    EXPECT_EQ(stats.instances, 5);
}

TEST_F(RendererTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    AddCamera();
    Grain({0, 0, 0});
    engine::SceneObject& disabled = Grain({1, 0, 0});
    engine::SceneObject& inactive = Grain({2, 0, 0});
    engine::SceneObject& destroyed = Grain({3, 0, 0});
    disabled.GetComponent<MeshRenderer>()->SetEnabled(false);
    inactive.SetActive(false);
    World().Destroy(destroyed);
    Frame();  // the destruction happens at the end of this frame
    EXPECT_EQ(Frame().instances, 1);
    disabled.GetComponent<MeshRenderer>()->SetEnabled(true);
    inactive.SetActive(true);
    EXPECT_EQ(Frame().instances, 3);
    EXPECT_EQ(Renderer().AttachedCount(), 3u);
}

TEST(RendererAddedLaterTest, FindsTheEnabledRenderersAlreadyThere) {
    testsupport::TestWorld second({.assetRoot = RenderFixtureAssets(),
                                   .types =
                                       [](engine::TypeRegistry& registry) {
                                           engine::RegisterRenderTypes(registry);
                                           engine::RegisterCameraTypes(registry);
                                       },
                                   .engineTypes = false});
    engine::World& world = second.World();
    world.CreateObject("Camera").AddComponent<engine::Camera>();
    world.Instantiate(engine::TemplateRef("Prefabs/Grain"));
    world.Instantiate(engine::TemplateRef("Prefabs/Grain")).SetActive(false);
    auto& renderer = world.AddSystem<engine::Renderer>(world);
    world.Tick(testsupport::FRAME);
    EXPECT_EQ(renderer.LastStats().instances, 1);
}

TEST_F(RendererTest, EachCameraDrawsTheLayersOfItsCullingMaskInItsViewport) {
    engine::Camera& main = AddCamera({0, 0, -10}, "Main");
    main.SetRect({0, 0, 0.5f, 1});
    main.SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    engine::Camera& overlay = AddCamera({0, 0, -10}, "Overlay");
    overlay.SetRect({0.5f, 0, 0.5f, 1});
    overlay.SetDepth(1);
    overlay.SetClearFlags(engine::CameraClearFlags::Depth);
    overlay.SetCullingMask(engine::LayerBit(9));
    Grain({0, 0, 0});
    Grain({1, 0, 0}).SetLayer(9);

    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_EQ(stats.meshDrawCalls, 3);  // main: both batches; overlay: the layer 9 batch
    EXPECT_EQ(stats.instances, 3);
    const auto& cameras = Renderer().LastFrame().cameras;
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0].viewport, (engine::ScreenRect{0, 0, 270, 960}));
    EXPECT_EQ(cameras[0].background, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(cameras[0].clearColor);
    EXPECT_EQ(cameras[1].viewport, (engine::ScreenRect{270, 0, 270, 960}));
    EXPECT_FALSE(cameras[1].clearColor);
    EXPECT_TRUE(cameras[1].clearDepth);
}

TEST_F(RendererTest, WithoutACameraNothingOfTheSceneIsDrawn) {
    Grain({0, 0, 0});
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.cameras, 0);
    EXPECT_EQ(stats.drawCalls, 0);
}

TEST_F(RendererTest, TheLightShinesAlongItsObjectsForwardAxis) {
    AddCamera();
    engine::SceneObject& sun = Make(R"({"name": "Sun", "rotation": [90, 0, 0],
        "components": [{"type": "Light", "color": [1, 0.9, 0.8], "intensity": 1.5}]})");
    Frame();
    const engine::LightState& light = Renderer().LastFrame().light;
    EXPECT_TRUE(light.present);
    EXPECT_TRUE(Vector3::Approximately(light.direction, {0, -1, 0}, 1e-5f));
    EXPECT_EQ(light.color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_FLOAT_EQ(light.intensity, 1.5f);
    sun.GetComponent<engine::Light>()->SetEnabled(false);
    Frame();
    EXPECT_FALSE(Renderer().LastFrame().light.present);
}

TEST_F(RendererTest, AnEnvironmentSetsTheWorldsFogAndAmbientLight) {
    Make(R"({"name": "Environment", "components": [{"type": "RenderEnvironment", "settings":
        {"ambientColor": [0.2, 0.2, 0.25], "fog": true, "fogMode": "Exponential", "fogColor": "#A0C0E0", "fogDensity": 0.05}}]})");
    Frame();
    const engine::RenderSettings& s = Renderer().LastFrame().settings;
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogMode, engine::FogMode::Exponential);
    EXPECT_FLOAT_EQ(s.fogDensity, 0.05f);
    EXPECT_EQ(s.ambientColor, (Color{0.2f, 0.2f, 0.25f, 1}));
    EXPECT_EQ(Renderer().Settings().fogColor, (Color{160 / 255.0f, 192 / 255.0f, 224 / 255.0f, 1}));
}

TEST_F(RendererTest, AnUnknownFogModeIsRefusedByName) {
    EXPECT_THROW(Compile(R"({"name": "E", "components": [{"type": "RenderEnvironment", "settings": {"fogMode": "Thick"}}]})"),
                 engine::ContentError);
}

TEST_F(RendererTest, LinesAreOneCallPerCameraAndPlacedInWorldSpace) {
    AddCamera();
    engine::SceneObject& path = Make(R"({"name": "Path", "position": [10, 0, 0], "components": [{"type": "LineRenderer",
        "useWorldSpace": false, "positions": [[0, 0, 0], [1, 0, 0], [2, 0, 0]], "widthCurve": [[0, 0.2], [1, 0.0]],
        "startColor": [1, 0, 0], "endColor": [0, 0, 1]}]})");
    Make(R"({"name": "Dot", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0]]}]})");
    Make(R"({"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 1, 0]]}]})");
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.lineStrips, 2);
    EXPECT_EQ(stats.drawCalls, 1);
    const auto& lines = Renderer().LastFrame().lines;
    ASSERT_EQ(lines.size(), 2u);
    const engine::LineStrip& line = lines[0].points.size() == 3 ? lines[0] : lines[1];
    EXPECT_EQ(line.points[2], (Vector3{12, 0, 0}));
    EXPECT_FLOAT_EQ(line.widths[0], 0.2f);
    EXPECT_FLOAT_EQ(line.widths[1], 0.1f);
    EXPECT_FLOAT_EQ(line.widths[2], 0.0f);
    EXPECT_EQ(line.startColor, (Color{1, 0, 0, 1}));
    auto* renderer = path.GetComponent<engine::LineRenderer>();
    EXPECT_THROW(renderer->SetPosition(3, {}), std::out_of_range);
    renderer->SetPositionCount(1);
    EXPECT_EQ(Frame().lineStrips, 1);
}

}  // namespace
}  // namespace enginetest
