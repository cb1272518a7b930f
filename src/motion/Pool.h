#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "motion/PoolBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateRef.h"

namespace ZDGameplay {

// A queue of inactive copies of one template whose root carries a C component, handed out and
// taken back instead of being created and destroyed.
//
// Idle copies are inactive children of the default parent (nullptr: the scene's top level);
// copies handed out are active. A copy is named exactly like the template's root. The pool owns
// the idle copies (Clear destroys them) and does not track the copies that are out; an idle copy
// destroyed by someone else (for example with its parent) is skipped. Copies live in the World
// that was current when the pool was made. Main thread only.
template <class C>
class Pool : private PoolBase {
public:
    // Creates `initialSize` copies (none for 0 or less) under `defaultParent`, keeping their
    // template placement as local placement, each deactivated and queued. Throws
    // std::invalid_argument when the template's root has no C component.
    Pool(bool dynamicSize, std::shared_ptr<const engine::Template> prefab, int initialSize,
         engine::Transform* defaultParent)
        : PoolBase(dynamicSize, std::move(prefab), defaultParent) {
        RequireComponentOnRoot();
        for (int i = 0; i < initialSize; ++i) {
            engine::SceneObject& copy = MakeCopy();
            copy.SetActive(false);
            m_elements.push_back(engine::Ref<C>(copy.GetComponent<C>()));
        }
    }
    // The same with the template at a resource path ("Prefabs/Showcase/PoolToken").
    Pool(bool dynamicSize, const engine::TemplateRef& prefab, int initialSize, engine::Transform* defaultParent)
        : Pool(dynamicSize, Load(prefab), initialSize, defaultParent) {}

    // GetElement(default parent, true).
    template <class T = C>
    T* GetElement() {
        return GetElement<T>(nullptr, true);
    }

    // The next idle copy, made a child of `newParent` (nullptr: the default parent) and activated;
    // when none is idle, a new copy when the pool grows (made a child of the default parent first),
    // else nullptr. Returned as T, the template's component type or a base of it.
    template <class T = C>
    T* GetElement(engine::Transform* newParent, bool worldPositionStays = true) {
        if (!newParent) newParent = DefaultParent();
        C* element = TakeIdle();
        if (!element && DynamicSize()) element = MakeCopy(worldPositionStays).template GetComponent<C>();
        if (!element) return nullptr;
        element->GetTransform().SetParent(newParent, worldPositionStays);
        element->GetSceneObject().SetActive(true);
        return element;
    }

    // Takes a copy back: a child of the default parent, keeping its world placement, queued and
    // deactivated. Whether it came from this pool or is queued already is not checked.
    void ReturnElement(C* element) {
        if (!element) throw std::invalid_argument("Pool::ReturnElement: no element given");
        element->GetTransform().SetParent(DefaultParent(), true);
        m_elements.push_back(engine::Ref<C>(element));
        element->GetSceneObject().SetActive(false);
    }

    // Destroys every idle copy (at the end of the frame) and empties the queue; copies that are
    // out stay.
    void Clear() {
        for (const engine::Ref<C>& element : m_elements)
            if (C* c = element.Get()) DestroyCopy(c->GetSceneObject());
        m_elements.clear();
    }

    // Idle copies queued, destroyed ones included until they come up.
    size_t QueuedCount() const { return m_elements.size(); }
    bool IsDynamicSize() const { return DynamicSize(); }

private:
    void RequireComponentOnRoot() const {
        for (const engine::TemplateComponent& tc : Prefab().nodes.front().components)
            if (tc.type && dynamic_cast<const C*>(tc.type->prototype.get())) return;
        throw std::invalid_argument("Pool: the root of " + Prefab().file + " has no component of the pooled type");
    }

    C* TakeIdle() {
        while (!m_elements.empty()) {
            engine::Ref<C> next = m_elements.front();
            m_elements.pop_front();
            if (C* c = next.Get(); c && !c->GetSceneObject().IsDestroyRequested()) return c;
        }
        return nullptr;
    }

    std::deque<engine::Ref<C>> m_elements;
};

}  // namespace ZDGameplay
