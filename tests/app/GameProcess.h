#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/SaveData/BucketBase.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/store/SqliteSettingsBackend.h"
#include "support/TempFolder.h"

extern char** environ;

// The built game as a process of its own, headless, on a temporary folder of the test's own: its data folder is Dir()/"data", its report and its standard error go next to it.
// Runs may be made as an unprivileged user (nobody), so that file permissions hold also when the
// tests run as root; the folder then belongs to that user.
class GameProcess {
public:
    using Json = nlohmann::json;

    struct Options {
        int frames = 60;
        std::string input;     // the input script's text; empty: none
        bool asOtherUser = false;
        std::string dataDir;             // empty: Data()
        std::vector<std::string> extra;  // more command-line options
    };

    struct Result {
        int exitCode = -1;  // -1 when a signal ended it
        int signal = 0;
        Json report;        // null when none was written
        std::string log;    // standard error

        // The error lines of the report's log.
        std::vector<std::string> Errors() const {
            std::vector<std::string> out;
            if (report.contains("log"))
                for (const auto& line : report["log"])
                    if (line["level"] == "error") out.push_back(line["message"]);
            return out;
        }
        bool HasError(const std::string& fragment) const {
            for (const std::string& e : Errors())
                if (e.find(fragment) != std::string::npos) return true;
            return false;
        }
    };

    GameProcess() : m_folder("process"), m_dir(m_folder.Dir()) {
        std::filesystem::permissions(m_dir, std::filesystem::perms(0755));
        std::filesystem::create_directories(Data());
    }
    // A test may have taken the owner's rights away; the folder goes all the same.
    ~GameProcess() {
        std::error_code ignored;
        std::filesystem::permissions(Data(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::filesystem::path& Dir() const { return m_dir; }
    std::filesystem::path Data() const { return m_dir / "data"; }
    std::filesystem::path SettingsFile() const { return Data() / "settings.sqlite3"; }

    // Starts a run; Wait() or Signal() it.
    pid_t Start(const Options& options) {
        std::filesystem::remove(m_dir / "report.json");
        if (!options.input.empty()) std::ofstream(m_dir / "input.json") << options.input;
        std::vector<std::string> args;
        if (options.asOtherUser && geteuid() == 0) {
            Chown(m_dir, NOBODY);
            args = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        }
        for (const std::string& a : {std::string(FUSELINE_BINARY), std::string("--headless"), std::string("--frames"),
                                     std::to_string(options.frames), std::string("--data-dir"),
                                     options.dataDir.empty() ? Data().string() : options.dataDir,
                                     std::string("--report"), (m_dir / "report.json").string()})
            args.push_back(a);
        if (!options.input.empty()) {
            args.push_back("--input");
            args.push_back((m_dir / "input.json").string());
        }
        args.insert(args.end(), options.extra.begin(), options.extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string logFile = (m_dir / "stderr.log").string();
        posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
        return spawned == 0 ? pid : -1;
    }

    Result Wait(pid_t pid) {
        Result result;
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid) {
            if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
        }
        result.log = Read(m_dir / "stderr.log");
        std::string report = Read(m_dir / "report.json");
        if (!report.empty()) result.report = Json::parse(report, nullptr, false);
        return result;
    }

    Result Run(const Options& options) { return Wait(Start(options)); }

    // Waits until the run's standard error holds `text`, or `seconds` have passed.
    bool WaitForLog(const std::string& text, double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (Read(m_dir / "stderr.log").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // A store bucket's table as the settings file holds it now (read without writing), decoded
    // by the store's own codecs; empty when there is none.
    static ZDCore::Utils::JsonValue::Object StoredTable(const std::filesystem::path& settingsFile, const std::string& bucket) {
        std::vector<std::string> skipped;
        std::map<std::string, engine::SettingValue> entries;
        try {
            entries = engine::SqliteSettingsBackend::ReadOnly(settingsFile.string(), skipped);
        } catch (const std::exception&) {
            return {};
        }
        auto it = entries.find(bucket);
        if (it == entries.end() || !std::holds_alternative<std::string>(it->second)) return {};
        bool success = true;
        auto document = ZDCore::Utils::JsonSerializer::JsonDecode(std::get<std::string>(it->second), success);
        if (!success || !document.IsObject()) return {};
        std::string error;
        auto table = ZDCore::SaveData::BucketBase::BuildDecompressedData(document.AsObject(), error);
        return table.value_or(ZDCore::Utils::JsonValue::Object{});
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static constexpr uid_t NOBODY = 65534;

    static void Chown(const std::filesystem::path& root, uid_t user) {
        EXPECT_EQ(lchown(root.c_str(), user, user), 0) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            EXPECT_EQ(lchown(entry.path().c_str(), user, user), 0) << entry.path();
    }

    testsupport::TempFolder m_folder;
    std::filesystem::path m_dir;
};
