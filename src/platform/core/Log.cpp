/*
 * Builds log lines and passes them to the registered sinks, with an optional echo to stderr. The
 * static helpers go through WriteCurrent to the newest log in a process-wide chain, which
 * MakeCurrent extends and ReleaseCurrent shortens. The chain holds plain pointers it does not own,
 * which is why the destructor takes its log out. Nothing here locks the chain or the sinks.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
// The chain of current logs, oldest first: the running World's, and any made current after it.
// Never destroyed, so that a log ending during the program's own shutdown still finds it.
std::vector<Log*>& CurrentLogs() {
    static auto* s_chain = new std::vector<Log*>();
    return *s_chain;
}
}  // namespace

Log::~Log() { ReleaseCurrent(*this); }

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, const std::string& message, const LogContext* context) {
    // The path is read now and stored as text, so the line does not depend on the context object
    // afterwards; without a frame source the frame is 0.
    LogLine line{level, message, context ? context->LogPath() : std::string(), m_frameSource ? m_frameSource() : 0};
    if (m_echoToStderr) {
        if (line.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level), message.c_str(), line.context.c_str());
    }
    Deliver(line);
}

void Log::Keep(LogLevel level, const std::string& message) {
    Deliver({level, message, std::string(), m_frameSource ? m_frameSource() : 0});
}

void Log::Deliver(const LogLine& line) {
    // A sink may add or remove sinks; deliver to the list as it stood.
    auto sinks = m_sinks;
    // A sink removed by an earlier one still gets this line, and a newly added one starts with the
    // next.
    for (const auto& s : sinks) s.sink(line);
}

int Log::AddSink(Sink sink) {
    int id = m_nextSinkId++;
    m_sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::erase_if(m_sinks, [id](const SinkEntry& e) { return e.id == id; });
}

Log* Log::Current() {
    const std::vector<Log*>& chain = CurrentLogs();
    return chain.empty() ? nullptr : chain.back();
}

void Log::MakeCurrent(Log& log) { CurrentLogs().push_back(&log); }

void Log::ReleaseCurrent(Log& log) {
    std::vector<Log*>& chain = CurrentLogs();
    auto it = std::find(chain.rbegin(), chain.rend(), &log);
    // A reverse iterator's base() lies one element past it, hence the step: in a chain A, B,
    // releasing A finds A, whose base() is B, and next(it).base() is A itself.
    if (it != chain.rend()) chain.erase(std::next(it).base());
}

namespace {
void WriteCurrent(LogLevel level, const std::string& message, const LogContext* context) {
    if (Log* log = Log::Current()) {
        log->Write(level, message, context);
        return;
    }
    // With no current log the context is dropped and only the level and message are printed.
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
}
}  // namespace

void Log::Info(const std::string& message, const LogContext* context) { WriteCurrent(LogLevel::Info, message, context); }
void Log::Warning(const std::string& message, const LogContext* context) {
    WriteCurrent(LogLevel::Warning, message, context);
}
void Log::Error(const std::string& message, const LogContext* context) {
    WriteCurrent(LogLevel::Error, message, context);
}

}  // namespace engine
