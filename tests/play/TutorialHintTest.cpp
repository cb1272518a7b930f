// The hint of every authored level that has one shows a pour that works: a stroke that follows the
// hint's hand, or its dotted guide, pours grains from where it begins. A press on the detonator's
// plunger (or on floor hidden behind it on the screen) is the plunger's and pours nothing, so a
// hint that starts there would show the player a stroke that does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContentTestWorld.h"
#include "app/InputScript.h"
#include "app/LevelPlayer.h"
#include "level/Chunks.h"
#include "play/GameManager.h"
#include "play/tutorial/Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/input/ScenePointerSystem.h"
#include "support/AuthoredLevels.h"

namespace {

using testsupport::AuthoredLevel;

// The authored levels whose scene has a tutorial object.
std::vector<AuthoredLevel> LevelsWithAHint() {
    std::vector<AuthoredLevel> levels;
    for (const AuthoredLevel& level : testsupport::AuthoredLevels())
        if (testsupport::SceneText(level).find("{\"type\": \"Tutorial\"") != std::string::npos) levels.push_back(level);
    return levels;
}

// The points a hint's hand presses along, in time order: the keys of its pointer's position at the
// lowest height, where the finger touches (the others lift it off and back).
std::vector<engine::Vector3> HandStroke(Tutorial& tutorial) {
    engine::Transform* hand = tutorial.GetTransform().Find("Hand");
    const auto* controller = hand ? hand->GetSceneObject().GetComponent<engine::Animator>()->Controller() : nullptr;
    std::vector<engine::Vector3> stroke;
    if (!controller) return stroke;
    for (int s = 0; s < controller->StateCount(); ++s) {
        const auto& clip = controller->State(s).clip;
        for (const engine::AnimationTrack& track : clip ? clip->Tracks() : std::vector<engine::AnimationTrack>{}) {
            if (track.property != engine::AnimatedProperty::Position) continue;
            float lowest = track.keys[0].value[1];
            for (const auto& key : track.keys) lowest = std::min(lowest, key.value[1]);
            for (const auto& key : track.keys)
                if (key.value[1] <= lowest + 1e-4f) stroke.push_back({key.value[0], key.value[1], key.value[2]});
        }
    }
    return stroke;
}

std::vector<engine::Vector3> DottedGuide(Tutorial& tutorial) {
    std::vector<engine::Vector3> dots;
    for (engine::Transform* child : tutorial.GetTransform().Children())
        if (child->GetSceneObject().Name().rfind("Dot", 0) == 0) dots.push_back(child->Position());
    return dots;
}

std::string Path(const std::vector<engine::Vector3>& points) {
    std::string path;
    for (const auto& p : points)
        path += (path.empty() ? "[" : ", [") + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    return path;
}

class TutorialHintTest : public ::testing::TestWithParam<AuthoredLevel> {};

TEST_P(TutorialHintTest, AStrokeAlongTheHandAndAlongTheGuidePours) {
    for (const char* shown : {"hand", "dotted guide"}) {
        ContentTestWorld game(true);
        game.Start();
        LevelPlayer player(game.World());
        ASSERT_TRUE(player.GoToLevel(GetParam().index, 600));
        Tutorial* tutorial = game.World().FindComponent<Tutorial>(true);
        ASSERT_NE(tutorial, nullptr);
        std::vector<engine::Vector3> points = std::string(shown) == "hand" ? HandStroke(*tutorial) : DottedGuide(*tutorial);
        ASSERT_GE(points.size(), 2u) << "the " << shown << " shows no stroke";
        InputScript stroke = InputScript::Parse(
            R"([{"frame": 1, "type": "drag", "framesPerPoint": 6, "floorPath": [)" + Path(points) + "]}]", "hint stroke");
        auto* pointer = game.World().GetSystem<engine::ScenePointerSystem>();
        ASSERT_NE(pointer, nullptr);
        bool onControl = false;
        for (int frame = 1; frame <= stroke.LastFrame(); ++frame) {
            stroke.Apply(frame, game.World());
            player.Frame();
            onControl = onControl || pointer->PressBeganOnControl();
        }
        GameManager* manager = game.World().FindComponent<GameManager>(true);
        EXPECT_FALSE(onControl) << "the " << shown << " begins on the detonator, at " << Path({points[0]});
        EXPECT_GT(manager->SpawnedGunpowder(), 0) << "a stroke along the " << shown << " pours nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Authored, TutorialHintTest, ::testing::ValuesIn(LevelsWithAHint()),
                         [](const ::testing::TestParamInfo<AuthoredLevel>& paramInfo) { return paramInfo.param.scene; });

}  // namespace
