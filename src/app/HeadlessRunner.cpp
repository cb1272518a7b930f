#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>
#include <stdexcept>

#include "platform/scene/World.h"

namespace {
// Median and 99th percentile of the wall-clock cost of a frame, in milliseconds (nearest rank).
nlohmann::ordered_json FrameCost(std::vector<double> costs) {
    nlohmann::ordered_json out;
    out["frames"] = costs.size();
    if (costs.empty()) return out;
    std::sort(costs.begin(), costs.end());
    auto rank = [&](double q) { return costs[std::min(costs.size() - 1, static_cast<size_t>(q * double(costs.size())))]; };
    out["medianMs"] = rank(0.5);
    out["p99Ms"] = rank(0.99);
    out["maxMs"] = costs.back();
    return out;
}
}  // namespace

HeadlessRunner::HeadlessRunner(HeadlessOptions options) : m_options(std::move(options)) {}

nlohmann::ordered_json HeadlessRunner::Run() {
    InputScript script;
    if (!m_options.inputFile.empty()) script = InputScript::Load(m_options.inputFile);
    return Run(script);
}

nlohmann::ordered_json HeadlessRunner::Run(const InputScript& script) {
    // The log outlives the session: shutting the World down may still write lines.
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    GameSession session(m_options.session);
    engine::World& world = session.GetWorld();
    world.GetLog().AddSink([&log](const engine::LogLine& line) {
        log.push_back({{"frame", line.frame},
                       {"level", engine::LogLevelName(line.level)},
                       {"message", line.message},
                       {"context", line.context}});
    });
    session.Start();

    int frame = 0;
    std::vector<double> costs;
    costs.reserve(static_cast<size_t>(m_options.frames));
    while (frame < m_options.frames) {
        ++frame;
        bool goOn = script.Apply(frame, world);
        auto begin = std::chrono::steady_clock::now();
        world.Tick(FRAME_SECONDS);
        if (frame >= m_options.measureFrom)
            costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        if (!goOn) break;
    }
    session.Quit();

    nlohmann::ordered_json report;
    report["frames"] = frame;
    report["seed"] = m_options.session.seed;
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (engine::Scene* s : world.Scenes().LoadedScenes()) scenes.push_back(s->Name());
    report["scenes"] = scenes;
    report["objects"] = world.ObjectCount();
    report["frameCost"] = FrameCost(costs);
    report["handlerErrors"] = world.HandlerErrorCount();
    report["log"] = log;
    nlohmann::ordered_json sections = world.Report().Collect();
    for (auto& [name, value] : sections.items()) report[name] = value;

    if (!m_options.reportFile.empty()) {
        std::ofstream out(m_options.reportFile);
        if (!out) throw std::runtime_error(m_options.reportFile + ": cannot be written");
        out << report.dump(2) << "\n";
    }
    return report;
}
