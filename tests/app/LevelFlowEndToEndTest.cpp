// The built game, headless, from the start-up scene, played through the pointer at floor points:
// a win and the next level, a loss and the same level again, a retry after pouring, the tutorial's
// hint held back until every checkpoint is reached, a restart after a win, and the level verifier.
// Each run is a process of its own on a data folder of the test's (the game's managers live once
// per process).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The J01 solution's stroke and firing (assets/Scenes/J01.solution.json), 30 frames in.
const char* const kWinJ01 = R"([
  {"frame": 40, "type": "drag", "floorPath": [[0.65, -3.3], [0, -2.4], [0, -1.5], [0, -0.6], [0, 0.3], [0, 1.2], [0, 2.1], [0, 2.7]]},
  {"frame": 90, "type": "tap", "floor": [0, 1.1, -4.0], "holdFrames": 6}])";

class LevelFlowEndToEndTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // One headless run of `frames` frames with the given events, on the data folder `data` (by
    // default a fresh one of the run's own).
    Json Run(const std::string& name, int frames, const std::string& events, std::string data = "") {
        fs::path input = m_dir / (name + "-input.json");
        std::ofstream(input) << R"({"events": )" << events << "}";
        return RunScript(name, frames, input.string(), std::move(data));
    }
    // The same with an input script file, and more command-line options.
    Json RunScript(const std::string& name, int frames, const std::string& input, std::string data = "",
                   const std::string& options = "") {
        if (data.empty()) data = name + "-data";
        fs::path report = m_dir / (name + ".json");
        std::string command = std::string(FUSELINE_BINARY) + " --headless --frames " + std::to_string(frames) +
                              " --data-dir " + (m_dir / data).string() + " --input " + input + " --report " +
                              report.string() + options + " 2>" + (m_dir / (name + ".log")).string();
        int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << command << "\n" << Read(m_dir / (name + ".log"));
        Json out = Json::parse(Read(report), nullptr, false);
        EXPECT_FALSE(out.is_discarded()) << "no report from " << command;
        EXPECT_EQ(out.value("handlerErrors", -1), 0) << name;
        return out;
    }
    // Frames of the events called `event` (with `argument`, when given), in order.
    static std::vector<long> Frames(const Json& report, const std::string& event, std::optional<bool> argument = {}) {
        std::vector<long> out;
        for (const auto& e : report["events"])
            if (e["event"] == event && (!argument || e["argument"] == *argument)) out.push_back(e["frame"].get<long>());
        return out;
    }
    static std::vector<std::string> GameScreenTexts(const Json& report) {
        for (const auto& s : report["screenTexts"])
            if (s["screen"] == "GameScreen") return s["texts"].get<std::vector<std::string>>();
        return {};
    }
    // A stroke back and forth between two floor points, one a frame, for `points` frames.
    static std::string ZigZag(int frame, double x0, double z0, double x1, double z1, int points) {
        std::string path;
        for (int i = 0; i < points; ++i) {
            bool far = i % 2 == 1;
            path += (i ? ", [" : "[") + std::to_string(far ? x1 : x0) + ", " + std::to_string(far ? z1 + 0.1 * (i % 7) : z0) + "]";
        }
        return R"({"frame": )" + std::to_string(frame) + R"(, "type": "drag", "floorPath": [)" + path + "]}";
    }

    testsupport::TempFolder m_temp{"flow"};
    const fs::path m_dir = m_temp.Dir();
};

TEST_F(LevelFlowEndToEndTest, AWinShowsTheLevelCompleteScreenASecondLaterAndThenLevelTwo) {
    Json done = Run("win", 520, kWinJ01);
    std::vector<long> wins = Frames(done, "LevelComplete");
    ASSERT_EQ(wins.size(), 1u) << done["events"].dump();
    long won = wins[0];
    EXPECT_GT(won, 100);  // after the fire has run up the trail and the barrel's second has passed
    EXPECT_TRUE(Frames(done, "GameOver").empty());
    // The level-complete screen switches pouring off when it comes, 1.0 s after the win; the new
    // game screen switches it on when the wipe hands back (the last switch of the run).
    std::vector<long> offs;
    for (long f : Frames(done, "ToggleInputEnabledEvent", false)) if (f > won) offs.push_back(f);
    ASSERT_EQ(offs.size(), 1u);
    EXPECT_NEAR(static_cast<double>(offs[0] - won), 60.0, 1.0);
    long lastOn = Frames(done, "ToggleInputEnabledEvent", true).back();
    EXPECT_GT(lastOn, offs[0] + 60);
    for (const auto& e : done["events"])
        if (e["event"] == "ToggleInputEnabledEvent" && e["frame"].get<long>() > lastOn) ADD_FAILURE() << e.dump();

    // Level 2 is built and shown.
    EXPECT_EQ(done["level"]["index"], 1);
    EXPECT_EQ(done["level"]["displayLevel"], 2);
    EXPECT_EQ(done["level"]["chunkScenes"], Json::array({"J03"}));
    EXPECT_EQ(done["level"]["enemiesStanding"], 3);
    EXPECT_EQ(done["level"]["grainsPoured"], 0);
    EXPECT_EQ(done["level"]["inputEnabled"], true);
    EXPECT_EQ(done["screens"], Json::array({"GameScreen"}));
    std::vector<std::string> texts = GameScreenTexts(done);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 2"), texts.end()) << done["screenTexts"].dump();
    for (const auto& scene : done["scenes"]) EXPECT_NE(scene, "J01");

    // The same run stopped on either side of the screen change.
    Json before = Run("before", static_cast<int>(won) + 58, kWinJ01);
    EXPECT_EQ(before["screens"], Json::array({"GameScreen"}));
    EXPECT_EQ(before["level"]["enemiesStanding"], 0);
    EXPECT_EQ(before["level"]["index"], 1);  // the counter moves at the win
    Json after = Run("after", static_cast<int>(won) + 62, kWinJ01);
    EXPECT_EQ(after["screens"], Json::array({"LevelCompleteScreen"}));
    EXPECT_EQ(after["level"]["chunkScenes"], Json::array({"J01"}));  // cleaned only under the wipe
}

TEST_F(LevelFlowEndToEndTest, TheAllowanceUsedUpAwayFromTheDetonatorLosesAndTheSameLevelReturns) {
    // Through both checkpoints but short of the barrel and away from the detonator (which leaves
    // the tutorial complete), then back and forth at the top left until the allowance runs out.
    std::string events = R"([{"frame": 30, "type": "drag", "floorPath": [[0, -2.0], [0, -1.0], [0, 0], [0, 1.2]]},)" +
                         ZigZag(50, -2.8, 5.0, -1.4, 5.6, 160) + "]";
    Json lost = Run("lost", 200, events);
    std::vector<long> losses = Frames(lost, "GameOver");
    ASSERT_EQ(losses.size(), 1u) << lost["events"].dump();
    EXPECT_GT(lost["level"]["grainsPoured"].get<int>(), 4000);
    EXPECT_TRUE(Frames(lost, "LevelComplete").empty());
    EXPECT_EQ(lost["screens"], Json::array({"GameScreen"}));  // the game-over screen comes 1.0 s later

    long lossFrame = losses[0];
    Json shown = Run("shown", static_cast<int>(lossFrame) + 62, events);
    EXPECT_EQ(shown["screens"], Json::array({"GameOverScreen"}));

    Json back = Run("back", static_cast<int>(lossFrame) + 300, events);
    EXPECT_EQ(back["screens"], Json::array({"GameScreen"}));
    EXPECT_EQ(back["level"]["index"], 0);
    EXPECT_EQ(back["level"]["displayLevel"], 1);
    EXPECT_EQ(back["level"]["chunkScenes"], Json::array({"J01"}));
    EXPECT_EQ(back["level"]["grainsPoured"], 0);
    EXPECT_EQ(back["level"]["enemiesStanding"], 1);
    EXPECT_EQ(back["level"]["inputEnabled"], true);
    std::vector<std::string> texts = GameScreenTexts(back);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 1"), texts.end());
    EXPECT_EQ(Frames(back, "GameOver").size(), 1u);  // one loss, one clean, one return
    EXPECT_GT(Frames(back, "ToggleInputEnabledEvent", true).back(), lossFrame + 60);
}

// The report's "sounds": every sound started, by clip name, with its frame.
std::vector<long> SoundFrames(const Json& report, const std::string& clip) {
    std::vector<long> out;
    for (const auto& s : report["sounds"])
        if (s["name"] == clip) out.push_back(s["frame"].get<long>());
    return out;
}

// A level's recorded solution as input events, played from frame `from` (when the level is
// playable).
std::string SolutionEvents(const std::string& scene, int from) {
    std::ifstream file(std::string(FUSELINE_ASSET_DIR) + "/Scenes/" + scene + ".solution.json");
    Json events = Json::parse(file, nullptr, true, true).at("events");
    for (Json& e : events) e["frame"] = e["frame"].get<int>() + from;
    return events.dump();
}

// The blast levels have a track of their own: won from the level before, the next level's music
// takes over once the wipe has built it, and the main loop comes back on the level after a blast
// level. The loop of a level is started once however the screens change.
TEST_F(LevelFlowEndToEndTest, TheBlastLevelsPlayTheirOwnMusicAndTheOtherLevelsTheMainLoop) {
    struct Row {
        const char* scene;
        int index;
        const char* first;
        const char* next;  // the track of the level after it
    };
    for (const Row& row : {Row{"J04", 4, "MusicMain", "MusicBlast"}, Row{"B01", 5, "MusicBlast", "MusicMain"}}) {
        SCOPED_TRACE(row.scene);
        Json done = RunScript(row.scene, 700, m_temp.Write(std::string(row.scene) + "-input.json",
                                                            R"({"events": )" + SolutionEvents(row.scene, 30) + "}"),
                              "", " --level " + std::to_string(row.index));
        std::vector<long> wins = Frames(done, "LevelComplete");
        ASSERT_EQ(wins.size(), 1u) << done["events"].dump();
        ASSERT_EQ(done["level"]["index"], row.index + 1);
        std::vector<long> first = SoundFrames(done, row.first), next = SoundFrames(done, row.next);
        ASSERT_EQ(first.size(), 1u) << done["sounds"].dump();
        EXPECT_LE(first[0], 2) << "the level's own music from its first frames";
        ASSERT_EQ(next.size(), 1u) << done["sounds"].dump();
        EXPECT_GT(next[0], wins[0] + 60) << "the next level's music comes with that level, after the wipe";
        for (const Json& sound : done["sounds"])
            if (sound["name"] == row.first || sound["name"] == row.next) {
                EXPECT_EQ(sound["channel"], 1) << sound.dump();
            }
    }
}

TEST_F(LevelFlowEndToEndTest, TheSoundsFollowThePlay) {
    Json done = Run("sounds", 520, kWinJ01);
    ASSERT_FALSE(done["sounds"].empty());
    // The music loop starts with the first game screen, on the music channel, and the second
    // level's game screen leaves it playing (one start in the whole run).
    const Json& music = done["sounds"][0];
    EXPECT_EQ(music["name"], "MusicMain");
    EXPECT_EQ(music["channel"], 1);
    EXPECT_EQ(music["group"], "Music");
    EXPECT_LE(music["frame"].get<long>(), 1);
    EXPECT_EQ(SoundFrames(done, "MusicMain").size(), 1u);
    // The pour starts with the stroke, on a frame where grains were placed (the press on the
    // detonator pours nothing).
    std::vector<long> poured = Frames(done, "GunpowderSpawnedEvent");
    std::vector<long> pours = SoundFrames(done, "Pour");
    ASSERT_EQ(pours.size(), 1u) << done["sounds"].dump();
    EXPECT_NE(std::find(poured.begin(), poured.end(), pours[0]), poured.end()) << pours[0];
    EXPECT_GE(pours[0], 40);
    EXPECT_LE(pours[0], 50);
    // No ignition at either level's load: once, when the detonator is let go over the trail.
    EXPECT_EQ(SoundFrames(done, "Ignite"), (std::vector<long>{96}));
    // The barrel's bang, and the win jingle in the frame of LevelComplete.
    std::vector<long> wins = Frames(done, "LevelComplete");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(SoundFrames(done, "LevelWin"), wins);
    ASSERT_EQ(SoundFrames(done, "Explosion").size(), 1u);
    EXPECT_GT(SoundFrames(done, "Explosion")[0], 96);
    EXPECT_TRUE(SoundFrames(done, "LevelLose").empty());
    for (const auto& s : done["sounds"]) EXPECT_NE(s["group"], "") << s.dump();  // every sound under a switch

    // Two strokes with a pause between them, the allowance used up by the second: the pour starts
    // again with it (it went quiet while no grains flowed), and the loss jingle plays with GameOver.
    std::string events = R"([{"frame": 30, "type": "drag", "floorPath": [[0, -2.0], [0, -1.0], [0, 0], [0, 1.2]]},)" +
                         ZigZag(50, -2.8, 5.0, -1.4, 5.6, 160) + "]";
    Json lost = Run("lost-sounds", 200, events);
    ASSERT_EQ(Frames(lost, "GameOver").size(), 1u);
    std::vector<long> lostPours = SoundFrames(lost, "Pour");
    ASSERT_EQ(lostPours.size(), 2u) << lost["sounds"].dump();
    EXPECT_LT(lostPours[0], 40);
    EXPECT_GE(lostPours[1], 50);
    EXPECT_EQ(SoundFrames(lost, "LevelLose"), Frames(lost, "GameOver"));
    EXPECT_TRUE(SoundFrames(lost, "Ignite").empty());
}

// A trail that wins slowly (about six seconds of fire, winding over the floor to the barrel), and
// once pouring is back the rest of the powder poured away from the detonator: the loss the used-up
// powder asks for waits for the fire, which wins. Poured away first, with the tutorial's path not
// followed, the whole allowance loses (nothing is left to do).
TEST_F(LevelFlowEndToEndTest, TheLossOfPowderUsedUpWaitsForAWinningFireAndComesWhenNothingIsLeft) {
    std::string winding = R"({"frame": 20, "type": "drag", "framesPerPoint": 1, "floorPath": [[0.65, -3.3])";
    std::vector<std::pair<double, double>> corners{{0.65, -3.3}, {0, -3}};
    for (int row = 0; row < 6; ++row) {
        double z = -3 + row, from = row % 2 ? 2.5 : -2.5;
        corners.insert(corners.end(), {{from, z}, {-from, z}});
    }
    corners.insert(corners.end(), {{0, 2.2}, {0, 2.7}});
    int points = 1;
    for (size_t i = 1; i < corners.size(); ++i) {
        auto [x0, z0] = corners[i - 1];
        auto [x1, z1] = corners[i];
        int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(x1 - x0, z1 - z0) / 0.4)));
        for (int s = 1; s <= steps; ++s, ++points)
            winding += ", [" + std::to_string(x0 + (x1 - x0) * s / steps) + ", " + std::to_string(z0 + (z1 - z0) * s / steps) + "]";
    }
    winding += "]}";
    const int fired = 20 + points + 20;
    std::string events = "[" + winding + R"(, {"frame": )" + std::to_string(fired) + R"(, "type": "tap", "floor": [0, 1.1, -4.0], "holdFrames": 6},)" +
                         ZigZag(fired + 192, -2.8, 5.0, -1.6, 5.6, 200) + "]";
    Json won = Run("slow-win", fired + 500, events);
    EXPECT_GT(won["level"]["index"].get<int>(), 0) << won["events"].dump();
    ASSERT_EQ(Frames(won, "LevelComplete").size(), 1u) << won["events"].dump();
    EXPECT_GT(Frames(won, "LevelComplete")[0], fired + 192 + 60) << "the fire wins after the rest was poured";
    EXPECT_TRUE(Frames(won, "GameOver").empty());

    Json lost = Run("poured-away", 300, "[" + ZigZag(20, -2.8, 5.0, -1.6, 5.6, 200) + "]");
    EXPECT_EQ(Frames(lost, "GameOver").size(), 1u) << lost["events"].dump();
    EXPECT_TRUE(Frames(lost, "LevelComplete").empty());
}

TEST_F(LevelFlowEndToEndTest, RetryAfterPouringBuildsTheLevelAfreshWithTheWholeAllowance) {
    // Half the trail, then the retry control at the top right of the 540 x 960 screen.
    Json retried = Run("retry", 200, R"([
        {"frame": 30, "type": "drag", "floorPath": [[0.65, -3.3], [0, -2.4], [0, -1.5]]},
        {"frame": 60, "type": "down", "x": 475, "y": 885}, {"frame": 61, "type": "up", "x": 475, "y": 885}])");
    EXPECT_EQ(retried["level"]["index"], 0);
    EXPECT_EQ(retried["level"]["chunkScenes"], Json::array({"J01"}));
    EXPECT_EQ(retried["level"]["grainsPoured"], 0);
    EXPECT_EQ(retried["level"]["enemiesStanding"], 1);
    EXPECT_EQ(retried["screens"], Json::array({"GameScreen"}));
    EXPECT_TRUE(Frames(retried, "GameOver").empty());
    EXPECT_TRUE(Frames(retried, "LevelComplete").empty());
    // The rebuilt level's tutorial starts again: a stroke through one checkpoint asks for no hint.
    Json again = Run("again", 400, R"([
        {"frame": 30, "type": "drag", "floorPath": [[0.65, -3.3], [0, -2.4], [0, -1.5]]},
        {"frame": 60, "type": "down", "x": 475, "y": 885}, {"frame": 61, "type": "up", "x": 475, "y": 885},
        {"frame": 200, "type": "drag", "floorPath": [[0.65, -3.3], [0, -2.4], [0, -1.5], [0, -0.7]]}])");
    EXPECT_TRUE(Frames(again, "ShowDetonateFTUEEvent").empty()) << again["events"].dump();
}

TEST_F(LevelFlowEndToEndTest, TheTutorialAsksForTheHintOnlyOnceEveryCheckpointIsReached) {
    Json run = Run("tutorial", 200, R"([
        {"frame": 30, "type": "drag", "floorPath": [[0.65, -3.3], [0, -2.4], [0, -1.5], [0, -0.8]]},
        {"frame": 80, "type": "drag", "floorPath": [[0, -0.8], [0, 0.1], [0, 1.0], [0, 1.6]]}])");
    // The first stroke ends at frame 34 having reached only the near checkpoint: no hint. The
    // second reaches the far one and ends at frame 84: the spawner asks, and the detonator, with
    // grains at its foot, plays its hand.
    EXPECT_EQ(Frames(run, "ShowDetonateFTUEEvent"), (std::vector<long>{84})) << run["events"].dump();
    EXPECT_TRUE(Frames(run, "GameOver").empty());
}

TEST_F(LevelFlowEndToEndTest, ARestartAfterAWinOpensTheNextLevel) {
    Json first = Run("first", 230, kWinJ01, "shared");
    ASSERT_EQ(Frames(first, "LevelComplete").size(), 1u);
    EXPECT_EQ(first["screens"], Json::array({"GameScreen"}));  // quit before the level-complete screen
    Json second = Run("second", 30, "[]", "shared");
    EXPECT_EQ(second["level"]["index"], 1);
    EXPECT_EQ(second["level"]["displayLevel"], 2);
    EXPECT_EQ(second["level"]["chunkScenes"], Json::array({"J03"}));
    std::vector<std::string> texts = GameScreenTexts(second);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 2"), texts.end()) << second["screenTexts"].dump();
}

TEST_F(LevelFlowEndToEndTest, AWholeAllowancePouredAsAFieldBurnsThrough) {
    std::string fixtures = std::string(FUSELINE_TEST_FIXTURES) + "/app/";
    Json level1 = RunScript("level1", 520, fixtures + "WinJ01.json", "field");
    ASSERT_EQ(level1["level"]["chunkScenes"], Json::array({"J03"}));
    // Level 2 twice from the same start: stopped just before the firing, and 1.9 s after it.
    fs::copy(m_dir / "field", m_dir / "field-copy", fs::copy_options::recursive);
    Json poured = RunScript("poured", 250, fixtures + "BurnFieldJ03.json", "field-copy");
    // The frame cost of the burning alone: the detonator is let go at frame 257.
    Json burnt = RunScript("burnt", 370, fixtures + "BurnFieldJ03.json", "field", " --measure-from 258");
    EXPECT_GT(poured["level"]["grainsPoured"].get<int>(), 4000);
    EXPECT_GT(poured["objects"].get<int>(), 4000);
    // What is left: the level, and the few grains at the edges that found no one left to light.
    EXPECT_LT(burnt["objects"].get<int>(), poured["objects"].get<int>() - 3800) << burnt["objects"];
    EXPECT_EQ(burnt["level"]["enemiesStanding"], 3);  // clear of the hazards: no one falls
    EXPECT_EQ(burnt["frameCost"]["frames"], 370 - 257);
    EXPECT_EQ(poured["frameCost"]["frames"], 250);
    EXPECT_LE(burnt["frameCost"]["medianMs"].get<double>(), burnt["frameCost"]["p99Ms"].get<double>());
}

// `fuseline verify-levels` on the shipped levels, and on a copy whose J03 solution never fires.
class VerifyLevelsTest : public LevelFlowEndToEndTest {
protected:
    int Verify(const std::string& extra, std::string& out) {
        // Four runs at a time: the suite's other tests run beside it.
        std::string command = std::string(FUSELINE_BINARY) + " verify-levels --jobs 4 --work-dir " + (m_dir / "work").string() + extra + " >" +
                              (m_dir / "verify.txt").string() + " 2>" + (m_dir / "verify.log").string();
        int status = std::system(command.c_str());
        out = Read(m_dir / "verify.txt") + Read(m_dir / "verify.log");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(VerifyLevelsTest, EveryShippedLevelIsWonByItsSolutionAndLostWithoutATrail) {
    std::string out;
    // One seed a pace: CI's own run of the verifier tries three.
    EXPECT_EQ(Verify(" --allow-missing --seeds 1", out), 0) << out;
    for (const char* row : {"1      J01    won", "2      J03    won", "3      J02    won", "4      J06    won", "5      J04    won"})
        EXPECT_NE(out.find(row), std::string::npos) << row << "\n" << out;
    EXPECT_EQ(out.find("undecided"), std::string::npos) << out;
}

TEST_F(VerifyLevelsTest, ASolutionThatDoesNotWinFailsTheCheck) {
    fs::path assets = m_dir / "assets";
    fs::copy(FUSELINE_ASSET_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Scenes" / "J03.solution.json") << R"({"scene": "J03",
        "events": [{"frame": 10, "type": "drag", "floorPath": [[-1.6, -3.4], [-0.9, -2.6]]}],
        "wastePath": [[1.2, -3.6], [2.6, -4.4]]})";
    std::string out;
    // Only the broken level and one sound one (by name and by index): the rest are left out.
    EXPECT_EQ(Verify(" --max-frames 900 --seeds 1 --levels J03,0 --assets " + assets.string(), out), 1) << out;
    EXPECT_NE(out.find("2      J03    undecided"), std::string::npos) << out;
    EXPECT_NE(out.find("1      J01    won"), std::string::npos) << out;
    EXPECT_EQ(out.find("J02"), std::string::npos) << out;
    EXPECT_NE(out.find("FAILED"), std::string::npos) << out;
}

// The small level of the fixtures in place of J01: a short trail to a barrel wins it; one bypass
// bends round to the barrel and wins too, the other pours away from it and loses.
class VerifyFixtureLevelTest : public VerifyLevelsTest {
protected:
    VerifyFixtureLevelTest() {
        fs::copy(FUSELINE_ASSET_DIR, m_assets, fs::copy_options::recursive);
        for (const char* file : {"J01.json", "J01.solution.json", "J01.bypasses.json"})
            fs::copy_file(std::string(FUSELINE_TEST_FIXTURES) + "/app/verify/" + file, m_assets / "Scenes" / file,
                          fs::copy_options::overwrite_existing);
    }
    std::string Assets() const { return " --assets " + m_assets.string(); }
    fs::path m_assets = m_dir / "assets";
};

TEST_F(VerifyFixtureLevelTest, ABypassThatWinsFailsTheCheckNamingItsPaceAndSeed) {
    std::string out;
    EXPECT_EQ(Verify(" --levels J01 --seeds 2" + Assets(), out), 1) << out;
    // The solution wins at every pace; the level fails on its bypass alone.
    std::string row = out.substr(out.find("1      J01    "));
    row = row.substr(0, row.find('\n'));
    EXPECT_EQ(row.rfind("1      J01    won", 0), 0u) << out;
    EXPECT_EQ(row.find("FAIL"), std::string::npos) << out;
    EXPECT_NE(row.find("WON 1 of 2"), std::string::npos) << out;
    for (const char* pace : {"quick", "flick"})
        for (const char* seed : {"5489", "5490"})
            EXPECT_NE(out.find(std::string("J01 bypass 'a bend to the barrel' at ") + pace + " (seed " + seed + "): won at frame"),
                      std::string::npos) << pace << " " << seed << "\n" << out;
    EXPECT_EQ(out.find("bypass 'away to the left' at"), std::string::npos) << out;
    EXPECT_NE(out.find("FAILED"), std::string::npos) << out;
}

TEST_F(VerifyFixtureLevelTest, ABypassMarkedPendingIsReportedButDoesNotFail) {
    fs::path file = m_assets / "Scenes" / "J01.bypasses.json";
    std::string text = Read(file);
    text.replace(text.find(R"({"name": "a bend)"), 1, R"({"pending": true, )");
    std::ofstream(file) << text;
    std::string out;
    EXPECT_EQ(Verify(" --levels J01 --seeds 1" + Assets(), out), 0) << out;
    EXPECT_NE(out.find("pending 1 of 2"), std::string::npos) << out;
    EXPECT_NE(out.find("J01 bypass 'a bend to the barrel' at quick (seed 5489): won"), std::string::npos) << out;
}

TEST_F(VerifyFixtureLevelTest, ACatalogueLevelWithoutASceneFailsUnlessMissingLevelsAreAllowed) {
    fs::remove(m_assets / "Scenes" / "J01.bypasses.json");
    std::string out;
    EXPECT_EQ(Verify(" --levels J01,J17 --seeds 1" + Assets(), out), 1) << out;
    EXPECT_NE(out.find("27     J17    FAILED: missing"), std::string::npos) << out;
    EXPECT_EQ(Verify(" --levels J01,J17 --seeds 1 --allow-missing" + Assets(), out), 0) << out;
    EXPECT_NE(out.find("27     J17    missing (not authored yet)"), std::string::npos) << out;
    EXPECT_NE(out.find("1 not authored yet"), std::string::npos) << out;
}

TEST_F(VerifyLevelsTest, AChosenLevelOutsideTheCatalogueIsNamedAndNothingRuns) {
    std::string out;
    EXPECT_EQ(Verify(" --levels J01,Z99", out), 2) << out;
    EXPECT_NE(out.find("level 'Z99' is neither a level scene of the catalogue"), std::string::npos) << out;
    EXPECT_EQ(out.find("J01    won"), std::string::npos) << out;
}

}  // namespace
