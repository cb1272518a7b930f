#include "platform/core/Log.h"

#include <cstdio>

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, const std::string& message, const SceneObject* context) {
    LogLine line{level, message, context ? context->Path() : std::string(), m_frameSource ? m_frameSource() : 0};
    if (m_echoToStderr) {
        if (line.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level), message.c_str(), line.context.c_str());
    }
    // A sink may add or remove sinks; deliver to the list as it stood.
    auto sinks = m_sinks;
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

namespace {
void WriteCurrent(LogLevel level, const std::string& message, const SceneObject* context) {
    if (World* w = World::CurrentOrNull()) {
        w->GetLog().Write(level, message, context);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
}
}  // namespace

void Log::Info(const std::string& message, const SceneObject* context) { WriteCurrent(LogLevel::Info, message, context); }
void Log::Warning(const std::string& message, const SceneObject* context) {
    WriteCurrent(LogLevel::Warning, message, context);
}
void Log::Error(const std::string& message, const SceneObject* context) {
    WriteCurrent(LogLevel::Error, message, context);
}

}  // namespace engine
