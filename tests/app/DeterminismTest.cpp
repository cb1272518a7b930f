// The same input script with the same seed, on the same starting store, gives the same run: the
// same gameplay events at the same frames, the same figures where they fell, and the same store
// (but for the install time stamp, which is the wall clock's).
// Within one process (two worlds one after the other) and across processes (two headless runs of
// the built game). The script is level 7's recorded solution: a forked trail, three barrels, the
// level-complete screen and the next level built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "app/LevelPlayer.h"
#include "app/LevelSolution.h"
#include "play/ContentTestWorld.h"
#include "play/GameplayEventLog.h"
#include "play/hazards/Ragdoll.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int LEVEL = 6;  // "J07"

using testsupport::ReadText;

// Events (frame, name, argument) and where every enemy lies after one play in a world of its own.
Json PlayInThisProcess() {
    ContentTestWorld game(true);
    game.Start();
    LevelPlayer player(game.World());
    EXPECT_TRUE(player.GoToLevel(LEVEL, 600));
    auto solution = LevelSolution::Load(game.World().Templates().AssetRoot(), "J07");
    EXPECT_TRUE(solution);
    LevelPlayer::Outcome outcome = player.PlaySolution(*solution, 60 * 30);
    EXPECT_TRUE(outcome.won) << outcome.note;
    Json run;
    for (const auto& e : GameplayEventLog::Current()->Entries())
        run["events"].push_back({e.frame, e.event, e.argument});
    for (Ragdoll* enemy : game.World().FindComponents<Ragdoll>()) {
        engine::Vector3 p = enemy->GetTransform().Find("Hips")->Position();
        run["enemies"].push_back({enemy->GetSceneObject().Name(), p.x, p.y, p.z});
    }
    run["grains"] = outcome.grains;
    return run;
}

TEST(DeterminismTest, TwoRunsInOneProcessAreTheSame) {
    Json first = PlayInThisProcess(), second = PlayInThisProcess();
    ASSERT_GE(first["events"].size(), 3u);
    EXPECT_EQ(first["events"], second["events"]);
    EXPECT_EQ(first["enemies"], second["enemies"]);
    EXPECT_EQ(first["grains"], second["grains"]);
}

class DeterminismAcrossProcessesTest : public ::testing::Test {
protected:

    // The solution's events 40 frames into a headless run started on the level.
    fs::path Script() {
        std::string text = std::regex_replace(ReadText(fs::path(FUSELINE_ASSET_DIR) / "Scenes" / "J07.solution.json"),
                                              std::regex("^\\s*//.*$", std::regex::multiline), "");
        Json events = Json::parse(text)["events"];
        for (Json& e : events) e["frame"] = e["frame"].get<int>() + 40;
        fs::path file = m_folder.Dir() / "input.json";
        std::ofstream(file) << Json{{"events", events}}.dump();
        return file;
    }
    Json Run(const std::string& name, const fs::path& script, unsigned seed) {
        fs::path report = m_folder.Dir() / (name + ".json");
        std::string command = std::string(FUSELINE_BINARY) + " --headless --level " + std::to_string(LEVEL) +
                              " --frames 700 --seed " + std::to_string(seed) + " --data-dir " + (m_folder.Dir() / name).string() +
                              " --input " + script.string() + " --report " + report.string() + " 2>" +
                              (m_folder.Dir() / (name + ".log")).string();
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadText(m_folder.Dir() / (name + ".log"));
        Json out = Json::parse(ReadText(report), nullptr, false);
        EXPECT_FALSE(out.is_discarded()) << name;
        return out;
    }

    testsupport::TempFolder m_folder{"determinism"};
};

TEST_F(DeterminismAcrossProcessesTest, TwoRunsOfOneScriptReportTheSameEventsFramesAndStore) {
    fs::path script = Script();
    Json first = Run("first", script, 77), second = Run("second", script, 77);
    int wins = 0;
    for (const Json& e : first["events"]) wins += e["event"] == "LevelComplete";
    EXPECT_EQ(wins, 1) << first["events"];
    EXPECT_EQ(first["events"], second["events"]);
    // The install time is the wall clock's, the one value of the store that no script decides.
    for (Json* run : {&first, &second}) (*run)["store"]["BUCKET_USE_STATS"].erase("stats_install_time");
    EXPECT_EQ(first["store"], second["store"]);
    EXPECT_EQ(first["level"], second["level"]);
    EXPECT_EQ(first["level"]["index"], LEVEL + 1);  // the win moved the counter on, and stored it
}

}  // namespace
