#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace engine {
class World;
}

// The headless runner's input: events by frame, read from a JSON file such as
//   {"events": [
//     {"frame": 10, "type": "down", "x": 270, "y": 300},
//     {"frame": 11, "type": "move", "x": 280, "y": 310},
//     {"frame": 20, "type": "up",   "x": 280, "y": 310},
//     {"frame": 30, "type": "pause"}, {"frame": 40, "type": "resume"},
//     {"frame": 50, "type": "lowMemory"}, {"frame": 60, "type": "quit"}
//   ]}
// Pointer positions are screen pixels, origin bottom left. An event for frame K is applied just
// before frame K runs (frames count from 1).
class InputScript {
public:
    enum class Type { Down, Move, Up, Pause, Resume, LowMemory, Quit };
    struct Event {
        int frame = 0;
        Type type = Type::Move;
        engine::Vector2 position;
    };

    // Throws std::runtime_error naming the file, the event index and the field at fault.
    static InputScript Load(const std::string& file);
    static InputScript Parse(const std::string& text, const std::string& label);

    void Add(Event event) { m_events.push_back(event); }
    // Applies the events of `frame` to the World (input queue, application events). Returns false
    // when a quit event asks the run to stop after this frame.
    bool Apply(int frame, engine::World& world) const;
    const std::vector<Event>& Events() const { return m_events; }

private:
    std::vector<Event> m_events;
};
