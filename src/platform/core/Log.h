#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// One log line as sinks receive it. `context` is the name path of the scene object the line is
// about ("Level/Spawner"), empty when there is none.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;
    long frame = 0;
};

// The engine's log. Lines go to stderr and to every sink (the headless runner keeps them for its
// report). Owned by the World; the static helpers write to the current World's log, or to stderr
// alone when no World exists (early start-up, tools).
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void Write(LogLevel level, const std::string& message, const SceneObject* context = nullptr);
    int AddSink(Sink sink);
    void RemoveSink(int id);
    void SetEchoToStderr(bool echo) { m_echoToStderr = echo; }
    void SetFrameSource(std::function<long()> frameSource) { m_frameSource = std::move(frameSource); }

    static void Info(const std::string& message, const SceneObject* context = nullptr);
    static void Warning(const std::string& message, const SceneObject* context = nullptr);
    static void Error(const std::string& message, const SceneObject* context = nullptr);

private:
    struct SinkEntry {
        int id;
        Sink sink;
    };
    std::vector<SinkEntry> m_sinks;
    int m_nextSinkId = 1;
    bool m_echoToStderr = true;
    std::function<long()> m_frameSource;
};

}  // namespace engine
