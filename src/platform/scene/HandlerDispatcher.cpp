/*
 * Logs and counts an exception caught from a handler and, with rethrow on, sends it on through the
 * outer calls, which recognise it by m_rethrown.
 */
#include "platform/scene/HandlerDispatcher.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

// The registered name of the component's type, else its C++ name.
std::string TypeNameOf(const TypeRegistry& types, const Component& c) {
    if (const ComponentTypeInfo* info = types.FindComponentFor(c)) return info->name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeid(c).name());
}

}  // namespace

void HandlerDispatcher::Failed(const Component* c, const SceneObject* context, const std::string& handler,
                               const std::exception& e) {
    std::exception_ptr current = std::current_exception();
    // An outer Call that catches the same exception object only passes it on, so an error leaving
    // three nested calls counts once.
    if (current && current == m_rethrown) throw;
    ++m_errors;
    std::string message = c ? handler + " of " + TypeNameOf(m_types, *c) : handler;
    m_log.Write(LogLevel::Error, message + " failed: " + e.what(), context);
    if (!m_rethrow) return;
    m_rethrown = current;
    throw;
}

}  // namespace engine
