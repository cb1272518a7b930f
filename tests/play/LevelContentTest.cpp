// The five authored levels as the game plays them: what each scene must hold, that together they
// use every hazard, that the first is the tutorial, and that each is won by its recorded solution
// and lost when the allowance is poured away without a trail.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ContentTestWorld.h"
#include "app/InputScript.h"
#include "app/LevelPlayer.h"
#include "app/LevelSolution.h"
#include "level/Chunk.h"
#include "level/Recolour.h"
#include "play/Level.h"
#include "play/gunpowder/Detonator.h"
#include "play/gunpowder/GunpowderSpawner.h"
#include "play/hazards/Barrel.h"
#include "play/hazards/Boulder.h"
#include "play/hazards/Cannon.h"
#include "play/hazards/Dynamite.h"
#include "play/hazards/Fan.h"
#include "play/hazards/Fence.h"
#include "play/hazards/Ragdoll.h"
#include "play/tutorial/Tutorial.h"
#include "play/tutorial/TutorialCompletionChecker.h"
#include "platform/physics/BoxCollider.h"

namespace {

struct AuthoredLevel {
    const char* scene;
    int index;
};

const AuthoredLevel kLevels[] = {{"J01", 0}, {"J03", 1}, {"J02", 2}, {"J06", 3}, {"J04", 4}};

std::string Name(const ::testing::TestParamInfo<AuthoredLevel>& info) { return info.param.scene; }
void PrintTo(const AuthoredLevel& level, std::ostream* out) { *out << level.scene << " (level " << level.index << ")"; }

class LevelContentTest : public ::testing::TestWithParam<AuthoredLevel> {};

TEST(LevelCatalogueTest, TheFirstFiveAuthoredLevelsArePlayedInThisOrder) {
    ContentTestWorld game;
    for (const AuthoredLevel& level : kLevels) {
        EXPECT_EQ(Chunks::SimpleLevels.at(static_cast<size_t>(level.index)), level.scene);
        const auto& build = game.World().Scenes().BuildList();
        EXPECT_NE(std::find(build.begin(), build.end(), level.scene), build.end()) << level.scene << " is not in the build";
    }
}

TEST_P(LevelContentTest, TheSceneHoldsWhatALevelNeeds) {
    ContentTestWorld game;
    game.Start();  // the palettes the scenery takes its colours from
    auto scene = game.World().Templates().GetScene(std::string("Scenes/") + GetParam().scene);
    auto roots = game.World().InstantiateScene(*scene, game.World().Scenes().SceneForNewObjects());
    ASSERT_EQ(roots.size(), 1u);
    engine::SceneObject& root = *roots[0];
    EXPECT_EQ(root.Name(), GetParam().scene);
    EXPECT_NE(root.GetComponent<ZDGameplay::Chunk>(), nullptr);
    EXPECT_NE(root.GetComponent<Level>(), nullptr);
    int floors = 0;
    for (auto* box : root.GetComponentsInChildren<engine::BoxCollider>())
        floors += box->GetSceneObject().Layer() == 9 && !box->IsTrigger();
    EXPECT_GE(floors, 1);
    EXPECT_EQ(root.GetComponentsInChildren<GunpowderSpawner>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Detonator>().size(), 1u);
    EXPECT_GE(root.GetComponentsInChildren<Ragdoll>().size(), 1u);
    EXPECT_GE(root.GetComponentsInChildren<Recolour>().size(), 2u);  // floor and walls
    EXPECT_TRUE(LevelSolution::Load(game.World().Templates().AssetRoot(), GetParam().scene).has_value());
}

TEST(LevelCatalogueTest, TheFirstLevelIsTheTutorialAndTogetherTheyUseEveryHazard) {
    ContentTestWorld game;
    game.Start();
    std::set<std::string> hazards;
    for (const AuthoredLevel& level : kLevels) {
        auto scene = game.World().Templates().GetScene(std::string("Scenes/") + level.scene);
        engine::SceneObject& root = *game.World().InstantiateScene(*scene, game.World().Scenes().SceneForNewObjects())[0];
        if (!root.GetComponentsInChildren<Barrel>().empty()) hazards.insert("barrel");
        if (!root.GetComponentsInChildren<Dynamite>().empty()) hazards.insert("dynamite");
        if (!root.GetComponentsInChildren<Cannon>().empty()) hazards.insert("cannon");
        if (!root.GetComponentsInChildren<Fence>().empty() && !root.GetComponentsInChildren<Boulder>().empty())
            hazards.insert("fence with boulder");
        if (!root.GetComponentsInChildren<Fan>().empty()) hazards.insert("fan");
        Level& component = *root.GetComponent<Level>();
        if (level.index == 0) {
            ASSERT_NE(component.GetTutorial(), nullptr);
            EXPECT_GE(root.GetComponentsInChildren<TutorialCompletionChecker>().size(), 2u);
        } else {
            EXPECT_EQ(component.GetTutorial(), nullptr) << level.scene;
        }
        game.World().Destroy(root);
        game.Frames(1);
    }
    EXPECT_EQ(hazards, (std::set<std::string>{"barrel", "dynamite", "cannon", "fence with boulder", "fan"}));
}

INSTANTIATE_TEST_SUITE_P(Authored, LevelContentTest, ::testing::ValuesIn(kLevels), Name);

// A way to play a level from its recorded solution, the frames it may take and how it must end:
// the solution itself wins; the whole allowance poured without a trail loses.
struct Play {
    const char* name;
    LevelPlayer::Outcome (LevelPlayer::*run)(const LevelSolution&, int);
    int maxFrames;
    bool wins;
};

void PrintTo(const Play& play, std::ostream* out) { *out << play.name; }

const Play kPlays[] = {{"ItsRecordedSolutionWinsIt", &LevelPlayer::PlaySolution, 60 * 60, true},
                       {"WithoutATrailThePouredAllowanceLosesIt", &LevelPlayer::PlayNoTrail, 60 * 40, false}};

class LevelContentPlayTest : public ::testing::TestWithParam<std::tuple<AuthoredLevel, Play>> {};

TEST_P(LevelContentPlayTest, ThePlayEndsAsItMust) {
    const auto& [level, play] = GetParam();
    ContentTestWorld game(true);
    game.Start();
    LevelPlayer player(game.World());
    ASSERT_TRUE(player.GoToLevel(level.index, 600));
    auto solution = LevelSolution::Load(game.World().Templates().AssetRoot(), level.scene);
    ASSERT_TRUE(solution);
    LevelPlayer::Outcome outcome = (player.*play.run)(*solution, play.maxFrames);
    EXPECT_EQ(outcome.won, play.wins) << outcome.note;
    EXPECT_EQ(outcome.lost, !play.wins) << outcome.note;
    EXPECT_TRUE(outcome.screenShown) << outcome.note;
    // A win stays within the allowance; the losing play pours past it.
    EXPECT_EQ(outcome.grains <= game.Game().MaxGunpowder(), play.wins) << outcome.grains << " grains poured";
    // A loss leaves every enemy standing and counted.
    if (!play.wins) {
        EXPECT_EQ(game.Game().RagdollsInLevel().size(), game.World().FindComponents<Ragdoll>().size());
    }
}

INSTANTIATE_TEST_SUITE_P(Authored, LevelContentPlayTest,
                         ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kPlays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).scene) + "_" + std::get<1>(info.param).name;
                         });

// The first level poured in one stroke straight from the detonator into the barrel, at a speed
// (floor units a frame) from a slow drag to a fast swipe: the trail the spawner leaves must carry
// the fire all the way at every one of them.
class DragSpeedTest : public ::testing::TestWithParam<float> {};

TEST_P(DragSpeedTest, TheTrailOfAStrokeCarriesTheFireAtThisSpeed) {
    ContentTestWorld game(true);
    game.Start();
    LevelPlayer player(game.World());
    ASSERT_TRUE(player.GoToLevel(0, 600));
    std::string path;
    for (float z = -3.3f; z < 2.7f; z += GetParam()) path += "[0, " + std::to_string(z) + "], ";
    path += "[0, 2.7]";
    LevelSolution stroke;
    stroke.scene = "J01";
    stroke.events = InputScript::Parse(R"([{"frame": 10, "type": "drag", "floorPath": [)" + path + R"(]},
        {"frame": 200, "type": "tap", "floor": [0, 1.1, -4.0], "holdFrames": 6}])", "stroke");
    LevelPlayer::Outcome outcome = player.PlaySolution(stroke, 60 * 12);
    EXPECT_TRUE(outcome.won) << "at " << GetParam() << " units a frame: " << outcome.note;
}

INSTANTIATE_TEST_SUITE_P(UnitsAFrame, DragSpeedTest, ::testing::Values(0.05f, 0.2f, 0.4f, 0.5f, 0.8f, 1.0f, 1.5f, 2.0f),
                         [](const auto& info) { return "Speed" + std::to_string(static_cast<int>(info.param * 100)); });

}  // namespace
