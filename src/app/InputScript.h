#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class World;
}

// The headless runner's input: events by frame, read from a JSON file such as
//   {"events": [
//     {"frame": 10, "type": "down", "x": 270, "y": 300},
//     {"frame": 11, "type": "move", "x": 280, "y": 310},
//     {"frame": 20, "type": "up",   "x": 280, "y": 310},
//     {"frame": 30, "type": "down", "floor": [0.5, 0, -2]},
//     {"frame": 40, "type": "drag", "floorPath": [[0, -4], [0, -3], [1, -2]], "framesPerPoint": 2},
//     {"frame": 90, "type": "tap", "floor": [0, 1, -4.5]},
//     {"frame": 30, "type": "pause"}, {"frame": 40, "type": "resume"},
//     {"frame": 50, "type": "lowMemory"}, {"frame": 55, "type": "back"}, {"frame": 60, "type": "quit"},
//     {"frame": 35, "type": "clock", "advanceMs": 1800000}, {"frame": 70, "type": "clock", "setMs": 1700000000000}
//   ]}
// Pointer positions are screen pixels, origin bottom left, or world points ("floor": [x, y, z];
// y is 0 on the floor's top) that are turned into screen points through the main camera when the
// event is applied, so the camera of that frame decides where the pointer is.
// A "drag" is a stroke along world points ("floorPath": [[x, z], ...] on the floor, or
// [[x, y, z], ...]): down at the first point on `frame`, a move to each next point every
// "framesPerPoint" frames (default 1), and, unless "release" is false, up at the last point one
// frame after the last move. A "tap" is a down and, "holdFrames" later (default 1), an up at the
// same place. A "back" is a press of the back button (Escape). A "clock" event moves the wall
// clock of epoch time stamps by "advanceMs" milliseconds (negative: back) or sets it to "setMs"
// milliseconds since 1970; from then on it moves with the frames (between a pause and a resume:
// time away). An event for frame K is applied just before frame K runs (frames count from 1).
class InputScript {
public:
    // Frames run from 1 to MAX_FRAME (some 19 days at 60 a second); "framesPerPoint",
    // "holdFrames" and the points of a drag count to MAX_COUNT.
    static constexpr int MAX_FRAME = 100'000'000;
    static constexpr int MAX_COUNT = 1'000'000;

    enum class Type { Down, Move, Up, Pause, Resume, LowMemory, Quit, Back, Clock };
    struct Event {
        int frame = 0;
        Type type = Type::Move;
        engine::Vector2 position;             // screen pixels, unless `world` is set
        std::optional<engine::Vector3> world; // a world point to find on the screen when applied
        int64_t clockMs = 0;                  // Clock: milliseconds to move the clock by, or to set
        bool clockSet = false;                // Clock: set it to clockMs instead of moving it

        // A pointer event at a world point (a floor point), found on the screen when applied.
        static Event AtWorld(int frame, Type type, const engine::Vector3& point) {
            Event event;
            event.frame = frame;
            event.type = type;
            event.world = point;
            return event;
        }
    };

    // A press, a move or a release of the pointer.
    static constexpr bool IsPointer(Type type) { return type == Type::Down || type == Type::Move || type == Type::Up; }

    // Throw std::runtime_error naming the file, the event index and the field at fault.
    static InputScript Load(const std::string& file);
    static InputScript Parse(const std::string& text, const std::string& label);
    // The events of an {"events": [...]} document (or of its "events" array itself).
    static InputScript FromJson(const nlohmann::json& doc, const std::string& label);

    void Add(Event event) { m_events.push_back(event); }
    // Adds every event of `other`, `frameOffset` frames later.
    void Append(const InputScript& other, int frameOffset);
    // Applies the events of `frame` to the World (input queue, application events). Returns false
    // when a quit event asks the run to stop after this frame. Throws std::runtime_error when a
    // world point is to be applied and the World has no main camera.
    bool Apply(int frame, engine::World& world) const;
    const std::vector<Event>& Events() const { return m_events; }
    // The last frame that has an event; 0 for an empty script.
    int LastFrame() const;

    // Where the main camera shows a world point, in screen pixels. Throws std::runtime_error
    // without a main camera.
    static engine::Vector2 WorldToScreen(engine::World& world, const engine::Vector3& point);

private:
    std::vector<Event> m_events;
};
