#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

// A named state of an animator: the clip it plays and its own speed factor.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: a state that animates nothing (length 0)
    float speed = 1;                            // 0 or more

    static void Describe(FieldSet<AnimatorState>& f);
};

// The states an Animator can play (one layer) and the one it enters when enabled. Written inline
// in a template's Animator, or as a data asset of type "AnimatorController" under
// assets/Animations/ and named by resource path:
//   {"type": "AnimatorController", "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": {"length": 1, "loop": true, "tracks": [...]}},
//               {"name": "Pressed", "clip": "Animations/Clips/DetonatorPressed", "speed": 2}]}
// Without "defaultState" the first state is the default. Shared read-only by animators.
class AnimatorController {
public:
    int StateCount() const { return static_cast<int>(m_states.size()); }
    const AnimatorState& State(int index) const { return m_states.at(static_cast<size_t>(index)); }
    // Index of the state with this exact name, or -1.
    int FindState(const std::string& name) const;
    // Index of the default state; -1 when there are no states.
    int DefaultState() const;

    void AddState(AnimatorState state) { m_states.push_back(std::move(state)); }
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }

    // The first thing wrong with the controller (duplicate or empty names, an unknown default
    // state, a negative speed, a faulty clip), or an empty string.
    std::string Problem() const;

    static void Describe(FieldSet<AnimatorController>& f);

private:
    std::string m_defaultState;
    std::vector<AnimatorState> m_states;
};

// A controller field: an inline controller object or the resource path of an
// "AnimatorController" data asset, or null. Checked when the template is compiled, including that
// every event's operation exists on a component of the object holding the field; the compiled
// controller is shared by every copy.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static FieldAssign<std::shared_ptr<const AnimatorController>> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
