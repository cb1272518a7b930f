// The built game stopped by SIGTERM, SIGINT or SIGHUP, headless and in the window: each quits as
// the quit event does (its flush included), exits normally and writes its report; a burst of them
// is one quit.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <string>
#include <thread>

#include "app/HeadlessGame.h"
#include "platform/window/WindowedGame.h"
#include "platform/window/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;
using ZDCore::Utils::JsonValue;

// A pause at frame 5 flushes; the resume at frame 6 counts a session.
const char* const kPauseAndResume = R"([{"frame": 5, "type": "pause"}, {"frame": 6, "type": "resume"}])";

// Waits until the pause's flush is in the file and the game's log (`log`) says the resume ran.
template <class Log>
bool WaitForThePauseAndResume(const std::string& settingsFile, Log log) {
    for (int i = 0; i < 1500; ++i) {
        if (apptest::HeadlessGame::StoredTable(settingsFile, "BUCKET_USE_STATS").count("stats_session_finished_time_stamp") &&
            log().find("input script: the application resumed") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int StoredSessions(const std::string& settingsFile) {
    auto table = apptest::HeadlessGame::StoredTable(settingsFile, "BUCKET_USE_STATS");
    auto it = table.find("stats_session_count");
    return it == table.end() || !it->second.IsInt() ? -1 : it->second.AsInt();
}

std::string SignalName(int signal) {
    return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

class QuitSignalsEndToEndTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalsEndToEndTest, AHeadlessRunFlushesAndWritesItsReport) {
    apptest::HeadlessGame game("signals");
    const std::string settings = game.Path("data/settings.sqlite3");
    pid_t pid = game.Start("run", "--frames 100000000", nlohmann::json::parse(kPauseAndResume));  // until the signal
    ASSERT_TRUE(WaitForThePauseAndResume(settings, [&] { return game.Errors(); })) << "the pause never flushed";
    kill(pid, GetParam());
    nlohmann::json report = game.Wait(pid);

    EXPECT_EQ(game.Status(), 0) << game.Errors();
    EXPECT_EQ(StoredSessions(settings), 1) << "the resumed session is stored";
    ASSERT_TRUE(report.is_object()) << "no report\n" << game.Errors();
    EXPECT_EQ(report["store"]["BUCKET_USE_STATS"]["stats_session_count"], 1);
    EXPECT_NE(report["log"].dump().find(SignalName(GetParam()) + ": the game quits"), std::string::npos);
}

TEST_P(QuitSignalsEndToEndTest, TheWindowFlushesToo) {
    if (!enginetest::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    enginetest::XvfbDisplay display;
    ASSERT_TRUE(display.Start()) << display.Error();
    apptest::HeadlessGame game("signals-window");  // its folder; the window runs with it
    const std::string settings = game.Path("data/settings.sqlite3");
    std::string input = game.Write("input.json", std::string(R"({"events": )") + kPauseAndResume + "}");
    enginetest::WindowedGame window(display.Name(), game.Path("window.log"));
    ASSERT_TRUE(window.Start({"--data-dir", game.Path("data"), "--input", input, "--report", game.Path("report.json")}));
    ASSERT_TRUE(WaitForThePauseAndResume(settings, [&] { return window.Log(); })) << window.Log();
    enginetest::WindowedGame::Exit exit = window.Stop(GetParam());

    ASSERT_TRUE(exit.exited) << "ended by signal " << exit.code << "\n" << window.Log();
    EXPECT_EQ(exit.code, 0) << window.Log();
    EXPECT_EQ(StoredSessions(settings), 1);
    EXPECT_TRUE(fs::exists(game.Path("report.json")));
}

// A closing terminal sends SIGHUP and SIGTERM within a millisecond: the game quits once, saving.
TEST(QuitSignalsBurstEndToEndTest, TwoSignalsTogetherQuitOnceAndSave) {
    apptest::HeadlessGame game("signals-burst");
    const std::string settings = game.Path("data/settings.sqlite3");
    pid_t pid = game.Start("run", "--frames 100000000", nlohmann::json::parse(kPauseAndResume));
    ASSERT_TRUE(WaitForThePauseAndResume(settings, [&] { return game.Errors(); })) << "the pause never flushed";
    kill(pid, SIGHUP);
    kill(pid, SIGTERM);
    nlohmann::json report = game.Wait(pid);

    EXPECT_EQ(game.Status(), 0) << "the second signal ended the game before it saved\n" << game.Errors();
    EXPECT_EQ(StoredSessions(settings), 1);
    ASSERT_TRUE(report.is_object()) << "no report\n" << game.Errors();
    std::string log = report["log"].dump();
    EXPECT_NE(log.find("SIGHUP: the game quits"), std::string::npos) << log;
    EXPECT_EQ(log.find("SIGTERM"), std::string::npos) << "the second signal is the same request: " << log;
}

INSTANTIATE_TEST_SUITE_P(EachQuitSignal, QuitSignalsEndToEndTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& paramInfo) { return SignalName(paramInfo.param); });

}  // namespace
