#pragma once

namespace engine {

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C, a closed terminal or session) as a request to quit.
// Install() is called once by the program's main before any window exists (SDL then leaves these
// signals to it); the runners ask Requested() once a frame and leave their loop, so the game quits
// as its quit event says: the store is flushed, the report written. A second signal while the
// first is still being handled ends the process at once, so a game that hangs can still be
// stopped.
//
// The flag is process-wide by nature: a signal handler can reach nothing else.
class QuitSignals {
public:
    static void Install();
    // The signal that asked to quit (SIGTERM, SIGINT, SIGHUP), or 0.
    static int Requested();
    // "SIGTERM", "SIGINT", "SIGHUP", or "a signal".
    static const char* Name(int signal);
};

}  // namespace engine
