// Every authored level as the game plays them, as one table over the catalogue: what each scene
// must hold (chunk root and end point, enemies that something can reach, a hint made of the
// tutorial pieces), that together they use every hazard, that the first is the tutorial, and that
// each is won by its recorded solution within its allowance and lost when the allowance is poured
// away without a trail.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "level/Chunks.h"
#include "level/Recolour.h"
#include "play/GameplayEventLog.h"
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
#include "progression/GameProgressManager.h"
#include "support/AuthoredLevels.h"

namespace {

using testsupport::AuthoredLevel;
using testsupport::AuthoredLevels;

std::string Name(const ::testing::TestParamInfo<AuthoredLevel>& info) { return info.param.scene; }

class LevelContentTest : public ::testing::TestWithParam<AuthoredLevel> {};

TEST(LevelCatalogueTest, EveryAuthoredLevelIsInTheBuildAndTheFirstTwentySixAreAuthored) {
    ContentTestWorld game;
    const auto& build = game.World().Scenes().BuildList();
    for (const AuthoredLevel& level : AuthoredLevels())
        EXPECT_NE(std::find(build.begin(), build.end(), level.scene), build.end()) << level.scene << " is not in the build";
    ASSERT_GE(AuthoredLevels().size(), 26u);
    for (int i = 0; i < 26; ++i) EXPECT_EQ(AuthoredLevels()[static_cast<size_t>(i)].index, i) << "a gap before index 26";
}

// Whether a standing enemy can be reached by anything in the level: inside an explosive's blast, or
// within a lane of a cannon's aim or a boulder's roll.
bool Reachable(engine::SceneObject& root, const engine::Vector3& enemy) {
    auto flat = [](engine::Vector3 v) { return engine::Vector3{v.x, 0, v.z}; };
    auto nearLine = [&](engine::Vector3 from, engine::Vector3 direction) {
        engine::Vector3 d = flat(direction).Normalized(), to = flat(enemy) - flat(from);
        float along = engine::Vector3::Dot(to, d);
        return along > 0 && (to - d * along).Magnitude() < 1.0f;
    };
    for (auto* barrel : root.GetComponentsInChildren<Barrel>())
        if (engine::Vector3::Distance(flat(barrel->GetTransform().Position()), flat(enemy)) < 2.4f) return true;
    for (auto* dynamite : root.GetComponentsInChildren<Dynamite>())
        if (engine::Vector3::Distance(flat(dynamite->GetTransform().Position()), flat(enemy)) < 2.2f) return true;
    for (auto* cannon : root.GetComponentsInChildren<Cannon>())
        if (nearLine(cannon->GetTransform().Position(), cannon->GetTransform().Forward())) return true;
    for (auto* fence : root.GetComponentsInChildren<Fence>())
        if (nearLine(fence->GetTransform().Position(), fence->GetTransform().Right())) return true;
    return false;
}

TEST_P(LevelContentTest, TheSceneHoldsWhatALevelNeeds) {
    ContentTestWorld game;
    game.Start();  // the palettes the scenery takes its colours from
    auto scene = game.World().Templates().GetScene("Scenes/" + GetParam().scene);
    auto roots = game.World().InstantiateScene(*scene, game.World().Scenes().SceneForNewObjects());
    ASSERT_EQ(roots.size(), 1u);
    engine::SceneObject& root = *roots[0];
    EXPECT_EQ(root.Name(), GetParam().scene);
    auto* chunk = root.GetComponent<ZDGameplay::Chunk>();
    ASSERT_NE(chunk, nullptr);
    EXPECT_GT(chunk->EndPoint().Magnitude(), 0.0f) << "the chunk has no end point";
    Level* level = root.GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    int floors = 0;
    for (auto* box : root.GetComponentsInChildren<engine::BoxCollider>())
        floors += box->GetSceneObject().Layer() == 9 && !box->IsTrigger();
    EXPECT_GE(floors, 1);
    EXPECT_EQ(root.GetComponentsInChildren<GunpowderSpawner>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Detonator>().size(), 1u);
    auto enemies = root.GetComponentsInChildren<Ragdoll>();
    EXPECT_GE(enemies.size(), 1u);
    for (auto* enemy : enemies)
        EXPECT_TRUE(Reachable(root, enemy->GetTransform().Position()))
            << enemy->GetSceneObject().Name() << " stands where no blast, ball or boulder can reach it";
    EXPECT_GE(root.GetComponentsInChildren<Recolour>().size(), 2u);  // floor and walls
    EXPECT_TRUE(LevelSolution::Load(game.World().Templates().AssetRoot(), GetParam().scene).has_value());
    // A hint is the tutorial's pieces: a hand that shows the stroke and a dotted guide.
    if (Tutorial* tutorial = level->GetTutorial()) {
        EXPECT_NE(tutorial->GetTransform().Find("Hand"), nullptr);
        int dots = 0;
        for (engine::Transform* child : tutorial->GetTransform().Children()) dots += child->GetSceneObject().Name().rfind("Dot", 0) == 0;
        EXPECT_GE(dots, 2) << "a hint without a dotted guide";
    }
}

TEST(LevelCatalogueTest, TheFirstLevelIsTheTutorialAndTogetherTheyUseEveryHazard) {
    ContentTestWorld game;
    game.Start();
    std::set<std::string> hazards;
    for (const AuthoredLevel& level : AuthoredLevels()) {
        auto scene = game.World().Templates().GetScene("Scenes/" + level.scene);
        engine::SceneObject& root = *game.World().InstantiateScene(*scene, game.World().Scenes().SceneForNewObjects())[0];
        for (auto* barrel : root.GetComponentsInChildren<Barrel>())
            hazards.insert(barrel->GetSceneObject().CompareTag("Breakable") ? "armoured barrel" : "barrel");
        if (!root.GetComponentsInChildren<Dynamite>().empty()) hazards.insert("dynamite");
        if (!root.GetComponentsInChildren<Cannon>().empty()) hazards.insert("cannon");
        if (!root.GetComponentsInChildren<Fence>().empty() && !root.GetComponentsInChildren<Boulder>().empty())
            hazards.insert("fence with boulder");
        if (!root.GetComponentsInChildren<Fan>().empty()) hazards.insert("fan");
        Level& component = *root.GetComponent<Level>();
        if (level.index == 0) {
            ASSERT_NE(component.GetTutorial(), nullptr);
            EXPECT_GE(root.GetComponentsInChildren<TutorialCompletionChecker>().size(), 2u);
        }
        // The blast levels are about the allowance: each sets its own.
        if (level.scene[0] == 'B') {
            EXPECT_TRUE(component.OverrideGunpowder()) << level.scene;
        }
        game.World().Destroy(root);
        game.Frames(1);
    }
    EXPECT_EQ(hazards, (std::set<std::string>{"barrel", "armoured barrel", "dynamite", "cannon", "fence with boulder", "fan"}));
}

INSTANTIATE_TEST_SUITE_P(Authored, LevelContentTest, ::testing::ValuesIn(AuthoredLevels()), Name);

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
                         ::testing::Combine(::testing::ValuesIn(AuthoredLevels()), ::testing::ValuesIn(kPlays)),
                         [](const auto& paramInfo) {
                             return std::string(std::get<0>(paramInfo.param).scene) + "_" + std::get<1>(paramInfo.param).name;
                         });

// The levels in one run, as a player who always wins plays them: level 1's solution, its
// level-complete screen and wipe, level 2 built, its solution, and so on through every authored
// level in play order. The run ends on the level after the last one: its index held and a level
// built (the nearest authored one stands in while it is not written yet).
TEST(LevelChainTest, EverySolutionInTurnInOneRunReachesTheLevelAfterTheLast) {
    std::vector<AuthoredLevel> levels = AuthoredLevels();
    size_t chained = 0;  // the authored levels from the first without a gap
    while (chained < levels.size() && levels[chained].index == static_cast<int>(chained)) ++chained;
    ASSERT_GE(chained, 1u);
    ContentTestWorld game(true);
    game.Start();
    LevelPlayer player(game.World());
    for (size_t i = 0; i < chained; ++i) {
        // The first level is built at start; each next one only through the win before it.
        ASSERT_TRUE(player.GoToLevel(static_cast<int>(i), i == 0 ? 600 : 60 * 10)) << "level " << i << " never came up";
        auto solution = LevelSolution::Load(game.World().Templates().AssetRoot(), levels[i].scene);
        ASSERT_TRUE(solution);
        LevelPlayer::Outcome outcome = player.PlaySolution(*solution, 60 * 60);
        ASSERT_TRUE(outcome.won) << levels[i].scene << ": " << outcome.note;
        EXPECT_TRUE(outcome.screenShown) << levels[i].scene;
    }
    for (int f = 0; f < 60 * 10 && !(game.World().FindComponents<Level>().size() == 1 && GameplayEventLog::InputEnabled()); ++f)
        player.Frame();
    EXPECT_EQ(ZDGameplay::GameProgressManager::CurrentLevel(), static_cast<int>(chained));
    EXPECT_EQ(game.World().FindComponents<Level>().size(), 1u) << "no level built after the last";
    EXPECT_TRUE(GameplayEventLog::InputEnabled());
}

// The first level poured in one stroke straight from the detonator into the barrel, at a speed
// (floor units a frame) from a slow drag to a fast swipe: the trail the spawner leaves must carry
// the fire all the way at every one of them.
class DragSpeedTest : public ::testing::TestWithParam<float> {};

TEST_P(DragSpeedTest, TheTrailOfAStrokeCarriesTheFireAtThisSpeed) {
    ContentTestWorld game(true);
    game.Start();
    LevelPlayer player(game.World());
    ASSERT_TRUE(player.GoToLevel(0, 600));
    // Begun beside the detonator's foot: a press on the plunger is the plunger's and pours nothing.
    std::string path = "[0.65, -3.3], ";
    for (float z = -3.3f + GetParam(); z < 2.7f; z += GetParam()) path += "[0, " + std::to_string(z) + "], ";
    path += "[0, 2.7]";
    LevelSolution stroke;
    stroke.scene = "J01";
    stroke.events = InputScript::Parse(R"([{"frame": 10, "type": "drag", "floorPath": [)" + path + R"(]},
        {"frame": 200, "type": "tap", "floor": [0, 1.1, -4.0], "holdFrames": 6}])", "stroke");
    LevelPlayer::Outcome outcome = player.PlaySolution(stroke, 60 * 12);
    EXPECT_TRUE(outcome.won) << "at " << GetParam() << " units a frame: " << outcome.note;
}

INSTANTIATE_TEST_SUITE_P(UnitsAFrame, DragSpeedTest, ::testing::Values(0.05f, 0.2f, 0.4f, 0.5f, 0.8f, 1.0f, 1.5f, 2.0f),
                         [](const auto& paramInfo) { return "Speed" + std::to_string(static_cast<int>(paramInfo.param * 100)); });

}  // namespace
