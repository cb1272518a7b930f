#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Operation.h"

namespace engine {

// A call made when a clip's playback crosses `time`: the operation `operation` (registered with
// ComponentType::Operation) on every component of the animated object that has it, as
// TypeRegistry::InvokeOnObject does.
struct AnimationEvent {
    float time = 0;  // seconds from the clip's start, 0..clip length
    std::string operation;
    OperationArgument argument;  // none, bool, int, float or string
};

// Template form: {"time": 0.5, "operation": "ResetScene"} or with "argument": true / 3 / 0.5 / "text".
template <>
struct FieldCodec<AnimationEvent> {
    static FieldAssign<AnimationEvent> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
