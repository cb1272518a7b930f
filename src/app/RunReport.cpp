/*
 * Gathers the log and the frame costs of a run and writes them out as JSON with the state of the
 * world. The constructor adds a sink to the world's log that fills m_log, Build puts this together
 * with the counts and the world's own sections, and Text and Write bring it to a file. The world
 * must outlive the report, whose destructor still uses its log.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "platform/scene/World.h"
#include "platform/ui/ButtonReport.h"
#include "platform/ui/TextReport.h"

namespace {
// Median and 99th percentile of the cost of a frame, in milliseconds (nearest rank).
nlohmann::ordered_json FrameCost(std::vector<double> costs) {
    nlohmann::ordered_json out;
    out["frames"] = costs.size();
    // Without frames only the count of 0 is reported, since the ranks and back() need at least one
    // value.
    if (costs.empty()) return out;
    std::sort(costs.begin(), costs.end());
    // With 10 costs, 0.5 gives index 5, the sixth smallest. The min keeps the index inside the
    // vector.
    auto rank = [&](double q) { return costs[std::min(costs.size() - 1, static_cast<size_t>(q * double(costs.size())))]; };
    out["medianMs"] = rank(0.5);
    out["p99Ms"] = rank(0.99);
    out["maxMs"] = costs.back();
    return out;
}
}  // namespace

RunReport::RunReport(engine::World& world) : m_world(world) {
    // The sink keeps `this`, so the destructor has to remove it before the object is gone.
    m_sink = world.GetLog().AddSink([this](const engine::LogLine& line) {
        m_log.push_back({{"frame", line.frame},
                         {"level", engine::LogLevelName(line.level)},
                         {"message", line.message},
                         {"context", line.context}});
    });
}

RunReport::~RunReport() { m_world.GetLog().RemoveSink(m_sink); }

nlohmann::ordered_json RunReport::Build(int frames, uint32_t seed) const {
    nlohmann::ordered_json report;
    report["frames"] = frames;
    report["seed"] = seed;
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (engine::Scene* s : m_world.Scenes().LoadedScenes()) scenes.push_back(s->Name());
    report["scenes"] = scenes;
    report["objects"] = m_world.ObjectCount();
    report["frameCost"] = FrameCost(m_frameCosts);
    report["handlerErrors"] = m_world.HandlerErrorCount();
    report["log"] = m_log;
    nlohmann::ordered_json sections = m_world.Report().Collect();
    // A section named like a field set above replaces it, while "buttons" and "texts" are set
    // later and replace a section of that name.
    for (auto& [name, value] : sections.items()) report[name] = value;
    report["buttons"] = engine::ButtonReport::Collect(m_world);
    report["texts"] = engine::TextReport::Collect(m_world);
    return report;
}

std::string RunReport::Text(const nlohmann::ordered_json& report) {
    // Every section already reports strict UTF-8; should one not, the report is still written.
    return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void RunReport::Write(const nlohmann::ordered_json& report, const std::string& file) {
    std::ofstream out(file);
    if (!out) throw std::runtime_error(file + ": cannot be written");
    out << Text(report) << "\n";
    if (!out) throw std::runtime_error(file + ": writing the report failed");
}
