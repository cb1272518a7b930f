#pragma once

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Utils/JsonValue.h"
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
//
// Start() and Wait() make a run in the background (to signal it in between); with
// SetUnprivileged(true) runs are made as the user nobody when the tests run as root, so that
// file permissions hold, and the folder then belongs to that user.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& tag) : m_folder(tag) {}

    // Runs `fuseline --headless` with these options and input events (a JSON list); returns the
    // report, or null when the run wrote none. Status() and Errors() tell how it ended.
    nlohmann::json Run(const std::string& name, const std::string& options,
                       const nlohmann::json& events = nlohmann::json::array(), const std::string& data = "data");
    // The same run started in the background; its process id, or -1.
    pid_t Start(const std::string& name, const std::string& options,
                const nlohmann::json& events = nlohmann::json::array(), const std::string& data = "data");
    // Waits for a started run; its report, or null.
    nlohmann::json Wait(pid_t pid);
    void SetUnprivileged(bool unprivileged) { m_unprivileged = unprivileged; }
    // The wait status of the last run (0: exited with 0).
    int Status() const { return m_status; }
    // What the last run wrote to its standard error.
    std::string Errors() const;
    // A file or folder in the game's temporary folder ("data/settings.sqlite3").
    std::string Path(const std::string& relative) const { return m_folder.Path(relative); }
    // Writes a file there and returns its full path.
    std::string Write(const std::string& relative, const std::string& text) const { return m_folder.Write(relative, text); }

    // A store bucket's table as the settings file holds it now (read without writing, decoded by
    // the store's own codecs); empty when there is none.
    static ZDCore::Utils::JsonValue::Object StoredTable(const std::string& settingsFile, const std::string& bucket);
    // The error lines of a report's log.
    static std::vector<std::string> LoggedErrors(const nlohmann::json& report);

    // The report's entry of the button at `path`, or null (a test failure names what is there).
    static nlohmann::json Button(const nlohmann::json& report, const std::string& path);
    // A press at the centre of that button's rect on `frame` and its release on the next frame.
    static nlohmann::json Press(const nlohmann::json& report, const std::string& path, int frame);

private:
    testsupport::TempFolder m_folder;
    int m_status = -1;
    std::string m_errorsFile;
    std::string m_reportFile;
    bool m_unprivileged = false;
};

}  // namespace apptest
