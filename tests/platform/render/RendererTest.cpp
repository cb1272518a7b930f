// The Renderer on the null back-end: what it gathers each frame and the draw calls it would make.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <random>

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

// Builds small scenes, runs frames on the null back-end and checks what the Renderer gathered and
// how many draw calls it would make. Each test fills the world first, then calls Frame, then reads
// the returned stats or LastFrame, since scene changes show up only in the next frame. Most tests
// cover one rule of batching, visibility, cameras, light, fog or lines. The last applies random
// changes over many frames and compares the Renderer's kept batches with a simple model rebuilt
// from scratch while each frame is drawn.
class RendererTest : public RenderWorldTest {
protected:
    engine::SceneObject& Grain(const Vector3& at) {
        engine::SceneObject& g = World().Instantiate(engine::TemplateRef("Prefabs/Grain"));
        g.GetTransform().SetPosition(at);
        return g;
    }
    // The translation is in the fourth row, not the fourth column, so these matrices multiply row
    // vectors.
    static Vector3 Translation(const engine::Matrix4x4& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }
};

TEST_F(RendererTest, FiveThousandGrainsOfOneMaterialAreOneInstancedDrawCall) {
    AddCamera();
    // Lays out 100 columns by 50 rows, 0.1 apart. The integer division is intended: grain 4999
    // lands at x 9.9, z 4.9.
    for (int i = 0; i < 5000; ++i) Grain({static_cast<float>(i % 100) * 0.1f, 0, static_cast<float>(i / 100) * 0.1f});
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.meshDrawCalls, 1);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.instances, 5000);
    ASSERT_EQ(Renderer().LastFrame().batches.size(), 1u);
    // Comparing addresses works because Builtin hands out the same mesh object on each call for a
    // name.
    EXPECT_EQ(Renderer().LastFrame().batches[0].mesh, engine::Mesh::Builtin("sphere").get());
}

TEST_F(RendererTest, OwnMaterialCopiesStayInTheBatchAndCarryTheirOwnColours) {
    AddCamera();
    const Color burning{1, 0.7f, 0, 1};
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& g = Grain({static_cast<float>(i), 0, 0});
        // GetMaterial gives this renderer its own copy to change. Only the odd grains get one, so
        // shared and copied materials meet in one batch.
        if (i % 2 == 1) g.GetComponent<MeshRenderer>()->GetMaterial().SetColor("_EmissionColor", burning);
    }
    EXPECT_EQ(Frame().meshDrawCalls, 1);
    const engine::MeshBatch& batch = Renderer().LastFrame().batches.at(0);
    ASSERT_EQ(batch.instances.size(), 10u);
    for (const engine::MeshInstance& instance : batch.instances) {
        // Each grain was placed at x = i, so its matrix tells which grain it is and the test need
        // not assume an order of instances.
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
    // The first two grains share a batch; the wall material, the box mesh and layer 9 each differ
    // from it in one property and open their own, which makes four.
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
    // Three renderers remain attached because the destroyed grain has left the list, while the
    // other two came back when they were switched on again.
    EXPECT_EQ(Renderer().AttachedCount(), 3u);
}

// Uses a plain TEST because the fixture's constructor adds the Renderer before a test can create
// any object, and here the objects must come first.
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
    // Both grains exist by now, so the Renderer has to search the world for them. The inactive one
    // must not be picked up, hence the single instance below.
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
    // The higher depth puts this camera after the main one, which fixes the indices checked below.
    overlay.SetDepth(1);
    overlay.SetClearFlags(engine::CameraClearFlags::Depth);
    overlay.SetCullingMask(engine::LayerBit(9));
    Grain({0, 0, 0});
    Grain({1, 0, 0}).SetLayer(9);

    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_EQ(stats.meshDrawCalls, 3);  // main: both batches; overlay: the layer 9 batch
    // Instances count once for each camera that draws them: two for the main camera, whose default
    // mask includes layer 9, and one for the overlay.
    EXPECT_EQ(stats.instances, 3);
    const auto& cameras = Renderer().LastFrame().cameras;
    ASSERT_EQ(cameras.size(), 2u);
    // Viewports are in pixels: half of the test screen's 540 by 960 is 270 wide, and the overlay's
    // starts where this one ends.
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
    // A turn of 90 degrees about x swings the forward axis from +z to straight down.
    engine::SceneObject& sun = Make(R"({"name": "Sun", "rotation": [90, 0, 0],
        "components": [{"type": "Light", "color": [1, 0.9, 0.8], "intensity": 1.5}]})");
    Frame();
    const engine::LightState& light = Renderer().LastFrame().light;
    EXPECT_TRUE(light.present);
    // The sine and cosine of 90 degrees are not exact in floats, so the direction is compared with
    // a tolerance.
    EXPECT_TRUE(Vector3::Approximately(light.direction, {0, -1, 0}, 1e-5f));
    // A colour given with three numbers gets an alpha of 1.
    EXPECT_EQ(light.color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_FLOAT_EQ(light.intensity, 1.5f);
    sun.GetComponent<engine::Light>()->SetEnabled(false);
    Frame();
    EXPECT_FALSE(Renderer().LastFrame().light.present);
}

TEST_F(RendererTest, AnEnvironmentSetsTheWorldsFogAndAmbientLight) {
    Make(R"({"name": "Environment", "components": [{"type": "RenderEnvironment", "settings":
        {"ambientColor": [0.2, 0.2, 0.25], "fog": true, "fogMode": "Exponential", "fogColor": "#A0C0E0", "fogDensity": 0.05}}]})");
    // No camera is needed: the settings reach the frame even when nothing is drawn.
    Frame();
    const engine::RenderSettings& s = Renderer().LastFrame().settings;
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogMode, engine::FogMode::Exponential);
    EXPECT_FLOAT_EQ(s.fogDensity, 0.05f);
    EXPECT_EQ(s.ambientColor, (Color{0.2f, 0.2f, 0.25f, 1}));
    // The hex pairs A0, C0 and E0 are 160, 192 and 224. This check reads the Renderer's own
    // settings instead of the frame's copy.
    EXPECT_EQ(Renderer().Settings().fogColor, (Color{160 / 255.0f, 192 / 255.0f, 224 / 255.0f, 1}));
}

TEST_F(RendererTest, AnUnknownFogModeIsRefusedByName) {
    // The refusal comes from compiling the template, before any object is created from it.
    EXPECT_THROW(Compile(R"({"name": "E", "components": [{"type": "RenderEnvironment", "settings": {"fogMode": "Thick"}}]})"),
                 engine::ContentError);
}

TEST_F(RendererTest, LinesAreOneCallPerCameraAndPlacedInWorldSpace) {
    AddCamera();
    engine::SceneObject& path = Make(R"({"name": "Path", "position": [10, 0, 0], "components": [{"type": "LineRenderer",
        "useWorldSpace": false, "positions": [[0, 0, 0], [1, 0, 0], [2, 0, 0]], "widthCurve": [[0, 0.2], [1, 0.0]],
        "startColor": [1, 0, 0], "endColor": [0, 0, 1]}]})");
    // A single point makes no line, so this object adds no strip to the count of two.
    Make(R"({"name": "Dot", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0]]}]})");
    Make(R"({"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 1, 0]]}]})");
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.lineStrips, 2);
    EXPECT_EQ(stats.drawCalls, 1);
    const auto& lines = Renderer().LastFrame().lines;
    ASSERT_EQ(lines.size(), 2u);
    // The order of strips is not assumed; the path is recognised by its three points.
    const engine::LineStrip& line = lines[0].points.size() == 3 ? lines[0] : lines[1];
    // Local points are moved by the object's position: 10 + 2 = 12.
    EXPECT_EQ(line.points[2], (Vector3{12, 0, 0}));
    EXPECT_FLOAT_EQ(line.widths[0], 0.2f);
    // The middle point is halfway along the line, so its width is halfway between 0.2 and 0.
    EXPECT_FLOAT_EQ(line.widths[1], 0.1f);
    EXPECT_FLOAT_EQ(line.widths[2], 0.0f);
    EXPECT_EQ(line.startColor, (Color{1, 0, 0, 1}));
    auto* renderer = path.GetComponent<engine::LineRenderer>();
    // Three positions allow indices 0 to 2, so index 3 is just past the end.
    EXPECT_THROW(renderer->SetPosition(3, {}), std::out_of_range);
    // Cut to one point, the path drops out of the next frame and only the rope is left.
    renderer->SetPositionCount(1);
    EXPECT_EQ(Frame().lineStrips, 1);
}

// The Renderer keeps mesh instances from frame to frame and patches what changed. What it hands
// the back-end must be what gathering every enabled renderer afresh, in the order of the
// Renderer's list, would give: the same batches in the same order, the same instances in the
// same order (ties of depth between instances are drawn alike), the same matrices and colours.
TEST_F(RendererTest, KeptInstancesAreWhatAFrameGatheredAfreshWouldDraw) {
    AddCamera();
    // The fixed seed makes a failing run repeatable, but only with the same standard library,
    // since the distributions below may map the generator's values differently in another.
    std::mt19937 random(7);
    // Returns 0 to n - 1. It must not be given 0, as n - 1 would wrap round; the loop below checks
    // that `live` is not empty for this reason.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    // Some grains are created as its children, so turning it changes their world matrices without
    // touching the grains themselves.
    engine::SceneObject& carrier = World().CreateObject("Carrier");
    auto wall = World().Templates().GetAsset<engine::Material>("Materials/Wall");
    const std::shared_ptr<const engine::Mesh> meshes[] = {engine::Mesh::Builtin("sphere"), engine::Mesh::Builtin("box")};

    // The Renderer's list as it would stand: attached components in slot order, a detached one's
    // slot going to the last.
    std::vector<engine::Component*> list;
    auto attach = [&](engine::Component* c) { list.push_back(c); };
    // Mirrors swap-and-pop removal: taking B from A, B, C, D leaves A, D, C. Keeping the order
    // instead would predict the wrong instance order.
    auto detach = [&](engine::Component* c) {
        auto it = std::find(list.begin(), list.end(), c);
        ASSERT_NE(it, list.end());
        *it = list.back();
        list.pop_back();
    };
    std::vector<engine::SceneObject*> live;
    auto add = [&] {
        // Lines take slots in the Renderer's list but give no mesh instances, so they test that
        // mixed removals still leave the meshes in the right order.
        bool line = chance(15);
        engine::SceneObject& o = line ? Make(R"({"name": "Line", "components": [{"type": "LineRenderer",
                                             "positions": [[0, 0, 0], [1, 0, 0]]}]})")
                                      : World().Instantiate(engine::TemplateRef("Prefabs/Grain"),
                                                            chance(40) ? &carrier.GetTransform() : nullptr);
        o.GetTransform().SetLocalPosition({float(pick(50)), float(pick(5)), float(pick(50))});
        live.push_back(&o);
        // The component being tracked must be the last one on its object; the loop below finds it
        // in the same way.
        attach(o.Components().back().get());
    };
    for (int i = 0; i < 40; ++i) add();

    // Two renderers share a batch only if all four values match. The material counts by its batch
    // id, not its address, so that own copies with other colours stay together.
    struct Key {
        const engine::Mesh* mesh;
        uint64_t batchId;
        int layer;
        bool castsShadows;
        bool operator==(const Key&) const = default;
    };
    // Kept across frames because a batch holds its place for as long as it has instances.
    // Rebuilding it each frame would order batches by the current list alone.
    std::vector<Key> batchOrder;  // as a frame gathered afresh keeps them
    int frame = 0;
    // Checked while the frame is drawn, before the end of the frame takes the destroyed away.
    struct WhenDrawn : engine::EngineSystem {
        std::function<void()> check;
        void OnRender(engine::World&) override { check(); }
    };
    // Added after the Renderer, since the check reads the batches of the frame being drawn. It
    // holds this test's locals by reference, so no frame may run once the test body has ended.
    World().AddSystem<WhenDrawn>().check = [&] {
        // The frame gathered afresh: every listed mesh renderer in list order into its batch;
        // batches in the order first needed, an empty one dropped.
        std::vector<std::vector<engine::MeshInstance>> expected(batchOrder.size());
        for (engine::Component* c : list) {
            auto* r = dynamic_cast<MeshRenderer*>(c);
            // The cast gives null for a line renderer, and a renderer without a mesh draws
            // nothing, so both are skipped.
            if (!r || !r->GetMesh()) continue;
            const engine::Material& m = r->GetSharedMaterial() ? *r->GetSharedMaterial() : MeshRenderer::DefaultMaterial();
            Key key{r->GetMesh().get(), m.BatchId(), r->GetSceneObject().Layer(), r->CastsShadows()};
            size_t b = size_t(std::find(batchOrder.begin(), batchOrder.end(), key) - batchOrder.begin());
            // An index equal to the size means the search found nothing. Both vectors then grow
            // together, so that one index serves for both.
            if (b == batchOrder.size()) {
                batchOrder.push_back(key);
                expected.emplace_back();
            }
            expected[b].push_back({r->GetTransform().LocalToWorldMatrix(), m.Albedo(), m.EmissionColor(), m.FogColor()});
        }
        // Walking backwards keeps an erase from shifting the entries still to be visited. The test
        // comes before the decrement, so a size of 3 visits 2, 1 and 0 and then stops without
        // using a wrapped index.
        for (size_t b = batchOrder.size(); b-- > 0;)
            if (expected[b].empty()) {
                batchOrder.erase(batchOrder.begin() + std::ptrdiff_t(b));
                expected.erase(expected.begin() + std::ptrdiff_t(b));
            }
        const auto& batches = Renderer().LastFrame().batches;
        // A failed ASSERT leaves only this lambda, which is enough to keep the loop below from
        // indexing past the shorter list.
        ASSERT_EQ(batches.size(), batchOrder.size()) << "frame " << frame;
        for (size_t b = 0; b < batches.size(); ++b) {
            const engine::MeshBatch& got = batches[b];
            ASSERT_EQ((Key{got.mesh, got.batchId, got.layer, got.castsShadows}), batchOrder[b]) << "frame " << frame;
            ASSERT_EQ(got.instances.size(), expected[b].size()) << "frame " << frame << ", batch " << b;
            for (size_t i = 0; i < got.instances.size(); ++i) {
                const engine::MeshInstance& g = got.instances[i];
                const engine::MeshInstance& e = expected[b][i];
                // Compares all 16 matrix elements as one run, with no tolerance: a kept matrix
                // must equal a freshly computed one exactly.
                ASSERT_TRUE(std::equal(&g.model.m[0][0], &g.model.m[0][0] + 16, &e.model.m[0][0]) &&
                            g.albedo == e.albedo && g.emission == e.emission && g.fogColor == e.fogColor)
                    << "frame " << frame << ", batch " << b << ", instance " << i;
            }
        }
    };
    for (; frame < 120; ++frame) {
        std::vector<std::pair<engine::SceneObject*, engine::Component*>> destroyed;
        for (int op = 0; op < 6 && !live.empty(); ++op) {
            engine::SceneObject& o = *live[pick(live.size())];
            auto* mesh = o.GetComponent<MeshRenderer>();
            engine::Component* c = o.Components().back().get();
            // Whether the model counts this component as attached, which decides what destroying
            // or toggling it may do.
            bool drawing = std::find(list.begin(), list.end(), c) != list.end();
            switch (pick(9)) {
                case 0: add(); break;
                case 1:
                    // Only attached components qualify, because the clean-up after the frame
                    // detaches each one and would not find it otherwise. The second condition
                    // keeps an object from being recorded twice.
                    if (drawing && !o.IsDestroyRequested()) {
                        World().Destroy(o);
                        destroyed.emplace_back(&o, c);
                    }
                    break;
                case 2:
                    // An object waiting to be destroyed is still listed for this frame and
                    // detached afterwards; toggling it here would make the model remove it twice.
                    if (o.IsDestroyRequested()) break;
                    if (drawing) {
                        detach(c);
                        // Disabling the component and deactivating its object are separate routes
                        // out of the list, and both must detach it.
                        if (chance(50)) c->SetEnabled(false);
                        else o.SetActive(false);
                    } else {
                        // A returning component goes to the end of the list, not back to its old
                        // slot.
                        attach(c);
                        // Only one of the two switches is ever off, so a component that is still
                        // enabled means the object was deactivated.
                        if (!c->Enabled()) c->SetEnabled(true);
                        else o.SetActive(true);
                    }
                    break;
                // This case and those after it also reach objects that are switched off or waiting
                // to be destroyed, so changes made while hidden must show correctly once the
                // object returns.
                case 3: o.GetTransform().SetLocalPosition({float(pick(50)), 0, float(pick(50))}); break;
                case 4: carrier.GetTransform().SetLocalEulerAngles({0, float(pick(360)), 0}); break;
                case 5:
                    if (mesh) mesh->GetMaterial().SetColor("_EmissionColor", {float(pick(4)) / 4, 0.5f, 0, 1});
                    break;
                case 6: o.SetLayer(chance(50) ? 0 : 9); break;
                case 7:
                    // May pick the mesh already in use, so setting the same value again is covered
                    // too.
                    if (mesh) mesh->SetMesh(meshes[pick(2)]);
                    break;
                case 8:
                    if (mesh && chance(50)) mesh->SetSharedMaterial(wall);
                    else if (mesh) mesh->SetCastsShadows(!mesh->CastsShadows());
                    break;
            }
        }
        // Runs the comparison above during drawing, while objects destroyed in this round are
        // still expected in the batches.
        Frame();
        // The destroyed went at the end of the frame, in the order they were asked to.
        for (auto [o, c] : destroyed) {
            // These objects are gone by now, so both pointers are only compared and never
            // followed.
            detach(c);
            live.erase(std::find(live.begin(), live.end(), o));
        }
    }
    EXPECT_EQ(Renderer().AttachedCount(), list.size());
}

}  // namespace
}  // namespace enginetest
