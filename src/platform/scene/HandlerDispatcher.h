#pragma once

#include <exception>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentSnapshot.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class Log;
class TypeRegistry;

// Every call into a component's handler goes through here: the World's frame stages and
// lifecycle handlers, frame routines, physics trigger and contact events, pointer events on the
// scene and on the UI, and animation events. One contract for an exception that escapes a handler:
//   1. it is logged as an error, "<handler> of <component type> failed: <what>", whose context is
//      the object's path;
//   2. it is counted (ErrorCount, the run report's "handlerErrors");
//   3. with rethrow on (tests ask for it), it then leaves the call for the caller; otherwise the
//      caller goes on with the next handler, as the game does.
// Only std::exception is caught. The dispatcher knows the log and the type registry (for the
// type's name), not the World. Main thread only.
class HandlerDispatcher {
public:
    HandlerDispatcher(Log& log, const TypeRegistry& types) : m_log(log), m_types(types) {}
    HandlerDispatcher(const HandlerDispatcher&) = delete;
    HandlerDispatcher& operator=(const HandlerDispatcher&) = delete;

    // f() as the handler `handler` ("OnUpdate", "frame routine") of component c.
    template <class F>
    void Call(Component& c, const char* handler, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Failed(&c, &c.GetSceneObject(), handler, e);
        }
    }
    // f() for an object, where no one component is the receiver: `what` names the call
    // ("animation event 'Hit' of state 'Idle'").
    template <class F>
    void Call(const SceneObject* context, const std::string& what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Failed(nullptr, context, what, e);
        }
    }
    // call(c) for each component of `object` that is enabled and active when its turn comes, in
    // component order; the list is taken first, so a handler that adds or removes components does
    // not change who hears this event.
    template <class F>
    void CallEach(SceneObject& object, const char* handler, F&& call) {
        for (Component* c : ComponentSnapshot(object.Components())) {
            if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
            Call(*c, handler, [&] { call(*c); });
        }
    }
    // The contract for an exception already caught elsewhere (a routine's stored error); must be
    // called inside the catch block, which it leaves by rethrowing when rethrow is on.
    void Failed(const Component* c, const SceneObject* context, const std::string& handler, const std::exception& e);

    // Tests ask for handler errors to leave the frame instead of being only logged.
    void SetRethrow(bool rethrow) { m_rethrow = rethrow; }
    bool Rethrows() const { return m_rethrow; }
    int ErrorCount() const { return m_errors; }

private:
    Log& m_log;
    const TypeRegistry& m_types;
    // The error last rethrown: a handler called inside another one (an animation event inside the
    // animator's update) fails once, however many calls it leaves.
    std::exception_ptr m_rethrown;
    bool m_rethrow = false;
    int m_errors = 0;
};

}  // namespace engine
