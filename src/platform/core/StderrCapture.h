#pragma once

#include <cstdio>
#include <string>

namespace engine {

// Holds back what the process writes to its standard error (file descriptor 2, where C libraries
// print their own diagnostics) from construction until Finish(), which puts the console back and
// returns the text. Wrapped round a call into a library that talks on the console (the audio
// library probing sound devices that are not there), so that its chatter can be kept in the log
// instead. Everything written to descriptor 2 meanwhile is held, from any thread, so keep the
// call short. When the console cannot be redirected, nothing is held and Finish() returns "".
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();  // puts the console back if Finish() was not called
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Restores descriptor 2 and returns what was written to it since construction. Once only:
    // later calls return "".
    std::string Finish();

private:
    int m_console = -1;      // descriptor 2 as it was, kept open while it is redirected
    FILE* m_held = nullptr;  // the anonymous temporary file that takes the writes
};

}  // namespace engine
