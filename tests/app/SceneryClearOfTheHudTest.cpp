// Every authored level's scenery (trees, rocks, bushes, crates, signs) seen through the game's own
// camera framing stays clear of the top bar: nothing of it is drawn under the settings button,
// the powder gauge and its caption, the level label or Retry, on a phone of the usual shape and
// on a tall one. (The top-left tree of most levels sat under the "powder" caption.)
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "support/AuthoredLevels.h"
#include "support/TempFolder.h"

namespace {

using testsupport::AuthoredLevel;

// Pixels kept free round each element of the bar.
constexpr float MARGIN = 6;

// The paths (below the scene's root) of the objects made from a scenery template.
void SceneryPaths(const nlohmann::json& object, const std::string& path, std::vector<std::string>& out) {
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
        const std::string childPath = path.empty() ? child.value("name", "") : path + "/" + child.value("name", "");
        if (child.value("template", "").rfind("Prefabs/Scenery/", 0) == 0) out.push_back(childPath);
        SceneryPaths(child, childPath, out);
    }
}

struct HudElement {
    std::string path;
    engine::ScreenRect rect;  // pixels, with the margin
};

std::vector<HudElement> TopBar(engine::World& world) {
    std::vector<HudElement> out;
    for (engine::Canvas* canvas : world.GetSystem<engine::UiSystem>()->Canvases())
        for (const engine::CanvasDrawItem& item : canvas->DrawList()) {
            const std::string path = item.graphic->GetSceneObject().Path();
            if (path.find("/GameScreen/TopBar/") == std::string::npos) continue;
            engine::ScreenRect r = item.bounds;
            out.push_back({path, {r.x - MARGIN, r.y - MARGIN, r.width + 2 * MARGIN, r.height + 2 * MARGIN}});
        }
    return out;
}

struct Case {
    AuthoredLevel level;
    int width, height;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.level.scene << " at " << c.width << "x" << c.height; }

class SceneryClearOfTheHudTest : public ::testing::TestWithParam<Case> {};

TEST_P(SceneryClearOfTheHudTest, NoSceneryIsDrawnUnderTheTopBar) {
    const Case c = GetParam();
    testsupport::TempFolder folder("scenery-hud");
    SessionOptions options;
    options.dataDirectory = folder.Path("data");
    options.startLevel = c.level.index;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    GameSession session(options);
    session.Start();
    engine::World& world = session.GetWorld();
    for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60.0f);

    engine::SceneObject* root = world.FindObject(c.level.scene);
    ASSERT_NE(root, nullptr) << c.level.scene << " was not built";
    std::vector<std::string> scenery;
    SceneryPaths(nlohmann::json::parse(testsupport::SceneText(c.level), nullptr, true, true).at("objects").at(0), "", scenery);
    const std::vector<HudElement> bar = TopBar(world);
    ASSERT_GE(bar.size(), 5u) << "the top bar is not on screen";
    engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);

    for (const std::string& path : scenery) {
        engine::Transform* object = root->GetTransform().Find(path);
        ASSERT_NE(object, nullptr) << path;
        bool reported = false;
        for (engine::MeshRenderer* mesh : object->GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            for (const engine::Mesh::Vertex& v : mesh->GetMesh()->Vertices()) {
                engine::Vector3 p = camera->WorldToScreenPoint(mesh->GetTransform().TransformPoint(v.position));
                for (const HudElement& element : bar)
                    if (!reported && p.z > 0 && element.rect.Contains({p.x, p.y})) {
                        ADD_FAILURE() << c.level.scene << "/" << path << " is drawn under " << element.path << " at pixel ("
                                      << p.x << ", " << static_cast<float>(c.height) - p.y << ") from the top left";
                        reported = true;
                    }
            }
        }
    }
}

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const AuthoredLevel& level : testsupport::AuthoredLevels())
        for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}}) out.push_back({level, w, h});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Authored, SceneryClearOfTheHudTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return row.param.level.scene + "_" + std::to_string(row.param.width) + "x" +
                                    std::to_string(row.param.height);
                         });

}  // namespace
