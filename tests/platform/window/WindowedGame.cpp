/*
 * Spawns the game as a child process with a prepared environment and watches it through its
 * process id, its log file, xdotool and the screenshots it saves. Start() sets m_pid, and Wait()
 * and the destructor reap the child, so a positive m_pid means a child still to be collected.
 * Window queries and key presses go through a shell command bound to m_display. Frame progress is
 * read from picture file names, so waiting for a frame means pressing F12 and polling a folder.
 */
#include "platform/window/WindowedGame.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace enginetest {

std::string WindowedGame::ChildAsanOptions() {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    // Later settings override earlier ones, so the leak setting goes last: an inherited
    // "detect_leaks=1" becomes "detect_leaks=1:detect_leaks=0". An empty variable counts as unset.
    return std::string(inherited && *inherited ? inherited : "abort_on_error=1") + ":detect_leaks=0";
}

bool WindowedGame::XdotoolInstalled() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

WindowedGame::WindowedGame(std::string display, std::string logFile)
    : m_display(std::move(display)), m_logFile(std::move(logFile)) {}

WindowedGame::~WindowedGame() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

bool WindowedGame::Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> env;
    // Inherited copies of the two variables are dropped first, since a lookup in an environment
    // with duplicates usually finds the earlier entry.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0 && std::string(*e).rfind("DISPLAY=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("DISPLAY=" + m_display);
    env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("ASAN_OPTIONS=" + ChildAsanOptions());
    std::vector<std::string> args{FUSELINE_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The pointers borrow the strings' own storage, so `args` and `env` must stay unchanged until
    // the spawn. Both arrays must end in a null pointer.
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, m_logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added: stderr copies stdout after the log is opened, so both
    // share one file offset.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    int spawned = posix_spawn(&m_pid, FUSELINE_BINARY, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // A failed spawn leaves the pid unspecified; -1 keeps the destructor and Wait() from acting on
    // it.
    if (spawned != 0) m_pid = -1;
    return m_pid > 0;
}

std::string WindowedGame::Xdotool(const std::string& arguments, int* status) const {
    return RunOnDisplay("xdotool " + arguments, status);
}

std::string WindowedGame::RunOnDisplay(const std::string& command, int* status) const {
    std::string line = "env DISPLAY=" + m_display + " " + command + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) {
        if (status) *status = -1;
        return out;
    }
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    int result = pclose(pipe);
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
}

std::string WindowedGame::WaitForWindow() {
    // --sync has no time limit of its own: a game that dies first would leave it waiting forever.
    int status = -1;
    std::string ids = RunOnDisplay("timeout 60 xdotool search --sync --onlyvisible --name Fuseline", &status);
    // `timeout` exits with 124 when the limit passes, so that case also ends here.
    if (status != 0) return "";
    return ids.substr(0, ids.find('\n'));
}

long WindowedGame::PictureFrame(const std::filesystem::path& picture) {
    const std::string stem = picture.stem().string(), prefix = "frame-";
    // The bare "frame-" must be refused here: all_of accepts an empty range, and stol would then
    // throw. "frame-120.png" gives 120, "frame-12a.png" gives -1.
    if (picture.extension() != ".png" || stem.rfind(prefix, 0) != 0 || stem.size() == prefix.size()) return -1;
    if (!std::all_of(stem.begin() + static_cast<long>(prefix.size()), stem.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stol(stem.substr(prefix.size()));
}

std::filesystem::path WindowedGame::NewestPicture(const std::filesystem::path& dataFolder) {
    std::filesystem::path newest;
    // With the error code, a screenshots folder that does not exist yet yields no entries instead
    // of throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "screenshots", error))
        if (PictureFrame(entry.path()) > PictureFrame(newest)) newest = entry.path();
    return newest;
}

long WindowedGame::TakePicture(const std::filesystem::path& dataFolder) const {
    // Read before the key press, so an older picture cannot pass for the answer. With no pictures
    // this is -1, and even frame 0 counts as new.
    const long before = PictureFrame(NewestPicture(dataFolder));
    Xdotool("key F12");
    for (int i = 0; i < 1500; ++i) {
        long frame = PictureFrame(NewestPicture(dataFolder));
        if (frame > before) return frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

long WindowedGame::WaitForFrame(const std::filesystem::path& dataFolder, long frame) const {
    for (;;) {
        long now = TakePicture(dataFolder);
        if (now < 0 || now >= frame) return now;
        // With 30 frames to go this sleeps 500 ms; from 60 frames on, the one-second cap applies.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(1000L, (frame - now) * 1000 / 60)));
    }
}

WindowedGame::Exit WindowedGame::Stop(int signal) {
    // The guard matters: kill() with -1 would signal every process this user may signal.
    if (m_pid > 0) kill(m_pid, signal);
    return Wait();
}

WindowedGame::Exit WindowedGame::Wait() {
    Exit result;
    if (m_pid <= 0) return result;
    int status = 0;
    pid_t done = 0;
    // waitpid returns 0 while the child runs; 600 polls of 50 ms make the 30 s.
    for (int i = 0; i < 600 && (done = waitpid(m_pid, &status, WNOHANG)) == 0; ++i) usleep(50000);
    if (done == 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return result;
    }
    // Once reaped, the number may be reused by another process, so it is forgotten before the
    // destructor could signal it.
    m_pid = -1;
    result.exited = WIFEXITED(status);
    result.code = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return result;
}

std::string WindowedGame::Log() const {
    std::ifstream in(m_logFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace enginetest
