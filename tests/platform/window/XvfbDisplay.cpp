/*
 * Finds and runs an Xvfb server as a child process for the life of one object. Start() forks, the
 * server writes its display number into a pipe and the parent reads it, so a true result means
 * that clients can connect. The destructor ends the server with SIGTERM and reaps it, also when
 * Start() gave up after the fork.
 */
#include "platform/window/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace enginetest {

bool XvfbDisplay::Installed() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

bool XvfbDisplay::Start(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int fds[2];
    if (pipe(fds) != 0) return m_error = "pipe failed", false;
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        // It complains on stderr about every display number it finds taken.
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached when exec fails; _exit keeps the child from running the exit handlers it
        // inherited from the test process.
        _exit(127);
    }
    // While the parent held this end open, a server that died early would not show as end of file,
    // and the poll would wait its full time.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        return m_error = "fork failed", false;
    }
    // Xvfb writes the display number and a newline once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // One read may bring just part of the number, so reading goes on until the newline: "99\n"
    // then becomes ":99".
    while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
        char buffer[16];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) return m_error = "Xvfb did not report a display within 10 s", false;
    m_name = ":" + number.substr(0, number.find('\n'));
    return true;
}

XvfbDisplay::~XvfbDisplay() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

}  // namespace enginetest
