/*
 * Runs configured calls by name and turns their arguments into text. An action goes to the object
 * itself, to whichever component has the operation, or to a component of a type found in the
 * World's registry. A component call without a receiver is logged, and the list goes on.
 */
#include "platform/scene/Operation.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace engine {

std::string DescribeArgument(const OperationArgument& argument) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // A stream prints 0.5 as 0.5, where std::to_string would give 0.500000.
            std::ostringstream s;
            s << f;
            return s.str();
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Ref<SceneObject>& r) const { return r ? "object '" + r->Name() + "'" : "(no object)"; }
    };
    return std::visit(Visitor{}, argument);
}

void ActionList::Invoke() const {
    // Copy: an action may change the list's owner.
    std::vector<Action> run = actions;
    for (const Action& a : run) {
        // Read when the action's turn comes, so a target freed by an earlier action is skipped.
        SceneObject* target = a.target.Get();
        if (!target) continue;
        if (a.component == "SceneObject") {
            // Only a bool argument can switch the object off: an int 0, or no argument, activates
            // it.
            if (a.operation == "SetActive")
                target->SetActive(std::get_if<bool>(&a.argument) ? std::get<bool>(a.argument) : true);
            continue;
        }
        const TypeRegistry& types = target->GetWorld().Types();
        if (a.component.empty()) {
            if (types.InvokeOnObject(*target, a.operation, a.argument) == 0)
                Log::Error("no component of '" + target->Name() + "' has the operation '" + a.operation + "'", target);
            continue;
        }
        const ComponentTypeInfo* info = types.FindComponent(a.component);
        const OperationInfo* op = info ? info->FindOperation(a.operation) : nullptr;
        Component* component = nullptr;
        // The first match in component order wins. The search ends before the call, since the
        // operation may change the component list.
        if (info)
            for (const auto& c : target->Components())
                if (!c->IsDestroyRequested() && types.FindComponentFor(*c) == info) {
                    component = c.get();
                    break;
                }
        if (!component || !op) {
            Log::Error("action " + a.component + "." + a.operation + " finds no such component on '" + target->Name() + "'",
                       target);
            continue;
        }
        // Nothing is caught here: an exception from the operation leaves Invoke, and the remaining
        // actions do not run.
        op->call(*component, a.argument);
    }
}

}  // namespace engine
