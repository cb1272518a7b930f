/*
 * Reads one clip event from JSON and checks its form while the template compiles, so that a
 * malformed event is reported before playback. Compile looks at unknown keys first, then at the
 * required ones, and leaves the type of the argument to ReadArgument. The code relies on Fail not
 * returning.
 */
#include "platform/animation/AnimationEvent.h"

namespace engine {
namespace {

OperationArgument ReadArgument(const nlohmann::json& v, CompileContext& ctx) {
    if (v.is_null()) return std::monostate{};
    if (v.is_boolean()) return v.get<bool>();
    // Integers must be tested first, because is_number is true for them too: 3 becomes an int, 3.0
    // a float.
    if (v.is_number_integer()) return detail::ReadInt(v, ctx);
    if (v.is_number()) return detail::ReadFloat(v, ctx);
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail("an event argument is a bool, a number or a string, got " + v.dump());
}

}  // namespace

FieldAssign<AnimationEvent> FieldCodec<AnimationEvent>::Compile(const nlohmann::json& v, CompileContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an event {\"time\", \"operation\"}, got " + v.dump());
    // A misspelt key such as "arguments" fails here instead of being silently dropped.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "time" && it.key() != "operation" && it.key() != "argument")
            ctx.Fail("unknown event key '" + it.key() + "'");
    if (!v.contains("time") || !v["time"].is_number()) ctx.Fail("the event needs a \"time\" in seconds");
    if (!v.contains("operation") || !v["operation"].is_string() || v["operation"].get<std::string>().empty())
        ctx.Fail("the event names no \"operation\"");
    AnimationEvent event;
    event.time = detail::ReadFloat(v["time"], ctx);
    if (event.time < 0) ctx.Fail("event time " + v["time"].dump() + " is negative");
    event.operation = v["operation"].get<std::string>();
    if (v.contains("argument")) event.argument = ReadArgument(v["argument"], ctx);
    return detail::AssignConstant(std::move(event));
}

}  // namespace engine
