#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "support/TempFolder.h"

namespace apptest {

// The built game, headless, one process per run (the game's managers live once per run), on a
// temporary folder of its own: each run's input script and report are files there, and every run
// uses the folder's data directory unless told otherwise, so a second run is a restart.
//
//   HeadlessGame game("settings");
//   nlohmann::json first = game.Run("first", "--frames 40");
//   nlohmann::json events = HeadlessGame::Press(first, "UICanvas/GameScreen/TopBar/SettingsButton", 50);
//   nlohmann::json second = game.Run("second", "--frames 80", events);
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& tag) : m_folder(tag) {}

    // Runs `fuseline --headless` with these options and input events (a JSON list); returns the
    // report, or null when the run wrote none. Status() and Errors() tell how it ended.
    nlohmann::json Run(const std::string& name, const std::string& options,
                       const nlohmann::json& events = nlohmann::json::array(), const std::string& data = "data");
    int Status() const { return m_status; }
    // What the last run wrote to its standard error.
    std::string Errors() const;
    // A file or folder in the game's temporary folder ("data/settings.sqlite3").
    std::string Path(const std::string& relative) const { return m_folder.Path(relative); }
    // Writes a file there and returns its full path.
    std::string Write(const std::string& relative, const std::string& text) const { return m_folder.Write(relative, text); }

    // The report's entry of the button at `path`, or null (a test failure names what is there).
    static nlohmann::json Button(const nlohmann::json& report, const std::string& path);
    // A press at the centre of that button's rect on `frame` and its release on the next frame.
    static nlohmann::json Press(const nlohmann::json& report, const std::string& path, int frame);

private:
    testsupport::TempFolder m_folder;
    int m_status = -1;
    std::string m_errorsFile;
};

}  // namespace apptest
