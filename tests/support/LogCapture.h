#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace testsupport {

// Keeps every line a World's log writes (and stops its echo to stderr), for tests to read.
// Lives at least as long as the log it listens to; it never removes its sink.
class LogCapture {
public:
    explicit LogCapture(engine::Log& log);
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::LogLine>& Lines() const { return m_lines; }
    // Lines at `level` whose message contains `fragment`.
    bool Has(engine::LogLevel level, const std::string& fragment) const { return Count(level, fragment) > 0; }
    int Count(engine::LogLevel level, const std::string& fragment) const;
    // Messages at `level` or above, in order (warnings and errors: Problems()).
    std::vector<std::string> Messages(engine::LogLevel atLeast) const;
    std::vector<std::string> Problems() const { return Messages(engine::LogLevel::Warning); }
    void Clear() { m_lines.clear(); }

private:
    std::vector<engine::LogLine> m_lines;
};

}  // namespace testsupport
