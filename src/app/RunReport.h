#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class World;
}

// The JSON report of a run (headless or in the window; its fields are listed in the README):
// collects the World's log lines and the wall-clock cost of the measured frames while the run
// goes on, and joins them with the World's report sections at the end. Make it before the session
// starts, so that the start-up scene's log lines are in it.
class RunReport {
public:
    explicit RunReport(engine::World& world);
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void AddFrameCost(double milliseconds) { m_frameCosts.push_back(milliseconds); }
    // The report of a run of `frames` frames whose first random seed was `seed`.
    nlohmann::ordered_json Build(int frames, uint32_t seed) const;
    // The report's text, indented; text that is not UTF-8 shows as U+FFFD, so it is always written.
    static std::string Text(const nlohmann::ordered_json& report);
    // Writes `report` to `file`; throws naming the file when it cannot be written.
    static void Write(const nlohmann::ordered_json& report, const std::string& file);

private:
    engine::World& m_world;
    int m_sink = 0;
    nlohmann::ordered_json m_log = nlohmann::ordered_json::array();
    std::vector<double> m_frameCosts;
};
