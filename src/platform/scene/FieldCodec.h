#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/Operation.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateRef.h"

namespace engine {

class Component;
class SceneObject;
class TypeRegistry;
class TemplateLibrary;
struct TemplateNode;

// What a field value may need while a template is being copied: the objects built so far, by the
// node index of the compiled template.
struct InstanceContext {
    std::vector<SceneObject*> objects;
};

// Where a value is being compiled, for error messages, and the services compiling needs.
class CompileContext {
public:
    CompileContext(const TypeRegistry& registry, TemplateLibrary& library, std::string file)
        : m_registry(registry), m_library(library), m_file(std::move(file)) {}

    const TypeRegistry& Registry() const { return m_registry; }
    TemplateLibrary& Library() const { return m_library; }
    const std::string& File() const { return m_file; }
    // The file the value being compiled comes from: a nested template's own file while its
    // objects are compiled.
    void SetFile(std::string file) { m_file = std::move(file); }

    // Position in the file, kept by the template compiler.
    std::string objectPath;
    std::string component;
    std::vector<std::string> fieldPath;  // "m_states", "[2]", "clip"
    int nodeIndex = -1;                  // node holding the value being compiled
    // Where the objects being compiled were copied in, innermost first, while they come from a
    // nested template: "the copy 'Level/Barrel' in assets/Scenes/J01.json".
    std::vector<std::string> copiedInto;

    // Resolves an object path written relative to the current node ("." itself, ".." its parent,
    // "A/B" a descendant, "/Root/A" from the top of the file) to a node index; throws ContentError.
    std::function<int(const std::string& path)> resolveObject;
    // The components a node will carry, as never-live prototypes (for type checks of references).
    std::function<std::vector<const Component*>(int node)> prototypesOf;

    [[noreturn]] void Fail(const std::string& problem) const;
    std::string Where() const;

private:
    const TypeRegistry& m_registry;
    TemplateLibrary& m_library;
    std::string m_file;
};

// Compiles the JSON value of a configured field of type M into an assignment applied on every
// copy. Specialise it (in the header that declares M) to make a new field type configurable.
template <class M, class Enable = void>
struct FieldCodec;

template <class M>
using FieldAssign = std::function<void(M&, const InstanceContext&)>;

namespace detail {
template <class M>
FieldAssign<M> AssignConstant(M value) {
    return [value = std::move(value)](M& out, const InstanceContext&) { out = value; };
}
// A number within the float range (a larger one would be infinite, or worse, in a float field).
float ReadFloat(const nlohmann::json& v, CompileContext& ctx);
// A whole number within the int range.
int ReadInt(const nlohmann::json& v, CompileContext& ctx);
std::vector<float> ReadFloats(const nlohmann::json& v, CompileContext& ctx, size_t minCount, size_t maxCount);
int64_t ReadEnumValue(const nlohmann::json& v, CompileContext& ctx, std::type_index type);
int ResolveObjectValue(const nlohmann::json& v, CompileContext& ctx);  // -1 for null
std::string TypeName(const CompileContext& ctx, std::type_index type);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static FieldAssign<bool> Compile(const nlohmann::json& v, CompileContext& ctx) {
        if (!v.is_boolean()) ctx.Fail("expected true or false, got " + v.dump());
        return detail::AssignConstant(v.get<bool>());
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static FieldAssign<M> Compile(const nlohmann::json& v, CompileContext& ctx) {
        if (!v.is_number_integer()) ctx.Fail("expected a whole number, got " + v.dump());
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<M>::max()))
                ctx.Fail("value " + v.dump() + " out of range");
            return detail::AssignConstant(static_cast<M>(u));
        }
        auto i = v.get<int64_t>();
        if constexpr (std::is_unsigned_v<M>) {
            if (i < 0) ctx.Fail("value " + v.dump() + " must not be negative");
        } else if (i < static_cast<int64_t>(std::numeric_limits<M>::min()) ||
                   i > static_cast<int64_t>(std::numeric_limits<M>::max())) {
            ctx.Fail("value " + v.dump() + " out of range");
        }
        return detail::AssignConstant(static_cast<M>(i));
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static FieldAssign<M> Compile(const nlohmann::json& v, CompileContext& ctx) {
        return detail::AssignConstant(static_cast<M>(detail::ReadFloat(v, ctx)));
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldAssign<std::string> Compile(const nlohmann::json& v, CompileContext& ctx) {
        if (!v.is_string()) ctx.Fail("expected a string, got " + v.dump());
        return detail::AssignConstant(v.get<std::string>());
    }
};

// Enumerations: by registered name ("LOAD_SIMPLE") or by number.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static FieldAssign<M> Compile(const nlohmann::json& v, CompileContext& ctx) {
        return detail::AssignConstant(static_cast<M>(detail::ReadEnumValue(v, ctx, typeid(M))));
    }
};

// [x, y]
template <>
struct FieldCodec<Vector2> {
    static FieldAssign<Vector2> Compile(const nlohmann::json& v, CompileContext& ctx) {
        auto f = detail::ReadFloats(v, ctx, 2, 2);
        return detail::AssignConstant(Vector2{f[0], f[1]});
    }
};

// [x, y, z]
template <>
struct FieldCodec<Vector3> {
    static FieldAssign<Vector3> Compile(const nlohmann::json& v, CompileContext& ctx) {
        auto f = detail::ReadFloats(v, ctx, 3, 3);
        return detail::AssignConstant(Vector3{f[0], f[1], f[2]});
    }
};

// Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static FieldAssign<Quaternion> Compile(const nlohmann::json& v, CompileContext& ctx) {
        auto f = detail::ReadFloats(v, ctx, 3, 3);
        return detail::AssignConstant(Quaternion::Euler(f[0], f[1], f[2]));
    }
};

// [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static FieldAssign<Color> Compile(const nlohmann::json& v, CompileContext& ctx);
};

// Path of an object in the same file (see CompileContext::resolveObject), or null.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static FieldAssign<Ref<SceneObject>> Compile(const nlohmann::json& v, CompileContext& ctx) {
        int node = detail::ResolveObjectValue(v, ctx);
        return [node](Ref<SceneObject>& out, const InstanceContext& ic) {
            out = node < 0 ? Ref<SceneObject>() : Ref<SceneObject>(ic.objects[static_cast<size_t>(node)]);
        };
    }
};

// Path of an object in the same file that carries a component of type T (the first such
// component is taken), or null.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldAssign<Ref<T>> Compile(const nlohmann::json& v, CompileContext& ctx) {
        int node = detail::ResolveObjectValue(v, ctx);
        if (node >= 0) {
            bool found = false;
            for (const Component* p : ctx.prototypesOf(node)) found = found || dynamic_cast<const T*>(p) != nullptr;
            if (!found) ctx.Fail("object '" + v.get<std::string>() + "' has no " + detail::TypeName(ctx, typeid(T)) + " component");
        }
        return [node](Ref<T>& out, const InstanceContext& ic) {
            if (node < 0) {
                out.Reset();
                return;
            }
            out = Ref<T>(ic.objects[static_cast<size_t>(node)]->template GetComponent<T>());
        };
    }
};

// Resource path of another template ("Prefabs/Gunpowder"), or null; checked to exist.
template <>
struct FieldCodec<TemplateRef> {
    static FieldAssign<TemplateRef> Compile(const nlohmann::json& v, CompileContext& ctx);
};

// Configured action list: [{"target": path, "component": type, "operation": name, "argument": value}]
template <>
struct FieldCodec<ActionList> {
    static FieldAssign<ActionList> Compile(const nlohmann::json& v, CompileContext& ctx);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static FieldAssign<std::vector<E>> Compile(const nlohmann::json& v, CompileContext& ctx) {
        if (!v.is_array()) ctx.Fail("expected a list, got " + v.dump());
        std::vector<FieldAssign<E>> items;
        for (size_t i = 0; i < v.size(); ++i) {
            ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
            items.push_back(FieldCodec<E>::Compile(v[i], ctx));
            ctx.fieldPath.pop_back();
        }
        return [items = std::move(items)](std::vector<E>& out, const InstanceContext& ic) {
            out.clear();
            out.resize(items.size());
            for (size_t i = 0; i < items.size(); ++i) items[i](out[i], ic);
        };
    }
};

}  // namespace engine
