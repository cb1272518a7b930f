// A player's win of level 1 in the real window: the built game on a virtual display, driven
// through X with the mouse (xdotool) along the recorded solution of "J01": one stroke from the
// detonator to the barrel, a press and release on the detonator. The fire runs, the barrel goes
// off, the enemy falls, and level 2 comes up. F12 saves what the player sees, and --record what
// the player did, which the headless runner plays back to the same win at the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/LevelOnePixels.h"
#include "platform/render/PngFile.h"
#include "platform/window/WindowedGame.h"
#include "platform/window/XvfbDisplay.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using apptest::LevelOnePixels;
using apptest::Pixel;
using enginetest::WindowedGame;

using testsupport::ReadText;

engine::Vector3 FloorPoint(const Json& v) {
    if (v.size() == 2) return {v[0].get<float>(), 0.0f, v[1].get<float>()};
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

class WindowWinEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!enginetest::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        if (!WindowedGame::XdotoolInstalled()) GTEST_SKIP() << "xdotool is not installed (package xdotool)";
        ASSERT_TRUE(m_display.Start()) << m_display.Error();
    }

    enginetest::XvfbDisplay m_display;
    testsupport::TempFolder m_folder{"window-win"};
};

TEST_F(WindowWinEndToEndTest, TheMousePlaysLevelOneToAWinAndLevelTwoComesUp) {
    Json solution = Json::parse(ReadText(fs::path(FUSELINE_ASSET_DIR) / "Scenes" / "J01.solution.json"), nullptr, true, true);
    const Json& stroke = solution["events"][0];
    const Json& firing = solution["events"][1];
    ASSERT_EQ(stroke["type"], "drag");
    ASSERT_EQ(firing["type"], "tap");

    WindowedGame game(m_display.Name(), (m_folder.Dir() / "game.log").string());
    fs::path data = m_folder.Dir() / "data", report = m_folder.Dir() / "report.json", recording = m_folder.Dir() / "recording.json";
    ASSERT_TRUE(game.Start({"--data-dir", data.string(), "--report", report.string(), "--record", recording.string()}));
    std::string window = game.WaitForWindow();
    ASSERT_FALSE(window.empty()) << game.Log();
    std::string geometry = game.Xdotool("getwindowgeometry --shell " + window);
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d\nHEIGHT=%d", &width, &height), 2)
        << geometry;
    std::vector<engine::Vector3> points;
    for (const Json& point : stroke["floorPath"]) points.push_back(FloorPoint(point));
    points.push_back(FloorPoint(firing["floor"]));
    std::vector<Pixel> path = LevelOnePixels(width, height, m_folder.Dir() / "view-data", points);
    ASSERT_EQ(path.size(), points.size()) << "the floor points could not be placed in the window";
    Pixel detonator = path.back();
    path.pop_back();

    // The game's frames, counted by F12's pictures, pace the player: a recorded run steps 1/60 s a
    // frame, so game time runs behind the clock when frames take longer to draw, and a wait on the
    // clock would give the game fewer frames on a loaded machine.
    auto waitFrames = [&](long frames) {
        long now = game.TakePicture(data);
        ASSERT_GE(now, 0) << "F12 saved no picture\n" << game.Log();
        ASSERT_GE(game.WaitForFrame(data, now + frames), now + frames) << game.Log();
    };

    // The level builds in the first frames; the pointer waits inside the window at the first point.
    game.Xdotool("mousemove --window " + window + " " + std::to_string(path[0].x) + " " + std::to_string(path[0].y));
    ASSERT_GE(game.WaitForFrame(data, 120), 120) << game.Log();

    // The stroke as a hand draws it: the pointer pressed at the first point and moved in small
    // steps, about 60 a second, through every point of the path, then held still at the barrel for
    // 24 frames before it lets go. (Each frame pours only the start of the way the pointer moved in
    // it; without the pause, the last move of a slowly drawn frame left the trail short of the
    // barrel.)
    std::string moves = "mousedown 1";
    for (size_t i = 1; i < path.size(); ++i) {
        int steps = std::max(1, static_cast<int>(std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y) / 6));
        for (int s = 1; s <= steps; ++s) {
            int x = path[i - 1].x + (path[i].x - path[i - 1].x) * s / steps;
            int y = path[i - 1].y + (path[i].y - path[i - 1].y) * s / steps;
            moves += " sleep 0.016 mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y);
        }
    }
    int status = -1;
    game.Xdotool(moves, &status);
    ASSERT_EQ(status, 0) << "xdotool could not drive the pointer";
    waitFrames(24);
    game.Xdotool("mouseup 1", &status);
    ASSERT_EQ(status, 0);
    // A press and release on the detonator, each held for some frames.
    waitFrames(18);
    game.Xdotool("mousemove --window " + window + " " + std::to_string(detonator.x) + " " +
                     std::to_string(detonator.y) + " mousedown 1",
                 &status);
    ASSERT_EQ(status, 0);
    waitFrames(12);
    game.Xdotool("mouseup 1", &status);
    ASSERT_EQ(status, 0);

    // The fire's run, the explosion, the level-complete screen a second later, its wipe and the
    // next level take about five seconds of game time: six seconds after the firing are enough.
    const long fired = game.TakePicture(data);
    ASSERT_GE(fired, 0) << "F12 saved no picture\n" << game.Log();
    ASSERT_GE(game.WaitForFrame(data, fired + 360), fired + 360) << game.Log();
    const fs::path shotsFolder = data / "screenshots";
    WindowedGame::Exit exit = game.Stop();
    ASSERT_TRUE(exit.exited) << "ended by signal " << exit.code << " or did not stop within 30 s\n" << game.Log();
    ASSERT_EQ(exit.code, 0) << game.Log();

    Json out = Json::parse(ReadText(report), nullptr, false);
    ASSERT_FALSE(out.is_discarded()) << "no report\n" << game.Log();
    EXPECT_EQ(out["handlerErrors"], 0) << out["log"];
    int wins = 0, losses = 0, pouredBeforeTheWin = 0;
    for (const Json& e : out["events"]) {
        wins += e["event"] == "LevelComplete";
        losses += e["event"] == "GameOver";
        if (e["event"] == "GunpowderSpawnedEvent" && wins == 0) pouredBeforeTheWin = e["argument"].get<int>();
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_GT(pouredBeforeTheWin, 30) << "the mouse poured no trail";
    EXPECT_EQ(out["level"]["grainsPoured"], 0);  // level 2, untouched
    EXPECT_EQ(out["level"]["index"], 1);
    EXPECT_EQ(out["level"]["displayLevel"], 2);
    EXPECT_EQ(out["level"]["chunkScenes"], Json::array({"J03"}));
    EXPECT_EQ(out["screens"], Json::array({"GameScreen"}));
    std::vector<std::string> texts;
    for (const Json& s : out["screenTexts"])
        if (s["screen"] == "GameScreen") texts = s["texts"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 2"), texts.end()) << out["screenTexts"];

    // What the mouse did, recorded in floor points, played back headless on a fresh store: the same
    // win at the same frame.
    Json recorded = Json::parse(ReadText(recording), nullptr, false);
    ASSERT_FALSE(recorded.is_discarded()) << "no recording\n" << game.Log();
    EXPECT_EQ(recorded["recorded"]["level"], 0);
    fs::path replay = m_folder.Dir() / "replay.json";
    std::string command = std::string(FUSELINE_BINARY) + " --headless --level " +
                          std::to_string(recorded["recorded"]["level"].get<int>()) + " --frames " +
                          std::to_string(recorded["recorded"]["frames"].get<int>()) + " --data-dir " +
                          (m_folder.Dir() / "replay-data").string() + " --input " + recording.string() + " --report " +
                          replay.string() + " 2>" + (m_folder.Dir() / "replay.log").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(m_folder.Dir() / "replay.log");
    auto winFrames = [](const Json& r) {
        std::vector<long> frames;
        for (const Json& e : r["events"])
            if (e["event"] == "LevelComplete") frames.push_back(e["frame"].get<long>());
        return frames;
    };
    Json played = Json::parse(ReadText(replay), nullptr, false);
    ASSERT_FALSE(played.is_discarded());
    EXPECT_EQ(winFrames(played), winFrames(out)) << "the recording did not play back to the same win";
    EXPECT_EQ(winFrames(out).size(), 1u);

    // F12's pictures are the window's whole frame.
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(shotsFolder)) shots.push_back(entry.path());
    ASSERT_GE(shots.size(), 2u) << game.Log();
    engine::ImageRgba shot = engine::PngFile::Read(shots[0].string());
    EXPECT_EQ(shot.width, width);
    EXPECT_EQ(shot.height, height);
}

// A stroke begun just above the drawn plunger of level 1 (over the floor behind it, which the
// plunger hides from nothing) pours: the plunger takes presses only on what is drawn of it.
TEST_F(WindowWinEndToEndTest, APressJustAboveThePlungerPours) {
    WindowedGame game(m_display.Name(), (m_folder.Dir() / "game.log").string());
    fs::path data = m_folder.Dir() / "data", report = m_folder.Dir() / "report.json";
    ASSERT_TRUE(game.Start({"--data-dir", data.string(), "--report", report.string()}));
    std::string window = game.WaitForWindow();
    ASSERT_FALSE(window.empty()) << game.Log();
    std::string geometry = game.Xdotool("getwindowgeometry --shell " + window);
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d\nHEIGHT=%d", &width, &height), 2)
        << geometry;
    // The top of the handle, and a point over the floor just behind the detonator's body, which the
    // picture shows just above the handle.
    std::vector<Pixel> at = LevelOnePixels(width, height, m_folder.Dir() / "view-data", {{0, 1.13f, -4.0f}, {0, 1.2f, -3.5f}});
    ASSERT_EQ(at.size(), 2u);
    const Pixel handle = at[0], above = at[1];
    ASSERT_LT(above.y, handle.y) << "the point is not above the handle in the picture";
    ASSERT_LE(handle.y - above.y, height / 20) << "the point is not just above the handle";

    // The game's frames pace the pointer (see the test above): the level builds, the press there
    // and a short stroke away from the detonator, held a few frames before it lets go.
    auto waitFrames = [&](long frames) {
        long now = game.TakePicture(data);
        ASSERT_GE(now, 0) << "F12 saved no picture\n" << game.Log();
        ASSERT_GE(game.WaitForFrame(data, now + frames), now + frames) << game.Log();
    };
    game.Xdotool("mousemove --window " + window + " " + std::to_string(above.x) + " " + std::to_string(above.y));
    ASSERT_GE(game.WaitForFrame(data, 120), 120) << game.Log();
    std::string stroke = "mousedown 1";
    for (int s = 1; s <= 10; ++s)
        stroke += " sleep 0.03 mousemove --window " + window + " " + std::to_string(above.x - 4 * s) + " " +
                  std::to_string(above.y - 2 * s);
    int status = -1;
    game.Xdotool(stroke, &status);
    ASSERT_EQ(status, 0) << "xdotool could not drive the pointer";
    waitFrames(12);
    game.Xdotool("mouseup 1", &status);
    ASSERT_EQ(status, 0);
    waitFrames(6);
    WindowedGame::Exit exit = game.Stop();
    ASSERT_TRUE(exit.exited) << game.Log();
    ASSERT_EQ(exit.code, 0) << game.Log();

    Json out = Json::parse(ReadText(report), nullptr, false);
    ASSERT_FALSE(out.is_discarded()) << "no report\n" << game.Log();
    EXPECT_GT(out["level"]["grainsPoured"].get<int>(), 0) << "the press was taken by the plunger";
    for (const Json& s : out["sounds"]) EXPECT_NE(s["name"], "Ignite") << "the detonator fired";
    for (const Json& e : out["events"]) {
        if (e["event"] == "ToggleInputEnabledEvent") {
            EXPECT_TRUE(e["argument"].get<bool>()) << "the detonator fired";
        }
    }
}

}  // namespace
