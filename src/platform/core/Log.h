#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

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

// What a line can be about: anything that names itself by a path (scene objects do). The log
// knows only this, so it sits below the scene layer.
class LogContext {
public:
    virtual std::string LogPath() const = 0;

protected:
    ~LogContext() = default;
};

// The engine's log. Lines go to stderr and to every sink (the headless runner keeps them for its
// report). Owned by the World, which makes its log the current one while it lives; the static
// helpers write to the current log, or to stderr alone when there is none (early start-up, tools).
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    Log() = default;
    // A log that goes while current leaves the chain of current logs (see MakeCurrent).
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(LogLevel level, const std::string& message, const LogContext* context = nullptr);
    // A line for the sinks alone, never echoed: what a library printed on its own, kept for the
    // report without cluttering the console.
    void Keep(LogLevel level, const std::string& message);
    int AddSink(Sink sink);
    void RemoveSink(int id);
    void SetEchoToStderr(bool echo) { m_echoToStderr = echo; }
    void SetFrameSource(std::function<long()> frameSource) { m_frameSource = std::move(frameSource); }

    static void Info(const std::string& message, const LogContext* context = nullptr);
    static void Warning(const std::string& message, const LogContext* context = nullptr);
    static void Error(const std::string& message, const LogContext* context = nullptr);

    // The log the static helpers write to: the newest one made current and not yet released, or
    // nullptr.
    static Log* Current();
    // Current logs nest. Releasing the current log puts back the one it replaced; releasing one
    // that a newer log has replaced takes it out of the chain and leaves the current one alone, so
    // owners may end in any order. Releasing a log that is not in the chain does nothing.
    static void MakeCurrent(Log& log);
    static void ReleaseCurrent(Log& log);

private:
    void Deliver(const LogLine& line);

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
