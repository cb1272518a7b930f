#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/InputScript.h"

// Runs the game without window, audio device or GPU at a fixed 1/60 s per frame, from the
// start-up scene, driven by an input script, and describes the run as a JSON report (see the
// README for its fields).
struct HeadlessOptions {
    SessionOptions session;
    int frames = 600;
    std::string inputFile;   // empty: no input
    std::string reportFile;  // empty: no report file
    int measureFrom = 1;     // the report's frame cost counts the frames from this one
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(HeadlessOptions options);

    // Runs the frames (or until a quit event), raises quit, and returns the report. Content
    // errors and bad scripts throw before the first frame.
    nlohmann::ordered_json Run();
    // Same, with a script given directly.
    nlohmann::ordered_json Run(const InputScript& script);

    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

private:
    HeadlessOptions m_options;
};
