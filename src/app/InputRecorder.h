#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class World;
}

// Records what the player does in the window as an input script that the headless runner plays
// back to the same result (`fuseline --record FILE`):
//   {"recorded": {"level": 5, "seed": 5489, "screen": [540, 960], "frames": 812},
//    "events": [{"frame": 31, "type": "down", "floor": [0.12, 0, -3.3]}, {"frame": 32, "type": "move", ...}, ...]}
// After every frame it reads the pointer as the game saw it in that frame: a press, the position
// while held, a release. A position is kept as the floor point under the pointer (the plane y = 0
// seen through the main camera of that frame), so the script means the same pour on a screen of
// another size; a pointer that points above the horizon, or a frame without a main camera, keeps
// its screen pixels. "recorded" says where to play it back: the level index the run started on
// (--level) and the seed (--seed); the window's steps are then a fixed 1/60 s like the headless
// runner's, so that frame numbers mean the same time in both.
class InputRecorder {
public:
    InputRecorder(std::string file, int startLevel, uint32_t seed);

    // The pointer of the frame that has just run.
    void AfterFrame(engine::World& world);
    // Writes the script; throws std::runtime_error naming the file when it cannot be written.
    void Write(int frames) const;
    const nlohmann::ordered_json& Events() const { return m_events; }

private:
    void Add(int frame, const char* type, engine::World& world);

    std::string m_file;
    int m_startLevel;
    uint32_t m_seed;
    int m_screenWidth = 0, m_screenHeight = 0;
    nlohmann::ordered_json m_events = nlohmann::ordered_json::array();
};
