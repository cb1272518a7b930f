/*
 * Turns JSON objects into lists of field setters and answers lookups of component, enum and asset
 * types by name or C++ type. CompileFields reads the JSON once, so a copy only has to run the
 * resulting setters. InvokeOnObject goes from a live component through its type's entry to the
 * named operation. Registration should be finished before lookup results are kept, since asset
 * entries sit in a vector that moves them as it grows.
 */
#include "platform/scene/TypeRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace engine {

const OperationInfo* ComponentTypeInfo::FindOperation(const std::string& operation) const {
    for (const auto& op : operations)
        if (op.name == operation) return &op;
    return nullptr;
}

std::vector<FieldSetter> CompileFields(const std::vector<FieldInfo>& fields, const nlohmann::json& object,
                                       CompileContext& ctx, std::initializer_list<const char*> reserved) {
    std::vector<FieldSetter> setters;
    // Setters follow the key order of the JSON object, which nlohmann::json sorts by name, not the
    // declared field order. A field without a key gets no setter and keeps its default.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (std::any_of(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; })) continue;
        auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
        // Pushed before the check so that a failure can name this key. Fail must not return,
        // because the next step dereferences field.
        ctx.fieldPath.push_back(key);
        if (field == fields.end()) ctx.Fail("unknown field");
        setters.push_back(field->compile(it.value(), ctx));
        ctx.fieldPath.pop_back();
    }
    return setters;
}

void TypeRegistry::Add(std::unique_ptr<ComponentTypeInfo> info) {
    if (m_byName.count(info->name)) throw std::logic_error("component type '" + info->name + "' registered twice");
    // Both maps borrow the pointer, so they are filled before the move empties info; the heap
    // object stays put as m_components grows.
    m_byName[info->name] = info.get();
    m_byType[info->type] = info.get();
    m_components.push_back(std::move(info));
}

const ComponentTypeInfo* TypeRegistry::FindComponent(const std::string& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentTypeInfo* TypeRegistry::FindComponent(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
    std::vector<std::string> names;
    for (const auto& c : m_components) names.push_back(c->name);
    std::sort(names.begin(), names.end());
    return names;
}

const TypeRegistry::EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = m_enums.find(type);
    return it == m_enums.end() ? nullptr : &it->second;
}

const TypeRegistry::AssetTypeInfo* TypeRegistry::FindAsset(const std::string& name) const {
    auto it = m_assetsByName.find(name);
    return it == m_assetsByName.end() ? nullptr : &m_assets[it->second];
}

const TypeRegistry::AssetTypeInfo* TypeRegistry::FindAsset(std::type_index type) const {
    auto it = m_assetIndexByType.find(type);
    return it == m_assetIndexByType.end() ? nullptr : &m_assets[it->second];
}

int TypeRegistry::InvokeOnObject(SceneObject& object, const std::string& operation,
                                 const OperationArgument& argument) const {
    // Snapshot: an operation may add or remove components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.Components()) targets.emplace_back(c.get());
    int called = 0;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c) continue;
        const ComponentTypeInfo* info = FindComponentFor(*c);
        if (!info) continue;
        if (const OperationInfo* op = info->FindOperation(operation)) {
            // An argument of the wrong type throws here, and the components after this one are
            // then not called.
            op->call(*c, argument);
            ++called;
        }
    }
    return called;
}

}  // namespace engine
