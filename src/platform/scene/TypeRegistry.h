#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Operation.h"

namespace engine {

// Applies one compiled field value to an object (a component or a record) on every copy.
using FieldSetter = std::function<void(void* object, const InstanceContext&)>;

struct FieldInfo {
    std::string name;
    std::function<FieldSetter(const nlohmann::json&, CompileContext&)> compile;
};

// The configured fields of a type, in declared order. Types describe themselves with a static
// member `static void Describe(engine::FieldSet<T>& type)` (records, data assets) or
// `static void Describe(engine::ComponentType<T>& type)` (components), so private fields stay
// private.
template <class T>
class FieldSet {
public:
    template <class C, class M>
    FieldSet& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or one of its bases");
        FieldInfo info;
        info.name = name;
        info.compile = [member](const nlohmann::json& value, CompileContext& ctx) -> FieldSetter {
            FieldAssign<M> assign = FieldCodec<M>::Compile(value, ctx);
            return [member, assign = std::move(assign)](void* object, const InstanceContext& ic) {
                assign(static_cast<C*>(static_cast<T*>(object))->*member, ic);
            };
        };
        for (auto& f : m_fields)
            if (f.name == name) throw std::logic_error("field '" + name + "' registered twice");
        m_fields.push_back(std::move(info));
        return *this;
    }
    const std::vector<FieldInfo>& Fields() const { return m_fields; }

private:
    std::vector<FieldInfo> m_fields;
};

// Compiles the fields of one JSON object against a field set; keys listed in `reserved` belong to
// the caller ("type"). An unknown key fails with the file, object and field named.
std::vector<FieldSetter> CompileFields(const std::vector<FieldInfo>& fields, const nlohmann::json& object,
                                       CompileContext& ctx, std::initializer_list<const char*> reserved);

template <class T>
concept DescribedRecord = requires(FieldSet<T>& set) { T::Describe(set); };

// Plain records inside configured fields (a list of animation states, a palette's colours).
template <class M>
struct FieldCodec<M, std::enable_if_t<DescribedRecord<M>>> {
    static FieldAssign<M> Compile(const nlohmann::json& v, CompileContext& ctx) {
        if (!v.is_object()) ctx.Fail("expected an object, got " + v.dump());
        FieldSet<M> set;
        M::Describe(set);
        auto setters = CompileFields(set.Fields(), v, ctx, {});
        return [setters = std::move(setters)](M& out, const InstanceContext& ic) {
            for (const auto& s : setters) s(&out, ic);
        };
    }
};

struct OperationInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const OperationArgument&)> call;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::unique_ptr<Component> prototype;  // never live; answers "is this type a T?"
    bool handlesPointer = false;           // declares an OnPointer* handler (pointer routing stops here)
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const OperationInfo* FindOperation(const std::string& operation) const;
};

namespace detail {
template <class A>
A ArgumentAs(const OperationArgument& arg, const std::string& operation);
}

// A component type being registered: its fields and the operations that templates, animation
// events and action lists may call by name.
template <class T>
class ComponentType : public FieldSet<T> {
public:
    explicit ComponentType(ComponentTypeInfo& info) : m_info(info) {}

    template <class C, class M>
    ComponentType& Field(std::string name, M C::*member) {
        FieldSet<T>::Field(std::move(name), member);
        return *this;
    }

    // void Operation() or void Operation(A) with A one of bool, int, float, std::string,
    // Ref<SceneObject> (const references allowed).
    template <class C>
    ComponentType& Operation(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        Add(OperationInfo{name, false, [method](Component& c, const OperationArgument&) {
                              (static_cast<C&>(static_cast<T&>(c)).*method)();
                          }});
        return *this;
    }
    template <class C, class A>
    ComponentType& Operation(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        Add(OperationInfo{name, true, [method, name](Component& c, const OperationArgument& arg) {
                              (static_cast<C&>(static_cast<T&>(c)).*method)(detail::ArgumentAs<Arg>(arg, name));
                          }});
        return *this;
    }

private:
    void Add(OperationInfo op) {
        for (auto& o : m_info.operations)
            if (o.name == op.name) throw std::logic_error("operation '" + op.name + "' registered twice");
        m_info.operations.push_back(std::move(op));
    }
    ComponentTypeInfo& m_info;
};

namespace detail {
// True when T takes every OnPointer* handler from Component unchanged; a handler redeclared in T
// or a base between (even a private one, which makes the member inaccessible here) makes it false.
using PointerHandler = void (Component::*)(const PointerEvent&);
template <class T>
concept InheritsPointerHandlers = requires {
    requires std::is_same_v<decltype(&T::OnPointerDown), PointerHandler>;
    requires std::is_same_v<decltype(&T::OnPointerUp), PointerHandler>;
    requires std::is_same_v<decltype(&T::OnPointerClick), PointerHandler>;
    requires std::is_same_v<decltype(&T::OnPointerEnter), PointerHandler>;
    requires std::is_same_v<decltype(&T::OnPointerExit), PointerHandler>;
};
}  // namespace detail

template <class T>
concept DescribedComponent = requires(ComponentType<T>& type) { T::Describe(type); };

// Every component type that templates and scenes may name, the enumerations they may use by
// name, and the data asset types. Filled once at start by the engine's and the game's
// registration functions and then only read.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T>
    void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_default_constructible_v<T>, "registered components are default constructible");
        auto info = std::make_unique<ComponentTypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->prototype = info->create();
        info->handlesPointer = !detail::InheritsPointerHandlers<T>;
        if constexpr (DescribedComponent<T>) {
            ComponentType<T> builder(*info);
            T::Describe(builder);
            info->fields = builder.Fields();
        }
        Add(std::move(info));
    }

    // Data assets: records stored in files of their own ("Data/Palettes/Default"), by type name.
    template <class T>
    void RegisterAsset(const std::string& name) {
        static_assert(DescribedRecord<T>, "data assets describe their fields");
        AssetTypeInfo info;
        info.name = name;
        info.type = typeid(T);
        FieldSet<T> set;
        T::Describe(set);
        info.fields = set.Fields();
        info.create = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        m_assetsByName[name] = m_assets.size();
        m_assetIndexByType[typeid(T)] = m_assets.size();
        m_assets.push_back(std::move(info));
    }

    template <class E>
    void RegisterEnum(const std::string& name, std::vector<std::pair<std::string, E>> values) {
        EnumInfo info{name, {}};
        for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int64_t>(v));
        m_enums[typeid(E)] = std::move(info);
    }

    const ComponentTypeInfo* FindComponent(const std::string& name) const;
    const ComponentTypeInfo* FindComponent(std::type_index type) const;
    const ComponentTypeInfo* FindComponentFor(const Component& component) const {
        return FindComponent(std::type_index(typeid(component)));
    }
    std::vector<std::string> ComponentNames() const;

    struct EnumInfo {
        std::string name;
        std::vector<std::pair<std::string, int64_t>> values;
    };
    const EnumInfo* FindEnum(std::type_index type) const;

    struct AssetTypeInfo {
        std::string name;
        std::type_index type = typeid(void);
        std::vector<FieldInfo> fields;
        std::function<std::shared_ptr<void>()> create;
    };
    const AssetTypeInfo* FindAsset(const std::string& name) const;
    const AssetTypeInfo* FindAsset(std::type_index type) const;

    // Calls the operation on every component of `object` whose type has it, in component order
    // (the way animation events reach their object). Returns how many were called.
    int InvokeOnObject(SceneObject& object, const std::string& operation, const OperationArgument& argument) const;

private:
    void Add(std::unique_ptr<ComponentTypeInfo> info);

    std::vector<std::unique_ptr<ComponentTypeInfo>> m_components;
    std::unordered_map<std::string, ComponentTypeInfo*> m_byName;
    std::unordered_map<std::type_index, ComponentTypeInfo*> m_byType;
    std::unordered_map<std::type_index, EnumInfo> m_enums;
    std::vector<AssetTypeInfo> m_assets;
    std::unordered_map<std::string, size_t> m_assetsByName;
    std::unordered_map<std::type_index, size_t> m_assetIndexByType;
};

namespace detail {
template <class A>
A ArgumentAs(const OperationArgument& arg, const std::string& operation) {
    if constexpr (std::is_same_v<A, float>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    }
    if (auto* v = std::get_if<A>(&arg)) return *v;
    throw std::invalid_argument("operation '" + operation + "' cannot take the argument " + DescribeArgument(arg));
}
}  // namespace detail

}  // namespace engine
