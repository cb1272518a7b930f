// The built game stopped by SIGTERM, SIGINT or SIGHUP, headless and in the window: each quits as
// the quit event does, so what the game held in memory reaches the settings file and the report
// is written.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <string>
#include <thread>

#include "app/GameProcess.h"
#include "platform/window/WindowedGame.h"
#include "platform/window/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;
using ZDCore::Utils::JsonValue;

// A pause at frame 5 flushes; the resume at frame 6 counts a session that only a quit's flush
// stores.
const char* const kPauseAndResume = R"({"events": [{"frame": 5, "type": "pause"}, {"frame": 6, "type": "resume"}]})";

// Waits until the pause's flush is in the file, then a little for the resume to run.
bool WaitForThePause(const fs::path& settingsFile) {
    for (int i = 0; i < 600; ++i) {
        if (GameProcess::StoredTable(settingsFile, "BUCKET_USE_STATS").count("stats_session_finished_time_stamp")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int StoredSessions(const fs::path& settingsFile) {
    auto table = GameProcess::StoredTable(settingsFile, "BUCKET_USE_STATS");
    auto it = table.find("stats_session_count");
    return it == table.end() || !it->second.IsInt() ? -1 : it->second.AsInt();
}

std::string SignalName(int signal) {
    return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

class QuitSignalsEndToEndTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalsEndToEndTest, AHeadlessRunFlushesAndWritesItsReport) {
    GameProcess game;
    GameProcess::Options options;
    options.frames = 100000000;  // runs until the signal
    options.input = kPauseAndResume;
    pid_t pid = game.Start(options);
    ASSERT_TRUE(WaitForThePause(game.SettingsFile())) << "the pause never flushed";
    EXPECT_LT(StoredSessions(game.SettingsFile()), 1) << "the resumed session is not stored yet";
    kill(pid, GetParam());
    GameProcess::Result run = game.Wait(pid);

    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(StoredSessions(game.SettingsFile()), 1) << "the quit's flush stored the resumed session";
    ASSERT_TRUE(run.report.is_object()) << "no report\n" << run.log;
    EXPECT_EQ(run.report["store"]["BUCKET_USE_STATS"]["stats_session_count"], 1);
    EXPECT_NE(run.report["log"].dump().find(SignalName(GetParam()) + ": the game quits"), std::string::npos);
}

TEST_P(QuitSignalsEndToEndTest, TheWindowFlushesToo) {
    if (!enginetest::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    enginetest::XvfbDisplay display;
    ASSERT_TRUE(display.Start()) << display.Error();
    GameProcess game;
    std::ofstream(game.Dir() / "input.json") << kPauseAndResume;
    enginetest::WindowedGame window(display.Name(), (game.Dir() / "window.log").string());
    ASSERT_TRUE(window.Start({"--data-dir", game.Data().string(), "--input", (game.Dir() / "input.json").string(),
                              "--report", (game.Dir() / "report.json").string()}));
    ASSERT_TRUE(WaitForThePause(game.SettingsFile())) << window.Log();
    enginetest::WindowedGame::Exit exit = window.Stop(GetParam());

    ASSERT_TRUE(exit.exited) << "ended by signal " << exit.code << "\n" << window.Log();
    EXPECT_EQ(exit.code, 0) << window.Log();
    EXPECT_EQ(StoredSessions(game.SettingsFile()), 1);
    EXPECT_TRUE(fs::exists(game.Dir() / "report.json"));
}

INSTANTIATE_TEST_SUITE_P(EachQuitSignal, QuitSignalsEndToEndTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return SignalName(info.param); });

}  // namespace
