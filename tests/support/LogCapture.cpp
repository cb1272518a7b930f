/*
 * Copies what the log hands to its sink into a vector, which the queries then scan in arrival
 * order.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture(engine::Log& log) {
    log.SetEchoToStderr(false);
    log.AddSink([this](const engine::LogLine& line) { m_lines.push_back(line); });
}

int LogCapture::Count(engine::LogLevel level, const std::string& fragment) const {
    int n = 0;
    // The comparison adds 0 or 1; an empty fragment matches every line of the level.
    for (const engine::LogLine& line : m_lines) n += line.level == level && line.message.find(fragment) != std::string::npos;
    return n;
}

std::vector<std::string> LogCapture::Messages(engine::LogLevel atLeast) const {
    std::vector<std::string> out;
    for (const engine::LogLine& line : m_lines)
        if (line.level >= atLeast) out.push_back(line.message);
    return out;
}

}  // namespace testsupport
