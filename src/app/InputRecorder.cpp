/*
 * Turns the pointer state of each finished frame into script events and writes them out as JSON at
 * the end. AfterFrame decides which events a frame gives, Add finds their position and stores
 * them, and Write saves the list with the last seen screen size.
 */
#include "app/InputRecorder.h"

#include <fstream>
#include <stdexcept>

#include "platform/camera/Camera.h"
#include "platform/scene/World.h"

InputRecorder::InputRecorder(std::string file, int startLevel, uint32_t seed)
    : m_file(std::move(file)), m_startLevel(startLevel), m_seed(seed) {}

void InputRecorder::AfterFrame(engine::World& world) {
    const engine::Input& input = world.GetInput();
    m_screenWidth = world.GetScreen().Width();
    m_screenHeight = world.GetScreen().Height();
    int frame = static_cast<int>(world.GetTime().FrameCount());
    // A press hides a move in the same frame, and a still pointer adds nothing. The release is
    // tested apart, so a press and release within one frame give both events, in that order.
    if (input.PointerWentDown()) Add(frame, "down", world);
    else if (input.PointerHeld() && input.PointerChanged()) Add(frame, "move", world);
    if (input.PointerReleased()) Add(frame, "up", world);
}

void InputRecorder::Add(int frame, const char* type, engine::World& world) {
    nlohmann::ordered_json event;
    event["frame"] = frame;
    event["type"] = type;
    engine::Vector2 pixel = world.GetInput().PointerPosition();
    engine::Camera* camera = engine::Camera::Main(world);
    engine::Ray ray = camera ? camera->ScreenPointToRay(pixel) : engine::Ray();
    // The ray must point clearly downwards: a level one would divide by zero below, and a nearly
    // level one would land extremely far away.
    if (ray.direction.y < -1e-4f) {
        // Height over descent gives the distance along the ray: from y = 12 with a direction y of
        // -0.8 it is 15.
        engine::Vector3 floor = ray.GetPoint(-ray.origin.y / ray.direction.y);
        event["floor"] = {floor.x, 0.0f, floor.z};
    } else {
        event["x"] = pixel.x;
        event["y"] = pixel.y;
    }
    m_events.push_back(std::move(event));
}

void InputRecorder::Write(int frames) const {
    nlohmann::ordered_json doc;
    doc["recorded"] = {{"level", m_startLevel}, {"seed", m_seed}, {"screen", {m_screenWidth, m_screenHeight}},
                       {"frames", frames}};
    doc["events"] = m_events;
    std::ofstream out(m_file);
    if (!out) throw std::runtime_error("--record: cannot write " + m_file);
    // One event a line: a recording is read and trimmed by hand when it becomes a level's solution.
    out << "{\"recorded\": " << doc["recorded"].dump() << ",\n \"events\": [";
    for (size_t i = 0; i < m_events.size(); ++i) out << (i ? ",\n  " : "\n  ") << m_events[i].dump();
    out << "\n]}\n";
    if (!out) throw std::runtime_error("--record: cannot write " + m_file);
}
