/*
 * Runs the built game as a child process and hands its JSON report back to tests. Start writes the
 * input script, spawns a shell that becomes the game, and records where the report and error
 * output go; Wait reaps that process and parses the report, and Run chains the two. Both paths
 * belong to the latest Start, so finish one run before starting the next. The static helpers work
 * on a report or a settings file alone and need no run in progress.
 */
#include "app/HeadlessGame.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/SaveData/BucketBase.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/store/SqliteSettingsBackend.h"

// POSIX leaves this declaration to the program; passing it on lets the child inherit the tests'
// environment.
extern char** environ;

namespace apptest {

namespace {

constexpr uid_t NOBODY = 65534;

std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The recursive iterator leaves out the root itself, so that is changed first. lchown changes a
// symbolic link rather than its target, which keeps the change inside the folder.
void Chown(const std::filesystem::path& root, uid_t user) {
    EXPECT_EQ(lchown(root.c_str(), user, user), 0) << root;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        EXPECT_EQ(lchown(entry.path().c_str(), user, user), 0) << entry.path();
}

}  // namespace

nlohmann::json HeadlessGame::Run(const std::string& name, const std::string& options, const nlohmann::json& events,
                                 const std::string& data) {
    return Wait(Start(name, options, events, data));
}

pid_t HeadlessGame::Start(const std::string& name, const std::string& options, const nlohmann::json& events,
                          const std::string& data) {
    std::string input = m_folder.Write(name + "-input.json", nlohmann::json{{"events", events}}.dump());
    m_reportFile = m_folder.Path(name + ".json");
    // A report left by an earlier run of the same name would otherwise be taken for this run's if
    // the game wrote none.
    std::filesystem::remove(m_reportFile);
    m_errorsFile = m_folder.Path(name + ".log");
    std::string user;
    // Only root can give files away or switch user. This comes after the input script is written,
    // so that the script changes owner too.
    if (m_unprivileged && geteuid() == 0) {
        Chown(m_folder.Dir(), NOBODY);
        user = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    // exec: the process id is the game's own, so that a signal reaches it.
    std::string command = "exec " + user + FUSELINE_BINARY + " --headless --data-dir '" + m_folder.Path(data) +
                          "' --input '" + input + "' --report '" + m_reportFile + "' " + options + " 2>'" + m_errorsFile + "'";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns its error number directly. Success only means the shell was started; a
    // game that fails to start shows up in Status() and Errors().
    int spawned = posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    EXPECT_EQ(spawned, 0) << command;
    return spawned == 0 ? pid : -1;
}

nlohmann::json HeadlessGame::Wait(pid_t pid) {
    // Reset first, so a run that never started reads as -1 and not as the previous run's status.
    m_status = -1;
    if (pid <= 0 || waitpid(pid, &m_status, 0) != pid) return nullptr;
    if (!std::filesystem::exists(m_reportFile)) return nullptr;
    // With exceptions off, malformed text gives a discarded value instead of a throw; is_object()
    // is false for it.
    return nlohmann::json::parse(ReadFile(m_reportFile), nullptr, false);
}

ZDCore::Utils::JsonValue::Object HeadlessGame::StoredTable(const std::string& settingsFile, const std::string& bucket) {
    std::vector<std::string> skipped;
    std::map<std::string, engine::SettingValue> entries;
    // A settings file that cannot be read counts as having no table, like a missing bucket, a
    // value that is not text or a failed decode.
    try {
        entries = engine::SqliteSettingsBackend::ReadOnly(settingsFile, skipped);
    } catch (const std::exception&) {
        return {};
    }
    auto it = entries.find(bucket);
    if (it == entries.end() || !std::holds_alternative<std::string>(it->second)) return {};
    bool success = true;
    auto document = ZDCore::Utils::JsonSerializer::JsonDecode(std::get<std::string>(it->second), success);
    if (!success || !document.IsObject()) return {};
    std::string error;
    return ZDCore::SaveData::BucketBase::BuildDecompressedData(document.AsObject(), error)
        .value_or(ZDCore::Utils::JsonValue::Object{});
}

std::vector<std::string> HeadlessGame::LoggedErrors(const nlohmann::json& report) {
    std::vector<std::string> out;
    if (report.is_object() && report.contains("log"))
        for (const auto& line : report["log"])
            if (line["level"] == "error") out.push_back(line["message"]);
    return out;
}

std::string HeadlessGame::Errors() const { return ReadFile(m_errorsFile); }

nlohmann::json HeadlessGame::Button(const nlohmann::json& report, const std::string& path) {
    if (report.contains("buttons"))
        for (const nlohmann::json& button : report["buttons"])
            if (button["path"] == path) return button;
    ADD_FAILURE() << "no button " << path << " in the report: " << report.value("buttons", nlohmann::json()).dump(2);
    return nullptr;
}

// The centre is the corner plus half the size: x 100 and width 50 press at 125. A missing button
// has already failed the test in Button, and the empty list lets the run go on without input.
nlohmann::json HeadlessGame::Press(const nlohmann::json& report, const std::string& path, int frame) {
    nlohmann::json button = Button(report, path);
    if (button.is_null()) return nlohmann::json::array();
    const nlohmann::json& r = button["rect"];
    const double x = r["x"].get<double>() + r["width"].get<double>() / 2;
    const double y = r["y"].get<double>() + r["height"].get<double>() / 2;
    return {{{"frame", frame}, {"type", "down"}, {"x", x}, {"y", y}}, {{"frame", frame + 1}, {"type", "up"}, {"x", x}, {"y", y}}};
}

}  // namespace apptest
