/*
 * Plays a script against a fresh session frame by frame, times the ticks, and builds the report
 * once quit has been raised.
 */
#include "app/HeadlessRunner.h"

#include <chrono>

#include "app/RunReport.h"
#include "platform/app/QuitSignals.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

HeadlessRunner::HeadlessRunner(HeadlessOptions options) : m_options(std::move(options)) {}

nlohmann::ordered_json HeadlessRunner::Run() {
    // Without an input file the script stays empty; its Apply returns true, so the frame limit or
    // a signal ends the run.
    InputScript script;
    if (!m_options.inputFile.empty()) script = InputScript::Load(m_options.inputFile);
    return Run(script);
}

nlohmann::ordered_json HeadlessRunner::Run(const InputScript& script) {
    GameSession session(m_options.session);
    engine::World& world = session.GetWorld();
    RunReport report(world);
    session.Start();

    int frame = 0;
    while (frame < m_options.frames) {
        if (int signal = engine::QuitSignals::Requested()) {
            world.GetLog().Write(engine::LogLevel::Info, std::string(engine::QuitSignals::Name(signal)) + ": the game quits");
            break;
        }
        // Counted up before Apply, so the first tick is frame 1, the lowest frame a script may
        // name.
        ++frame;
        bool goOn = script.Apply(frame, world);
        auto begin = std::chrono::steady_clock::now();
        world.Tick(FRAME_SECONDS);
        if (frame >= m_options.measureFrom)
            report.AddFrameCost(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        // Tested after the tick, so the frame that holds a quit event still runs and is counted.
        if (!goOn) break;
    }
    session.Quit();

    nlohmann::ordered_json out = report.Build(frame, m_options.session.seed);
    if (!m_options.reportFile.empty()) RunReport::Write(out, m_options.reportFile);
    return out;
}
