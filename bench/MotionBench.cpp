// Cost of the motion toolkit's per-frame work:
//   BM_SplinePointByArcLength/N   GetPoint on a spline of N curves with arc-length evaluation
//                                 (the shares are walked, O(curves)), t swept over the path
//   BM_SplinePointByParameter/N   the same path evaluated by equal shares, for the ratio
//   BM_PatternMovementsFrame/N    one World frame with N objects each running a Pattern of three
//                                 movements (a position, a rotation, a move along a spline)
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "motion/MotionTypes.h"
#include "motion/Spline.h"
#include "platform/EngineTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

struct MotionWorld {
    engine::TypeRegistry registry;
    std::unique_ptr<engine::World> world;

    MotionWorld() {
        engine::RegisterEngineTypes(registry);
        ZDGameplay::RegisterMotionTypes(registry);
        world = std::make_unique<engine::World>(registry);
        world->GetLog().SetEchoToStderr(false);
    }
    engine::SceneObject& Make(const std::string& json) {
        return world->Instantiate(*world->Templates().CompileText(json, "bench", false));
    }
};

// A winding path of `curves` curves: knots along z, swinging left and right.
std::string WindingSpline(int curves, bool distributed) {
    std::string points;
    for (int i = 0; i <= 3 * curves; ++i) {
        float z = static_cast<float>(i);
        float x = 2.0f * std::sin(z * 0.7f) + (i % 3 == 0 ? 0.0f : 0.5f);
        points += (i ? ", [" : "[") + std::to_string(x) + ", 0, " + std::to_string(z) + "]";
    }
    std::string modes;
    for (int i = 0; i <= curves; ++i) modes += i ? ", \"Free\"" : "\"Free\"";
    return R"({"name": "Path", "components": [{"type": "Spline", "m_points": [)" + points + R"(], "m_modes": [)" + modes +
           R"(], "m_distributedEvaluation": )" + (distributed ? "true" : "false") + "}]}";
}

void SplinePoints(benchmark::State& state, bool distributed) {
    MotionWorld motion;
    const auto& spline = *motion.Make(WindingSpline(static_cast<int>(state.range(0)), distributed)).GetComponent<ZDGameplay::Spline>();
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline.GetPoint(t));
        t += 0.0007f;
        if (t > 1) t -= 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SplinePointByArcLength(benchmark::State& state) { SplinePoints(state, true); }
void BM_SplinePointByParameter(benchmark::State& state) { SplinePoints(state, false); }
BENCHMARK(BM_SplinePointByArcLength)->Arg(50);
BENCHMARK(BM_SplinePointByParameter)->Arg(50);

const char* const kLinear = R"({"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]})";

// A mover with a pattern: along x and back, a half turn, then once round a short track.
std::string Mover(int index) {
    std::string curve = kLinear;
    return R"({"name": "Mover)" + std::to_string(index) + R"(", "position": [)" + std::to_string(index % 20) + ", 0, " +
           std::to_string(index / 20) + R"(], "children": [
        {"name": "Track", "components": [{"type": "Spline", "m_points": [[0,0,0], [1,0,1], [2,0,1], [3,0,0], [4,0,-1], [5,0,-1], [6,0,0]],
          "m_modes": ["Free", "Mirrored", "Free"], "m_distributedEvaluation": true}]},
        {"name": "Body", "components": [
          {"type": "Pattern", "m_pingpong": true, "m_timeOffset": )" + std::to_string(0.01 * index) + R"(},
          {"type": "PatternMovement", "m_type": "POSITION", "m_end": [2, 0, 0], "m_duration": 0.7, "m_curve": )" + curve + R"(},
          {"type": "PatternMovement", "m_type": "ROTATION", "m_end": [0, 180, 0], "m_duration": 0.5, "m_curve": )" + curve + R"(},
          {"type": "PatternMovement", "m_type": "SPLINE", "m_spline": "../Track", "m_duration": 1.3,
           "m_orientateToSplineDirection": true, "m_curve": )" + curve + R"(}]}]})";
}

void BM_PatternMovementsFrame(benchmark::State& state) {
    MotionWorld motion;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) motion.Make(Mover(i));
    motion.world->RunFrames(5);  // past the first frames: every pattern runs
    for (auto _ : state) motion.world->Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["movers"] = count;
}
BENCHMARK(BM_PatternMovementsFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
