/*
 * Starts the game through the shell, one process after another, and compares the store sections of
 * their JSON reports. Between the two runs the settings are also opened in this process, so a
 * value that reached the report but not the disk shows up before the second start. The order
 * matters, because each start counts a boot in the shared data and the second run's expected table
 * is derived from the first's.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/SaveData/SaveDataManager.h"
#include "core/SaveData/StoreReport.h"
#include "platform/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Two runs of the built game on one data folder: the second process must see exactly what the
// first one flushed at its pause and quit.
class PersistenceEndToEndTest : public ::testing::Test {
protected:

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the game is started.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_dir / name) << text; }

    // Report, input and log are named after the run, while the data folder is shared by all runs.
    // The call blocks until the game exits, so the report is complete when read; a missing or
    // malformed one makes parse throw and ends the test.
    nlohmann::json Run(const std::string& name, int frames, const std::string& input) {
        std::string report = (m_dir / (name + ".json")).string();
        std::string command = std::string(FUSELINE_BINARY) + " --headless --frames " + std::to_string(frames) +
                              " --data-dir " + (m_dir / "data").string() + " --report " + report;
        if (!input.empty()) {
            Write(name + "-input.json", input);
            command += " --input " + (m_dir / (name + "-input.json")).string();
        }
        command += " 2>" + (m_dir / (name + ".log")).string();
        int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << command << "\n" << Read(name + ".log");
        return nlohmann::json::parse(Read(name + ".json"));
    }
    std::string Read(const std::string& name) {
        std::ifstream in(m_dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempFolder m_temp{"persistence"};
    const fs::path m_dir = m_temp.Dir();
};

TEST_F(PersistenceEndToEndTest, ASecondProcessSeesExactlyWhatTheFirstFlushed) {
    nlohmann::json first = Run("first", 30, R"({"events": [
        {"frame": 5, "type": "pause"}, {"frame": 7, "type": "resume"}, {"frame": 12, "type": "quit"}]})");
    // The quit at frame 12 ends the run before its limit of 30.
    ASSERT_EQ(first["frames"], 12);
    ASSERT_EQ(first["handlerErrors"], 0) << first["log"].dump(2);
    const nlohmann::json& stats1 = first["store"]["BUCKET_USE_STATS"];
    EXPECT_EQ(stats1["stats_boot_count"], 1);
    EXPECT_EQ(stats1["stats_session_count"], 1);
    for (const char* section : {"sounds", "haptics", "popups"}) EXPECT_TRUE(first.contains(section)) << section;

    // What is on disk now, read by this process: the first run's tables, value for value.
    {
        // The inner block destroys this store and its settings before the second process starts on
        // the same folder.
        engine::SettingsStore settings = engine::SettingsStore::OpenInDirectory((m_dir / "data").string());
        ZDCore::SaveData::SaveDataManager store(settings);
        store.Initialise(nullptr);
        nlohmann::ordered_json disk = ZDCore::SaveData::StoreReport::StoreSection(store);
        for (const char* bucket : {"BUCKET_DEVICE", "BUCKET_USE_STATS", "Audio", "BUCKET_HAPTIC_MANAGER"})
            EXPECT_EQ(nlohmann::json(disk[bucket]), first["store"][bucket]) << bucket;
    }

    nlohmann::json second = Run("second", 3, "");
    const nlohmann::json& stats2 = second["store"]["BUCKET_USE_STATS"];
    // Its own boot is the only change to what the first run left.
    nlohmann::json expected = stats1;
    // Both runs use the same binary, so the per-version counter rises to 2 along with the total.
    expected["stats_boot_count"] = 2;
    expected["stats_boot_count_this_version"] = 2;
    EXPECT_EQ(stats2, expected);
    for (const auto& [bucket, table] : first["store"].items()) {
        if (bucket != "BUCKET_USE_STATS") {
            EXPECT_EQ(second["store"][bucket], table) << bucket;
        }
    }
}

}  // namespace
