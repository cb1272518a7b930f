#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/scene/Ref.h"

namespace engine {

class SceneObject;

// The one optional argument of an operation called by name (animation events, button handlers,
// configured action lists).
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

std::string DescribeArgument(const OperationArgument& argument);

// One configured call: the operation `operation` of the component `component` (a registered type
// name) on `target`; with an empty component name, an operation of the scene object itself
// ("SetActive") or of whichever component of the target has it.
struct Action {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    OperationArgument argument;
};

// A configured list of actions, run in order (button presses, trigger volumes, event relays).
// Actions whose target is gone are skipped.
class ActionList {
public:
    std::vector<Action> actions;

    void Invoke() const;
    bool Empty() const { return actions.empty(); }
    void Add(Action action) { actions.push_back(std::move(action)); }
};

}  // namespace engine
