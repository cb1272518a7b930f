#pragma once

#include <string>

#include "app/GameSession.h"
#include "platform/window/Window.h"

// Runs the game in the desktop window: SDL2 window and input, the OpenGL renderer, SDL audio and
// game-controller haptics swapped into the session's World in place of the headless back-ends.
// The frame loop runs at the display's pace (or the target frame rate) until the window closes,
// the game quits, or the optional frame limit or screenshot frame is reached. F12 saves the frame
// as a PNG in the data folder's "screenshots" folder. The report's frame cost of a window frame
// runs from the start of its tick to the end of its buffer swap, so that it includes the drawing
// the driver finishes only when the frame is shown.
struct WindowRunOptions {
    SessionOptions session;
    engine::WindowOptions window;
    std::string screenshotFile;  // empty: no screenshot
    int screenshotFrame = 1;     // frame (from 1) whose image is written; the run then ends
    int frames = 0;              // stop after this many frames; 0: run until closed
    std::string inputFile;       // empty: none; else an input script played on top of the window's input
    std::string reportFile;      // empty: none; else the run's report (as headless) is written there at the end
    std::string recordFile;      // empty: none; else what the player did, as an input script (InputRecorder)
    int measureFrom = 1;         // the report's frame cost counts the frames from this one
};

class WindowRunner {
public:
    explicit WindowRunner(WindowRunOptions options);

    // Returns the process exit code. Throws std::runtime_error when no window can be opened
    // (no display, no OpenGL 3.3) and for content errors before the first frame.
    int Run();

private:
    void SwapInDeviceBackends(engine::World& world);
    bool WriteScreenshotIfDue(engine::World& world);
    void WriteAskedScreenshot(engine::World& world, const std::string& dataDirectory);

    WindowRunOptions m_options;
};
