/*
 * Swaps descriptor 2 for a temporary file and back again. A non-null m_held marks a capture in
 * progress, so Finish, which the destructor also runs, restores the console only once.
 */
#include "platform/core/StderrCapture.h"

#include <unistd.h>

namespace engine {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    m_held = std::tmpfile();
    if (!m_held) return;
    m_console = ::dup(STDERR_FILENO);
    if (m_console < 0 || ::dup2(::fileno(m_held), STDERR_FILENO) < 0) {
        if (m_console >= 0) ::close(m_console);
        m_console = -1;
        std::fclose(m_held);
        m_held = nullptr;
    }
}

StderrCapture::~StderrCapture() { Finish(); }

std::string StderrCapture::Finish() {
    if (!m_held) return "";
    std::fflush(stderr);
    ::dup2(m_console, STDERR_FILENO);
    ::close(m_console);
    m_console = -1;
    std::string text;
    // Writes through descriptor 2 moved the file offset it shares with m_held.
    std::rewind(m_held);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_held)) > 0;) text.append(buffer, n);
    std::fclose(m_held);
    m_held = nullptr;
    return text;
}

}  // namespace engine
