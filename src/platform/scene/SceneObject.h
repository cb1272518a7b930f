#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

// A named node of the scene: tag, layer, active flag, transform and components. Created through
// the World (World::CreateObject or a template copy) and destroyed through World::Destroy.
class SceneObject final : public Object, public LogContext {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& GetWorld() const { return m_world; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    // Physics layer 0..31; other values throw std::out_of_range.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    // Own flag and the effective one (own flag of this object and every parent).
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs the creation handlers of components that have not run them yet, then the
    // enable handlers, for this object and its children, before it returns; deactivating runs the
    // disable handlers and stops the objects' frame routines.
    void SetActive(bool active);

    // Scene the object belongs to (that of its root).
    Scene* GetScene() const;
    // Names from the root down, "Root/Child/Leaf"; used by messages.
    std::string Path() const;
    std::string LogPath() const override { return Path(); }

    // Adds a component. On an active object its OnCreate and OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // The first component of type T (or derived from it) on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->IsDestroyRequested())
                if (T* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // This object, then its parents upward.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &m_transform; t; t = t->Parent()) {
            const SceneObject& o = t->GetSceneObject();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (T* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // This object, then its descendants depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (const Transform* child : m_transform.Children())
            if (T* c = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component);
    // A final class has no subclasses, so its own type is the only match; comparing types costs a
    // fraction of a dynamic_cast that fails, which walks the other class's bases. Lookups run for
    // thousands of objects a frame.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (!c->IsDestroyRequested())
                if (T* t = As<T>(c.get())) out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        AppendComponents(out);
        for (const Transform* child : m_transform.Children())
            child->GetSceneObject().CollectInChildren(out, includeInactive);
    }
    // Called by Transform.
    void OnTransformChildrenChanged();
    void OnParentChanged(bool wasActiveInHierarchy);
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);

    World& m_world;
    Transform m_transform;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // set by the World once the object is live
    bool m_live = false;               // construction finished; handlers may run
    Scene* m_scene = nullptr;          // meaningful on roots only
    mutable size_t m_rootSlot = 0;     // position in m_scene's roots
    friend size_t& ListSlot(const SceneObject& o) { return o.m_rootSlot; }
    size_t m_worldIndex = 0;           // slot in the World's object table
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_object->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_object->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
