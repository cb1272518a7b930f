// The three kinds of frame of a busy level with the shipped content, so that a change of the
// engine, the game's templates, levels or fire cannot make one of them dearer unseen. Level 2
// ("J03": three enemies, a barrel, dynamite) with its whole allowance poured as one field from the
// detonator's foot and fired (tests/fixtures/app/BurnFieldJ03.json, after WinJ01.json has won
// level 1), the same run as `fuseline --headless --frames 370 --input BurnFieldJ03.json`:
//   PouringLevelFrame   frames  40-190  some 4000 grains poured, falling and coming to rest
//   RestingLevelFrame   frames 200-250  the poured field at rest, nothing pressed
//   BurningLevelFrame   frames 258-370  the field burning, from the frame after the firing
//
// Counters: the median and 99th percentile of a frame's wall time and of its thread CPU time, the
// objects at the start and the end of the measured frames.
//
// Instructions: under callgrind the measured frames alone are collected, so
//   valgrind --tool=callgrind --collect-atstart=no build/fuseline-bench --benchmark_filter=RestingLevelFrame
// collects exactly the instructions of frames 200-250 (bench/frame-instructions --profile does
// this and prints where they go).
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "ScratchFolder.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "platform/scene/World.h"

namespace {

namespace fs = std::filesystem;

constexpr int LEVEL_ONE_FRAMES = 520;  // level 1 won, level 2 up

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

// A data folder where the game has won level 1, made once per process by the game itself in a
// process of its own (the game's managers outlive a session in its process); empty when it failed.
struct WonLevelOneFolder {
    std::string path;
    WonLevelOneFolder() {
        std::string data = ScratchFolder("fuseline-bench-level-one");
        std::string command = std::string(FUSELINE_BINARY) + " --headless --frames " +
                              std::to_string(LEVEL_ONE_FRAMES) + " --data-dir '" + data + "' --input '" +
                              FUSELINE_TEST_FIXTURES + "/app/WinJ01.json' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) path = data;
        else fs::remove_all(data);
    }
    ~WonLevelOneFolder() {
        if (!path.empty()) fs::remove_all(path);
    }
};

const std::string& WonLevelOne() {
    static const WonLevelOneFolder folder;
    return folder.path;
}

// Plays the burn field up to frame `first`, then measures one frame per iteration.
void LevelFrames(benchmark::State& state, int first) {
    if (WonLevelOne().empty()) {
        state.SkipWithError("level 1 did not run");
        return;
    }
    std::string data = ScratchFolder("fuseline-bench-level-frame");
    fs::copy(WonLevelOne(), data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    SessionOptions options;
    options.dataDirectory = data;
    InputScript script = InputScript::Load(std::string(FUSELINE_TEST_FIXTURES) + "/app/BurnFieldJ03.json");
    std::vector<double> wall, cpu;
    size_t before = 0, after = 0;
    {
        GameSession session(options);
        engine::World& world = session.GetWorld();
        session.Start();
        int frame = 0;
        while (frame + 1 < first) {
            script.Apply(++frame, world);
            world.Tick(HeadlessRunner::FRAME_SECONDS);
        }
        before = world.ObjectCount();
        for (auto _ : state) {
            script.Apply(++frame, world);
            double cpuStart = ThreadSeconds();
            auto start = std::chrono::steady_clock::now();
            CALLGRIND_TOGGLE_COLLECT;
            world.Tick(HeadlessRunner::FRAME_SECONDS);
            CALLGRIND_TOGGLE_COLLECT;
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
    state.counters["objects_before"] = double(before);
    state.counters["objects_after"] = double(after);
}

void PouringLevelFrame(benchmark::State& state) { LevelFrames(state, 40); }
void RestingLevelFrame(benchmark::State& state) { LevelFrames(state, 200); }
void BurningLevelFrame(benchmark::State& state) { LevelFrames(state, 258); }

BENCHMARK(PouringLevelFrame)->Iterations(190 - 40 + 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RestingLevelFrame)->Iterations(250 - 200 + 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BurningLevelFrame)->Iterations(370 - 258 + 1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
