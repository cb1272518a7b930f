// The frame cost of a burning level with the shipped content, so that a change of the game's
// templates, levels or fire cannot make it dearer unseen: level 2 ("J03": three enemies, a barrel,
// dynamite) with its whole allowance poured as one field from the detonator's foot and fired
// (tests/fixtures/app/BurnFieldJ03.json, after WinJ01.json has won level 1), measured over the
// 113 frames from frame 258 while some 4000 grains burn. The same run as
// `fuseline --headless --frames 370 --input BurnFieldJ03.json --measure-from 258`.
//
// Counters: the median and 99th percentile of a frame's wall time and of its thread CPU time, the
// grains that burnt away during the measured frames, and the objects left at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "platform/scene/World.h"

namespace {

namespace fs = std::filesystem;

constexpr int LEVEL_ONE_FRAMES = 520;  // level 1 won, level 2 up
constexpr int FIRST_MEASURED = 258;    // the detonator is let go at frame 257
constexpr int LAST_FRAME = 370;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    size_t i = std::min(values.size() - 1, size_t(p * double(values.size())));
    return values[i];
}

void BurningLevelFrame(benchmark::State& state) {
    const std::string fixtures = std::string(FUSELINE_TEST_FIXTURES) + "/app/";
    fs::path data = fs::temp_directory_path() / ("fuseline-bench-burn-" + std::to_string(::getpid()));
    fs::remove_all(data);

    // Untimed: level 1 won by the game in a process of its own (the game's managers outlive a
    // session in its process), so that this one starts on level 2.
    std::string command = std::string(FUSELINE_BINARY) + " --headless --frames " + std::to_string(LEVEL_ONE_FRAMES) +
                          " --data-dir '" + data.string() + "' --input '" + fixtures + "WinJ01.json' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError(("level 1 did not run: " + command).c_str());
        return;
    }

    SessionOptions options;
    options.dataDirectory = data.string();
    InputScript script = InputScript::Load(fixtures + "BurnFieldJ03.json");
    std::vector<double> wall, cpu;
    size_t before = 0, after = 0;
    {
        GameSession session(options);
        engine::World& world = session.GetWorld();
        session.Start();
        int frame = 0;
        while (frame + 1 < FIRST_MEASURED) {
            script.Apply(++frame, world);
            world.Tick(HeadlessRunner::FRAME_SECONDS);
        }
        before = world.ObjectCount();
        for (auto _ : state) {
            script.Apply(++frame, world);
            double cpuStart = ThreadSeconds();
            auto start = std::chrono::steady_clock::now();
            world.Tick(HeadlessRunner::FRAME_SECONDS);
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpu.push_back(ThreadSeconds() - cpuStart);
            wall.push_back(seconds);
            state.SetIterationTime(seconds);
        }
        after = world.ObjectCount();
        session.Quit();
    }
    fs::remove_all(data);
    state.counters["frame_median_ms"] = Percentile(wall, 0.5) * 1e3;
    state.counters["frame_p99_ms"] = Percentile(wall, 0.99) * 1e3;
    state.counters["cpu_median_ms"] = Percentile(cpu, 0.5) * 1e3;
    state.counters["cpu_p99_ms"] = Percentile(cpu, 0.99) * 1e3;
    state.counters["burnt"] = double(before) - double(after);
    state.counters["objects_left"] = double(after);
}
BENCHMARK(BurningLevelFrame)
    ->Iterations(LAST_FRAME - FIRST_MEASURED + 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
