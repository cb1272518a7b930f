// Cost of a rendered frame of a busy level: 5000 gunpowder grains (one shared material, a tenth
// of them burning with their own copies), a lit floor, and a canvas with gauges and labels.
// Argument 0: grains as "smallsphere", 1: as the finer "sphere".
//   BM_RenderFrameNull    the headless renderer: gathering the frame and counting draw calls
//   BM_RenderFrameOpenGL  the OpenGL back-end in a real window (run under Xvfb with
//                         LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software renderer); each iteration is
//                         one World frame, the GPU's work finished, and the buffer swap
// Counters: drawCalls and instances of the frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/EngineTypes.h"
#include "platform/camera/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

namespace {

constexpr int GRAINS = 5000;

const char* const kInstancedGrain = R"({"name": "Grain", "scale": [0.12, 0.12, 0.12],
  "components": [{"type": "MeshRenderer", "mesh": "MESH", "material": {"name": "Grain", "_BaseColor": "#303030"}}]})";

const char* const kScene = R"({"name": "Level", "children": [
  {"name": "Camera", "position": [0, 9, -9], "rotation": [45, 0, 0],
   "components": [{"type": "Camera", "m_backgroundColor": [0.55, 0.75, 0.95, 1]}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.1}]},
  {"name": "Environment", "components": [{"type": "RenderEnvironment",
     "settings": {"fog": true, "fogColor": [0.55, 0.75, 0.95], "fogStart": 12, "fogEnd": 40}}]},
  {"name": "Floor", "scale": [14, 1, 14], "components": [{"type": "MeshRenderer", "mesh": "plane",
     "material": {"_BaseColor": [0.85, 0.8, 0.6]}}]},
  {"name": "Hud", "components": [{"type": "Canvas"},
     {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]}],
   "children": [
     {"name": "Powder", "components": [{"type": "RectNode", "anchoredPosition": [0, 400], "sizeDelta": [400, 40]},
        {"type": "Image", "sprite": "Rounded", "color": [0.2, 0.2, 0.2, 0.8]}]},
     {"name": "PowderFill", "components": [{"type": "RectNode", "anchoredPosition": [0, 400], "sizeDelta": [392, 32]},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.6, "color": [1, 0.6, 0.1, 1]}]},
     {"name": "Timer", "components": [{"type": "RectNode", "anchoredPosition": [200, 300], "sizeDelta": [80, 80]},
        {"type": "Image", "sprite": "Circle", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.7}]},
     {"name": "Level", "components": [{"type": "RectNode", "anchoredPosition": [0, 340], "sizeDelta": [300, 50]},
        {"type": "Text", "text": "Level <b>12</b>", "fontSize": 36, "alignment": "MiddleCenter", "color": [1, 1, 1, 1]}]},
     {"name": "Hint", "components": [{"type": "RectNode", "anchoredPosition": [0, -380], "sizeDelta": [460, 120]},
        {"type": "Text", "text": "Drag over the floor to pour the gunpowder, then press the detonator.", "fontSize": 28,
         "alignment": "MiddleCenter", "color": [0.1, 0.1, 0.1, 1]}]}
   ]}
]})";

// The scene with its grains laid out on the floor in front of the camera.
struct BusyLevel {
    engine::TypeRegistry registry;
    std::unique_ptr<engine::World> world;
    engine::Renderer* renderer = nullptr;

    explicit BusyLevel(const std::string& grainMesh) {
        engine::RegisterEngineTypes(registry);
        world = std::make_unique<engine::World>(registry);
        world->GetLog().SetEchoToStderr(false);
        world->AddSystem<engine::UiSystem>();
        renderer = &world->AddSystem<engine::Renderer>(*world);
        world->Instantiate(*world->Templates().CompileText(kScene, "render bench scene", false));
        std::string grainJson = kInstancedGrain;
        grainJson.replace(grainJson.find("MESH"), 4, grainMesh);
        auto grain = world->Templates().CompileText(grainJson, "render bench grain", false);
        for (int i = 0; i < GRAINS; ++i) {
            engine::SceneObject& g = world->Instantiate(*grain);
            g.GetTransform().SetPosition({-6.0f + 0.12f * static_cast<float>(i % 100), 0.06f, -3.0f + 0.12f * static_cast<float>(i / 100)});
            if (i % 10 == 0) g.GetComponent<engine::MeshRenderer>()->GetMaterial().SetColor("_EmissionColor", {1, 0.7f, 0, 1});
        }
    }
};

void Report(benchmark::State& state, const engine::Renderer& renderer) {
    state.counters["drawCalls"] = renderer.LastStats().drawCalls;
    state.counters["instances"] = renderer.LastStats().instances;
}

// The grains' mesh by the benchmark's argument.
std::string GrainMesh(const benchmark::State& state) { return state.range(0) == 0 ? "smallsphere" : "sphere"; }

void BM_RenderFrameNull(benchmark::State& state) {
    BusyLevel level(GrainMesh(state));
    for (auto _ : state) level.world->Tick(1.0f / 60.0f);
    Report(state, *level.renderer);
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMillisecond)->Arg(0);

void BM_RenderFrameOpenGL(benchmark::State& state) {
    std::unique_ptr<engine::Window> window;
    // A busy X server now and then refuses the connection of a repetition's new window; one
    // repetition without a window would abort a run with --benchmark_repetitions.
    for (int attempt = 1; !window; ++attempt) {
        try {
            engine::WindowOptions options;
            options.vsync = false;
            window = std::make_unique<engine::Window>(options);
        } catch (const std::exception& e) {
            if (attempt < 10 && std::getenv("DISPLAY")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
            state.SkipWithError((std::string("no window (run under Xvfb): ") + e.what()).c_str());
            return;
        }
    }
    {
        BusyLevel level(GrainMesh(state));
        window->UpdateScreen(*level.world);
        level.renderer->SetBackend(engine::CreateRenderBackend(engine::RenderBackendKind::OpenGL));
        level.world->Tick(1.0f / 60.0f);  // first frame uploads meshes and glyphs
        for (auto _ : state) {
            window->PumpEvents(*level.world);
            level.world->Tick(1.0f / 60.0f);
            glFinish();
            window->SwapBuffers();
        }
        Report(state, *level.renderer);
        state.SetLabel(GrainMesh(state) + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
}
// A fixed number of frames (about 3 s under Mesa's software renderer): with a minimum time
// instead, Google Benchmark gives each repetition its own iteration count and aborts a run with
// --benchmark_repetitions.
BENCHMARK(BM_RenderFrameOpenGL)->Unit(benchmark::kMillisecond)->Iterations(80)->Arg(0)->Arg(1);

}  // namespace
