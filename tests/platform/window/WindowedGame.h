#pragma once

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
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

    // The game's frame count seen from outside: F12 saves a picture named by the frame it shows
    // ("frame-N.png", written whole before it takes that name) in the data folder's screenshots/.
    // The key goes to the window under the pointer, so the pointer must be inside it.
    //
    // Presses F12 and waits for its picture; the picture's frame, or -1 when none comes within 30 s.
    long TakePicture(const std::filesystem::path& dataFolder) const;
    // Takes pictures until one shows `frame` or a later one; that picture's frame, or -1 when the
    // game stops answering. Between pictures it waits about as long as the frames still to come
    // take at 60 a second, so that few pictures are taken.
    long WaitForFrame(const std::filesystem::path& dataFolder, long frame) const;
    // The newest picture there, or an empty path.
    static std::filesystem::path NewestPicture(const std::filesystem::path& dataFolder);
    // The frame a picture shows, by its name; -1 for a file that is not one of F12's.
    static long PictureFrame(const std::filesystem::path& picture);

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
