#include "platform/scene/HandlerDispatcher.h"

#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

HandlerDispatcher::Scratch::Scratch(HandlerDispatcher& d)
    : owner(d), list(d.m_depth < d.m_scratch.size() ? d.m_scratch[d.m_depth] : d.m_scratch.emplace_back()) {
    ++owner.m_depth;
    list.clear();
}

void HandlerDispatcher::Failed(const Component* c, const SceneObject* context, const std::string& handler,
                               const std::exception& e) {
    ++m_errors;
    std::string message = handler;
    if (c) {
        const ComponentTypeInfo* info = m_types.FindComponentFor(*c);
        message += " of " + (info ? info->name : std::string(typeid(*c).name()));
    }
    m_log.Write(LogLevel::Error, message + " failed: " + e.what(), context);
    if (m_rethrow) throw;
}

}  // namespace engine
