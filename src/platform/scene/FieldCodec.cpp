/*
 * Turns JSON field values into typed assignments while a template is compiled, so bad content is
 * reported then and each copy only runs the finished closure. A Compile function checks the value,
 * reads it through the detail helpers and returns a closure holding the result. Object paths
 * become node indices at compile time, and the closure looks those up in InstanceContext::objects,
 * which must be filled before it runs. Failures go through CompileContext::Fail, whose message
 * depends on callers keeping the position fields current.
 */
#include "platform/scene/FieldCodec.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Builds the location prefix of an error, leaving out the parts that are empty. The field path
// \"m_states\", \"[2]\", \"clip\" is joined as m_states[2].clip, because an index part takes no
// dot before it. Path parts must not be empty, since front() is called on them.
std::string CompileContext::Where() const {
    std::string where = m_file;
    if (!objectPath.empty()) where += ": object '" + objectPath + "'";
    if (!component.empty()) where += ": component '" + component + "'";
    if (!fieldPath.empty()) {
        std::string field;
        for (const auto& part : fieldPath) {
            if (!field.empty() && part.front() != '[') field += ".";
            field += part;
        }
        where += ": field '" + field + "'";
    }
    // The list runs from the innermost copy outwards, so the message reads in that order too.
    for (const std::string& copy : copiedInto) where += " (in " + copy + ")";
    return where;
}

// Does not return, which is why several functions here end in a call to it with no return
// statement after it.
void CompileContext::Fail(const std::string& problem) const { throw ContentError(Where() + ": " + problem); }

namespace detail {

float ReadFloat(const nlohmann::json& v, CompileContext& ctx) {
    if (!v.is_number()) ctx.Fail("expected a number, got " + v.dump());
    double value = v.get<double>();
    // Written as a negated comparison so that NaN, for which every ordered comparison is false, is
    // refused along with values such as 1e39.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) ctx.Fail("the number " + v.dump() + " is beyond the float range");
    return static_cast<float>(value);
}

int ReadInt(const nlohmann::json& v, CompileContext& ctx) {
    // The JSON library keeps whole and fractional numbers apart, so 3 passes and 3.0 is refused.
    if (!v.is_number_integer()) ctx.Fail("expected a whole number, got " + v.dump());
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would wrap to
    // -1 and pass the range test.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                               : v.get<int64_t>() < std::numeric_limits<int>::min() ||
                                     v.get<int64_t>() > std::numeric_limits<int>::max())
        ctx.Fail("the number " + v.dump() + " is beyond the int range");
    return static_cast<int>(v.get<int64_t>());
}

// Both bounds are inclusive. Items add no index to the field path, so a bad item is reported under
// the list's own field.
std::vector<float> ReadFloats(const nlohmann::json& v, CompileContext& ctx, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        std::string expected = minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " to " + std::to_string(maxCount);
        ctx.Fail("expected a list of " + expected + " numbers, got " + v.dump());
    }
    std::vector<float> out;
    for (const auto& item : v) out.push_back(ReadFloat(item, ctx));
    return out;
}

// Accepts a registered name, matched exactly, or a number. With a registered enumeration the
// number must be one of its values; without one, numbers pass unchecked and names are refused, as
// there is nothing to look them up in.
int64_t ReadEnumValue(const nlohmann::json& v, CompileContext& ctx, std::type_index type) {
    const TypeRegistry::EnumInfo* info = ctx.Registry().FindEnum(type);
    if (v.is_number_integer()) {
        int64_t value = v.get<int64_t>();
        if (info) {
            bool known = false;
            for (auto& [name, n] : info->values) known = known || n == value;
            if (!known) ctx.Fail("value " + v.dump() + " is not a " + info->name);
        }
        return value;
    }
    if (!v.is_string()) ctx.Fail("expected a name or a number, got " + v.dump());
    if (!info) ctx.Fail("this enumeration takes numbers only, got " + v.dump());
    for (auto& [name, n] : info->values)
        if (name == v.get<std::string>()) return n;
    // The message lists the registered names, so the author of the content can see the valid
    // choices.
    std::string names;
    for (auto& [name, n] : info->values) names += (names.empty() ? "" : ", ") + name;
    ctx.Fail("unknown " + info->name + " '" + v.get<std::string>() + "' (one of " + names + ")");
}

// Null becomes -1, which callers must test before using the result as an index; resolveObject
// reports a path it cannot resolve by throwing.
int ResolveObjectValue(const nlohmann::json& v, CompileContext& ctx) {
    if (v.is_null()) return -1;
    if (!v.is_string()) ctx.Fail("expected an object path, got " + v.dump());
    return ctx.resolveObject(v.get<std::string>());
}

std::string TypeName(const CompileContext& ctx, std::type_index type) {
    // The registered name is preferred because it is the one used in content files; other types
    // fall back to the demangled C++ name, or the raw one if demangling fails.
    if (const ComponentTypeInfo* info = ctx.Registry().FindComponent(type)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // name; free accepts null when demangling failed.
    std::free(demangled);
    return name;
}

}  // namespace detail

namespace {
// Reads two hex digits at `at` and scales them to 0..1: \"80\" gives 8 * 16 + 0 = 128, then 128 /
// 255, about 0.502. The caller must have checked that both characters exist.
float HexByte(const std::string& s, size_t at, CompileContext& ctx) {
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        ctx.Fail("bad colour '" + s + "'");
    };
    return static_cast<float>(digit(s[at]) * 16 + digit(s[at + 1])) / 255.0f;
}
}  // namespace

FieldAssign<Color> FieldCodec<Color>::Compile(const nlohmann::json& v, CompileContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Seven characters are '#' and three pairs, nine add an alpha pair. The length is settled
        // before HexByte indexes into the string; without alpha the colour is opaque.
        if (s.size() != 7 && s.size() != 9) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + v.dump());
        if (s[0] != '#') ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + v.dump());
        Color c{HexByte(s, 1, ctx), HexByte(s, 3, ctx), HexByte(s, 5, ctx), s.size() == 9 ? HexByte(s, 7, ctx) : 1.0f};
        return detail::AssignConstant(c);
    }
    auto f = detail::ReadFloats(v, ctx, 3, 4);
    return detail::AssignConstant(Color{f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f});
}

FieldAssign<TemplateRef> FieldCodec<TemplateRef>::Compile(const nlohmann::json& v, CompileContext& ctx) {
    if (v.is_null()) return detail::AssignConstant(TemplateRef());
    if (!v.is_string()) ctx.Fail("expected the resource path of a template, got " + v.dump());
    std::string path = v.get<std::string>();
    // The form of the path is tested before the library is asked for it, so a malformed path and
    // an absent template get different messages.
    if (!TemplateLibrary::IsSafeResourcePath(path)) ctx.Fail("'" + path + "' is not a resource path");
    if (!ctx.Library().Exists(path)) ctx.Fail("no template '" + path + "'");
    return detail::AssignConstant(TemplateRef(path));
}

namespace {
// An object argument has no instance yet at compile time, so its node index goes out through
// objectNode and an empty Ref holds its place. For other arguments objectNode is -1.
OperationArgument ReadArgument(const nlohmann::json& v, CompileContext& ctx, int& objectNode) {
    objectNode = -1;
    if (v.is_null()) return std::monostate{};
    if (v.is_boolean()) return v.get<bool>();
    // Must come before the is_number test, which is also true for whole numbers: 3 becomes an int,
    // 3.0 a float.
    if (v.is_number_integer()) return detail::ReadInt(v, ctx);
    if (v.is_number()) return detail::ReadFloat(v, ctx);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object() && v.size() == 1 && v.contains("object") && v["object"].is_string()) {
        objectNode = ctx.resolveObject(v["object"].get<std::string>());
        return Ref<SceneObject>();
    }
    ctx.Fail("an argument is a bool, a number, a string or {\"object\": path}, got " + v.dump());
}
}  // namespace

// Checks every action against the target's prototypes now, then returns a closure that rebuilds
// the list on each copy, filling in the objects of that copy.
FieldAssign<ActionList> FieldCodec<ActionList>::Compile(const nlohmann::json& v, CompileContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected a list of actions, got " + v.dump());
    struct Compiled {
        int target;
        int argumentObject;
        Action action;
    };
    std::vector<Compiled> compiled;
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
        const auto& item = v[i];
        if (!item.is_object()) ctx.Fail("expected an action {\"target\", \"component\", \"operation\"}");
        // Unknown keys are refused, so a misspelt \"argument\" is reported instead of being
        // silently dropped.
        for (auto it = item.begin(); it != item.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
                ctx.Fail("unknown action key '" + it.key() + "'");
        if (!item.contains("operation") || !item["operation"].is_string()) ctx.Fail("the action names no operation");
        Compiled c;
        // A missing target means the object holding the list, while an explicit null yields -1 and
        // is refused on the next line.
        c.target = item.contains("target") ? detail::ResolveObjectValue(item["target"], ctx) : ctx.resolveObject(".");
        if (c.target < 0) ctx.Fail("the action has no target");
        c.action.operation = item["operation"].get<std::string>();
        if (item.contains("component") && !item["component"].is_string()) ctx.Fail("the action's component is not a name");
        c.action.component = item.value("component", std::string());
        c.action.argument = item.contains("argument") ? ReadArgument(item["argument"], ctx, c.argumentObject)
                                                      : OperationArgument{};
        // ReadArgument did not run in this case, and the closure below treats an index of 0 or
        // more as an object to look up.
        if (!item.contains("argument")) c.argumentObject = -1;
        // The operation must exist on the target as the template describes it.
        if (c.action.component == "SceneObject") {
            // SceneObject is not among the prototypes, so its single permitted operation is
            // checked by name.
            if (c.action.operation != "SetActive") ctx.Fail("SceneObject has no operation '" + c.action.operation + "'");
        } else {
            bool found = false;
            for (const Component* p : ctx.prototypesOf(c.target)) {
                const ComponentTypeInfo* info = ctx.Registry().FindComponentFor(*p);
                // With no component named, any registered component on the target that has the
                // operation will do.
                if (!info || (!c.action.component.empty() && info->name != c.action.component)) continue;
                found = found || info->FindOperation(c.action.operation) != nullptr;
            }
            if (!found)
                ctx.Fail("the target has no " + (c.action.component.empty() ? std::string("component") : c.action.component) +
                         " with the operation '" + c.action.operation + "'");
        }
        compiled.push_back(std::move(c));
        ctx.fieldPath.pop_back();
    }
    return [compiled = std::move(compiled)](ActionList& out, const InstanceContext& ic) {
        out.actions.clear();
        for (const Compiled& c : compiled) {
            // Works on a copy, since the closure runs again for other copies and its stored
            // actions must keep no object from this one.
            Action a = c.action;
            a.target = Ref<SceneObject>(ic.objects[static_cast<size_t>(c.target)]);
            if (c.argumentObject >= 0) a.argument = Ref<SceneObject>(ic.objects[static_cast<size_t>(c.argumentObject)]);
            out.actions.push_back(std::move(a));
        }
    };
}

}  // namespace engine
