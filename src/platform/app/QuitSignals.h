#pragma once

namespace engine {

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C, a closed terminal or session) as a request to quit.
// Install() is called once by the program's main before any window exists (SDL then leaves these
// signals to it); the runners ask Requested() once a frame and leave their loop, so the game quits
// as its quit event says: the store is flushed, the report written.
//
// Signals often come in bursts (a closing terminal sends SIGHUP, then SIGTERM, within a
// millisecond): every quit signal after the first is the same request and changes nothing, so the
// game saves once. A game that has not finished quitting GRACE_MS after the first signal has hung;
// it is then ended by that first signal's default action, so it can always be stopped.
//
// The flag is process-wide by nature: a signal handler can reach nothing else.
class QuitSignals {
public:
    static constexpr int GRACE_MS = 5000;

    // `graceMs`: how long a quit may take before the process is ended (tests shorten it).
    static void Install(int graceMs = GRACE_MS);
    // The first signal that asked to quit (SIGTERM, SIGINT, SIGHUP), or 0.
    static int Requested();
    // "SIGTERM", "SIGINT", "SIGHUP", or "a signal".
    static const char* Name(int signal);
};

}  // namespace engine
