#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace enginetest {

// The built game running in its window on a virtual display, as its own process: started with
// Mesa's software renderer and SDL's dummy audio, its output going to a log file. Stop() closes it
// the way a player's close button does; the destructor kills a game that is still running.
class WindowedGame {
public:
    // Sanitizer settings for the game process. Its leak check is off: the GL driver's allocations
    // sit in a module that is unloaded before the check runs, where they can be neither symbolised
    // nor suppressed. Address and undefined-behaviour errors still stop it; our own code's leaks
    // are checked by the in-process tests.
    static std::string ChildAsanOptions();
    // Whether xdotool (which finds windows and drives the pointer and keys) is on the PATH.
    static bool XdotoolInstalled();

    WindowedGame(std::string display, std::string logFile);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Starts FUSELINE_BINARY with these arguments; false when it could not be spawned.
    bool Start(const std::vector<std::string>& arguments);
    // The X id of the game's window once it is shown, or "" when it is not shown within 60 s.
    std::string WaitForWindow();
    // Runs xdotool on the game's display with these arguments (already quoted for the shell);
    // returns its standard output, and its exit status through `status`.
    std::string Xdotool(const std::string& arguments, int* status = nullptr) const;

    struct Exit {
        bool exited = false;  // false: ended by a signal, or still running after 30 s (then killed)
        int code = -1;        // exit code, or the signal's number
    };
    // Asks the game to quit with `signal` (SIGTERM, SIGINT or SIGHUP, each of which the game takes
    // as a quit) and waits for it.
    Exit Stop(int signal = SIGTERM);
    // Waits for the game to end by itself (up to 30 s; then it is killed and `exited` is false).
    Exit Wait();
    // The game's process id, -1 when it is not running.
    pid_t Pid() const { return m_pid; }
    std::string Log() const;

private:
    std::string RunOnDisplay(const std::string& command, int* status) const;

    std::string m_display;
    std::string m_logFile;
    pid_t m_pid = -1;
};

}  // namespace enginetest
