/*
 * Looks up an animator controller's states, finds faults in its data and compiles it from JSON.
 * Compile obtains the controller from a resource path or an inline object, then runs Problem and
 * CheckEventReceivers before handing it out as a shared constant. Problem judges the controller by
 * itself, while the receiver check depends on the object that holds the field.
 */
#include "platform/animation/AnimatorController.h"

#include <set>

#include "platform/scene/TemplateLibrary.h"

namespace engine {
namespace {

// Every event of the controller must reach a component of the object that animates: a template
// that names an operation nobody has fails to load, as an action list does.
void CheckEventReceivers(const AnimatorController& controller, CompileContext& ctx) {
    if (ctx.nodeIndex < 0 || !ctx.prototypesOf) return;  // not inside a template object
    std::vector<const Component*> prototypes = ctx.prototypesOf(ctx.nodeIndex);
    for (int s = 0; s < controller.StateCount(); ++s) {
        const AnimatorState& state = controller.State(s);
        if (!state.clip) continue;
        for (const AnimationEvent& e : state.clip->Events()) {
            const OperationInfo* found = nullptr;
            for (const Component* p : prototypes)
                if (const ComponentTypeInfo* info = ctx.Registry().FindComponentFor(*p))
                    if (!found) found = info->FindOperation(e.operation);
            std::string where = "state '" + state.name + "': event '" + e.operation + "'";
            // The lines below dereference found, so they rely on Fail not returning.
            if (!found) ctx.Fail(where + ": no component of this object has that operation");
            // An event without an argument holds monostate; a mismatch in either direction is an
            // error.
            bool hasArgument = !std::holds_alternative<std::monostate>(e.argument);
            if (found->takesArgument && !hasArgument) ctx.Fail(where + ": the operation needs an argument");
            if (!found->takesArgument && hasArgument) ctx.Fail(where + ": the operation takes no argument");
        }
    }
}

}  // namespace

void AnimatorState::Describe(FieldSet<AnimatorState>& f) {
    f.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
}

int AnimatorController::FindState(const std::string& name) const {
    // Returns the first match. Problem rejects duplicate names, so in a checked controller the
    // index is unambiguous.
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultState() const {
    if (m_states.empty()) return -1;
    if (m_defaultState.empty()) return 0;
    // Gives -1 for a name that matches no state, which Problem reports as an error.
    return FindState(m_defaultState);
}

std::string AnimatorController::Problem() const {
    std::set<std::string> names;
    for (const auto& s : m_states) {
        // Names are checked before speed and clip so that the later messages can quote a usable
        // one.
        if (s.name.empty()) return "a state has no name";
        // insert reports false in second when the name is already in the set, so the fault shows
        // at the later of the two states.
        if (!names.insert(s.name).second) return "two states are named '" + s.name + "'";
        if (s.speed < 0) return "state '" + s.name + "' has a negative speed";
        if (s.clip) {
            std::string clip = s.clip->Problem();
            if (!clip.empty()) return "state '" + s.name + "': " + clip;
        }
    }
    // An empty name is valid and means state 0. A name given for a controller without states is
    // rejected here.
    if (!m_defaultState.empty() && FindState(m_defaultState) < 0)
        return "the default state '" + m_defaultState + "' is not one of the states";
    return "";
}

void AnimatorController::Describe(FieldSet<AnimatorController>& f) {
    f.Field("defaultState", &AnimatorController::m_defaultState).Field("states", &AnimatorController::m_states);
}

FieldAssign<std::shared_ptr<const AnimatorController>> FieldCodec<std::shared_ptr<const AnimatorController>>::Compile(
    const nlohmann::json& v, CompileContext& ctx) {
    // Null is a valid value: the field gets an empty pointer and no check runs.
    if (v.is_null()) return detail::AssignConstant(std::shared_ptr<const AnimatorController>());
    std::shared_ptr<AnimatorController> controller;
    if (v.is_string()) {
        try {
            controller = ctx.Library().GetAsset<AnimatorController>(v.get<std::string>());
        } catch (const ContentError& e) {
            // Only ContentError is turned into a compile failure; other exceptions pass through.
            ctx.Fail(std::string("cannot load the animator controller: ") + e.what());
        }
    } else if (v.is_object()) {
        FieldSet<AnimatorController> fields;
        AnimatorController::Describe(fields);
        controller = std::make_shared<AnimatorController>();
        // The setters run now, on this one controller, rather than for each copy of the template,
        // hence the empty InstanceContext.
        for (const auto& setter : CompileFields(fields.Fields(), v, ctx, {})) setter(controller.get(), InstanceContext{});
    } else {
        ctx.Fail("expected a controller object or the resource path of an animator controller, got " + v.dump());
    }
    std::string problem = controller->Problem();
    if (!problem.empty()) ctx.Fail(problem);
    // Runs for controllers loaded by path too: the same asset can suit one object and lack a
    // receiver on another.
    CheckEventReceivers(*controller, ctx);
    return detail::AssignConstant(std::shared_ptr<const AnimatorController>(controller));
}

}  // namespace engine
