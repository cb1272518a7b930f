// Two games on one data folder, headless and in the window: the second is refused before it
// starts (it would write its own memory over the first one's progress at every flush), and a
// killed game leaves no lock behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/HeadlessGame.h"
#include "platform/store/DataFolderLock.h"
#include "platform/window/WindowedGame.h"
#include "platform/window/XvfbDisplay.h"

namespace {

// The last argument of parse lets the fixture carry comments. A missing fixture reads as empty
// text, on which parse throws, so a test stops here instead of playing on without input.
nlohmann::json WinJ01Events() {
    std::ifstream in(std::string(FUSELINE_TEST_FIXTURES) + "/app/WinJ01.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, true, true)["events"];
}

// Reads the level counter from the settings file itself, while a game may still be running. A
// missing entry and one that is not an integer both give -1, which cannot be taken for the level 1
// the tests wait for.
int StoredLevel(const std::string& settingsFile) {
    auto table = apptest::HeadlessGame::StoredTable(settingsFile, "BUCKET_GAMEPLAYSUBMODULE");
    auto it = table.find("progress_manager_level");
    return it == table.end() || !it->second.IsInt() ? -1 : it->second.AsInt();
}

// Waits (up to a minute) until the first game's win is in the settings file.
bool WaitForTheWin(const std::string& settingsFile) {
    // 1200 tries with 50 ms between them make 60 seconds, plus the time the reads take.
    for (int i = 0; i < 1200; ++i) {
        if (StoredLevel(settingsFile) == 1) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Whether some process holds the folder's lock now.
bool Locked(const std::string& dataFolder) {
    std::string path = dataFolder + "/" + engine::DataFolderLock::LOCK_FILE_NAME;
    // Opened without O_CREAT, so the probe never makes the lock file itself; a folder without one
    // counts as not locked.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A shared request fails at once, without blocking, while another process holds the lock
    // exclusively. If it succeeds, the close below gives the lock back.
    bool locked = flock(fd, LOCK_SH | LOCK_NB) != 0;
    close(fd);
    return locked;
}

// A second game, headless on the first one's folder (its own files beside): refused, naming the
// folder and the holder.
void ExpectRefused(const apptest::HeadlessGame& first, pid_t holder) {
    apptest::HeadlessGame second("one-folder-second");
    nlohmann::json report = second.Run("second", "--frames 60", nlohmann::json::array(), first.Path("data"));
    EXPECT_TRUE(report.is_null()) << "the second game ran and wrote a report";
    // An ordinary exit with code 1 tells a refusal from a crash, which would end in a signal.
    EXPECT_TRUE(WIFEXITED(second.Status()) && WEXITSTATUS(second.Status()) == 1) << second.Errors();
    std::string errors = second.Errors();
    EXPECT_NE(errors.find("the data folder " + first.Path("data") + " is in use by another game (process " +
                          std::to_string(holder) + ")"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("--data-dir"), std::string::npos) << "it says what to do: " << errors;
}

TEST(DataFolderEndToEndTest, ASecondHeadlessGameIsRefusedAndTheFirstKeepsItsWin) {
    apptest::HeadlessGame game("one-folder");
    const std::string settings = game.Path("data/settings.sqlite3");
    // The frame count is far beyond what the test needs, so the game still holds the folder until
    // the signal ends it.
    pid_t first = game.Start("first", "--frames 100000000", WinJ01Events());
    ASSERT_TRUE(WaitForTheWin(settings)) << "the first game never won";

    ExpectRefused(game, first);
    // Checked while the first game still runs: its own later writes could otherwise hide a win
    // that the second game had overwritten.
    EXPECT_EQ(StoredLevel(settings), 1) << "the refused game wrote over the first one's win";

    kill(first, SIGTERM);
    nlohmann::json firstReport = game.Wait(first);
    EXPECT_EQ(game.Status(), 0);
    EXPECT_EQ(StoredLevel(settings), 1);
    ASSERT_TRUE(firstReport.is_object());
    EXPECT_EQ(firstReport["level"]["index"], 1);
}

TEST(DataFolderEndToEndTest, AKilledGameLeavesNoLockBehind) {
    apptest::HeadlessGame game("killed-holder");
    const std::string settings = game.Path("data/settings.sqlite3");
    pid_t first = game.Start("first", "--frames 100000000", WinJ01Events());
    ASSERT_TRUE(WaitForTheWin(settings));
    // Without this check the test would also pass for a game that never took the lock.
    ASSERT_TRUE(Locked(game.Path("data")));
    kill(first, SIGKILL);
    // kill only sends the signal. Waiting for the process to end makes sure its descriptors are
    // closed, and with them its lock gone, before the probe below.
    game.Wait(first);

    EXPECT_FALSE(Locked(game.Path("data")));
    // This run gets no input events, so the level 1 in its report can only come from the store.
    nlohmann::json next = game.Run("next", "--frames 30");
    EXPECT_EQ(game.Status(), 0) << game.Errors();
    ASSERT_TRUE(next.is_object());
    EXPECT_EQ(next["level"]["index"], 1) << "the killed game's win is there";
}

TEST(DataFolderEndToEndTest, TheWindowAndAHeadlessGameRefuseEachOther) {
    if (!enginetest::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    enginetest::XvfbDisplay display;
    ASSERT_TRUE(display.Start()) << display.Error();

    // A window holds the folder: a headless game is refused.
    {
        apptest::HeadlessGame game("window-first");
        const std::string settings = game.Path("data/settings.sqlite3");
        std::string input = game.Write("win.json", nlohmann::json{{"events", WinJ01Events()}}.dump());
        // In this half the HeadlessGame only supplies the folder and the paths; the process that
        // holds the lock is the window's.
        enginetest::WindowedGame window(display.Name(), game.Path("window.log"));
        ASSERT_TRUE(window.Start({"--data-dir", game.Path("data"), "--input", input}));
        ASSERT_TRUE(WaitForTheWin(settings)) << window.Log();
        ExpectRefused(game, window.Pid());
        EXPECT_EQ(StoredLevel(settings), 1);
        enginetest::WindowedGame::Exit exit = window.Stop(SIGTERM);
        EXPECT_TRUE(exit.exited && exit.code == 0) << window.Log();
        EXPECT_EQ(StoredLevel(settings), 1);
    }
    // A headless game holds it: the window is refused before it opens.
    {
        // A new game with a name of its own, so that the win stored in the first half cannot
        // satisfy the wait below.
        apptest::HeadlessGame game("headless-first");
        const std::string settings = game.Path("data/settings.sqlite3");
        pid_t first = game.Start("first", "--frames 100000000", WinJ01Events());
        ASSERT_TRUE(WaitForTheWin(settings));
        enginetest::WindowedGame window(display.Name(), game.Path("window.log"));
        // Start succeeds even for a game that will be refused; the refusal shows in the exit code
        // that Wait returns.
        ASSERT_TRUE(window.Start({"--data-dir", game.Path("data")}));
        enginetest::WindowedGame::Exit exit = window.Wait();
        EXPECT_TRUE(exit.exited && exit.code == 1) << window.Log();
        EXPECT_NE(window.Log().find("is in use by another game (process " + std::to_string(first) + ")"),
                  std::string::npos)
            << window.Log();
        EXPECT_EQ(window.Xdotool("search --name Fuseline"), "") << "a refused game showed a window";
        EXPECT_EQ(StoredLevel(settings), 1);
        kill(first, SIGTERM);
        game.Wait(first);
        EXPECT_EQ(game.Status(), 0);
        EXPECT_EQ(StoredLevel(settings), 1);
    }
}

}  // namespace
