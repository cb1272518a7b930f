// The showcase's Controls page as a player drags on it: the block pushed against each wall stops
// at it, nothing of it (its nose included) inside the wall, and the wall stands taller than the
// block so that the picture shows it stopping there rather than sinking in.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "app/InputScript.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "support/TempFolder.h"

namespace {

struct Bounds {
    engine::Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
};

// What is drawn of an object and its children, in world space.
Bounds DrawnBounds(engine::SceneObject& object) {
    Bounds b;
    for (engine::MeshRenderer* mesh : object.GetComponentsInChildren<engine::MeshRenderer>())
        for (const engine::Mesh::Vertex& v : mesh->GetMesh()->Vertices()) {
            engine::Vector3 p = mesh->GetTransform().TransformPoint(v.position);
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        }
    return b;
}

struct Push {
    const char* name;
    float dx, dy;      // the drag, in screen pixels from where the finger went down
    const char* wall;
};
void PrintTo(const Push& push, std::ostream* os) { *os << push.name; }

class ShowcaseControlsPageTest : public ::testing::TestWithParam<Push> {};

TEST_P(ShowcaseControlsPageTest, TheBlockPushedAgainstAWallStopsAtIt) {
    const Push push = GetParam();
    testsupport::TempFolder folder("controls-page");
    SessionOptions options;
    options.dataDirectory = folder.Path("data");
    options.startScene = "Showcase";
    GameSession session(options);
    session.Start();
    engine::World& world = session.GetWorld();
    auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(1.0f / 60.0f);
    };
    tick(2);
    engine::SceneObject* showcase = world.FindObject("Showcase");
    ASSERT_NE(showcase, nullptr);
    showcase->GetTransform().Find("TabBar/Controls")->GetSceneObject().GetComponent<engine::Button>()->Press();
    tick(3);

    // Held for four seconds: far more than the block needs to cross the floor.
    const float x = 270, y = 400;
    InputScript drag = InputScript::FromJson(
        nlohmann::json::parse("[{\"frame\": 1, \"type\": \"down\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
                              "}, {\"frame\": 3, \"type\": \"move\", \"x\": " + std::to_string(x + push.dx) + ", \"y\": " +
                              std::to_string(y + push.dy) + "}]"),
        "drag");
    for (int frame = 1; frame <= 240; ++frame) {
        drag.Apply(frame, world);
        world.Tick(1.0f / 60.0f);
    }

    engine::SceneObject* block = world.FindObject("Puck");
    engine::SceneObject* wall = world.FindObject(push.wall);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(wall, nullptr);
    const Bounds b = DrawnBounds(*block), w = DrawnBounds(*wall);
    constexpr float TOUCH = 0.12f;  // the block ends this close to the wall, or it never got there
    constexpr float SINK = 0.03f;   // what the physics may leave of a push into the wall
    if (push.dx > 0) {
        EXPECT_LE(b.max.x, w.min.x + SINK) << "the block is " << b.max.x - w.min.x << " into the wall";
        EXPECT_GE(b.max.x, w.min.x - TOUCH) << "the block stopped short, at " << b.max.x;
    } else if (push.dx < 0) {
        EXPECT_GE(b.min.x, w.max.x - SINK) << "the block is " << w.max.x - b.min.x << " into the wall";
        EXPECT_LE(b.min.x, w.max.x + TOUCH) << "the block stopped short, at " << b.min.x;
    } else {
        EXPECT_LE(b.max.z, w.min.z + SINK) << "the block is " << b.max.z - w.min.z << " into the wall";
        EXPECT_GE(b.max.z, w.min.z - TOUCH) << "the block stopped short, at " << b.max.z;
    }
    EXPECT_GT(w.max.y, b.max.y) << "the wall must stand above the block";
}

INSTANTIATE_TEST_SUITE_P(Walls, ShowcaseControlsPageTest,
                         ::testing::Values(Push{"Right", 150, 0, "WallRight"}, Push{"Left", -150, 0, "WallLeft"},
                                           Push{"Back", 0, 150, "WallBack"}),
                         [](const ::testing::TestParamInfo<Push>& row) { return std::string(row.param.name); });

}  // namespace
