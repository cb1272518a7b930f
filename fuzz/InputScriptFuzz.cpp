// The headless runner's input script reader on any text, and the events it reads applied to a
// World with a main camera.
//
// The only error is a std::runtime_error naming the text's label; every event read lies within
// the frames a run can reach, with finite positions, and applying the events of each frame
// throws nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "app/InputScript.h"
#include "platform/camera/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

const char* const LABEL = "fuzz-input.json";

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    try {
        script = InputScript::Parse(text, LABEL);
    } catch (const std::runtime_error& e) {
        fuzzcheck::Check(std::string(e.what()).rfind(LABEL, 0) == 0, std::string("an error that does not name the file: ") + e.what());
        return 0;
    }

    // A frame's events may end a drag or a tap after MAX_FRAME by at most one count.
    const int lastReachable = InputScript::MAX_FRAME + InputScript::MAX_COUNT + 1;
    std::set<int> frames;
    for (const InputScript::Event& e : script.Events()) {
        fuzzcheck::Check(e.frame >= 1 && e.frame <= lastReachable, "an event at frame " + std::to_string(e.frame));
        fuzzcheck::Check(!e.world || Finite(*e.world), "a world point that is not finite");
        fuzzcheck::Check(std::isfinite(e.position.x) && std::isfinite(e.position.y), "a screen point that is not finite");
        frames.insert(e.frame);
    }
    fuzzcheck::Check(script.LastFrame() == (frames.empty() ? 0 : *frames.rbegin()), "LastFrame is not the last event's frame");

    if (frames.empty()) return 0;
    engine::TypeRegistry registry;
    engine::World world(registry);
    world.GetLog().SetEchoToStderr(false);
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 12, -10});
    camera.AddComponent<engine::Camera>();
    for (int frame : frames) script.Apply(frame, world);
    return 0;
}
