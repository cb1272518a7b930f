/*
 * Keeps a node's active flag, components and place among the scene roots in step with its World.
 * Before the object is live, activation changes and new components are only recorded; afterwards
 * they are passed on to the World at once. Transform calls in here after relinking a parent, which
 * is when the object enters or leaves a root list.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentSnapshot.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : m_world(world), m_transform(*this), m_name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " of '" + m_name + "' is outside 0..31");
    if (m_layer == layer) return;
    m_layer = layer;
    m_transform.NotifyWatches();
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    if (!m_live) return;
    if (active)
        m_world.Activate(*this);
    else
        m_world.Deactivate(*this);
}

Scene* SceneObject::GetScene() const {
    const Transform* t = &m_transform;
    while (t->Parent()) t = t->Parent();
    return t->GetSceneObject().m_scene;
}

std::string SceneObject::Path() const {
    std::string path = m_name;
    for (const Transform* p = m_transform.Parent(); p; p = p->Parent()) path = p->GetSceneObject().Name() + "/" + path;
    return path;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("AddComponent on '" + m_name + "' with no component");
    // The back pointer and the list entry must be in place before ComponentAttached, because
    // creation handlers can run inside that call and look up their object.
    component->m_object = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    if (m_live) m_world.ComponentAttached(*raw);
    return raw;
}

void SceneObject::OnTransformChildrenChanged() {
    if (!m_live) return;
    // Every created component hears it, enabled or not; a handler may add components (each burnt
    // grain tells its trail's parent, thousands of times in a burn).
    for (Component* c : ComponentSnapshot(m_components)) {
        ComponentState state = c->State();
        if (state == ComponentState::Attached || state == ComponentState::Destroyed) continue;
        m_world.Handlers().Call(*c, "OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
    }
}

void SceneObject::OnParentChanged(bool wasActiveInHierarchy) {
    if (!m_live) return;
    Transform* parent = m_transform.Parent();
    Scene* scene = m_scene;
    // A set m_scene marks a root, so these cases are a root that gained a parent and a child that
    // lost its own; a move between two parents needs neither.
    if (parent && scene) {
        m_world.RemoveRoot(*this);
    } else if (!parent && !scene) {
        m_world.AddRoot(*this, m_world.Scenes().SceneForNewObjects());
    }
    // The parent's effective flag counts, not its own one: an object with its flag on still turns
    // inactive under a parent whose ancestor is off.
    bool nowActive = m_activeSelf && (!parent || parent->GetSceneObject().ActiveInHierarchy());
    if (nowActive != wasActiveInHierarchy) {
        if (nowActive)
            m_world.Activate(*this);
        else
            m_world.Deactivate(*this);
    }
}

int SceneObject::RootSiblingIndex() const {
    if (!m_scene) return 0;
    return static_cast<int>(m_scene->m_roots.IndexOf(*this));
}

void SceneObject::SetRootSiblingIndex(int index) {
    if (!m_scene) return;
    SlotList<SceneObject>& roots = m_scene->m_roots;
    // Taken out first, so the index counts only the other roots: moving A to 1 in A, B, C gives B,
    // A, C.
    roots.Remove(*this);
    roots.Insert(static_cast<size_t>(std::max(index, 0)), *this);
}

}  // namespace engine
