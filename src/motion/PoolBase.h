#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateRef.h"

namespace engine {
class World;
}

namespace ZDGameplay {

// What a Pool does with the World, whatever it pools: it keeps the template, the default parent
// and the World that was current when the pool was made, and makes and destroys copies there. Out
// of line, so that a pool's header needs no more of the World than this. Main thread only.
class PoolBase {
public:
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

protected:
    // Throws std::invalid_argument without a template (or one without nodes).
    PoolBase(bool dynamicSize, std::shared_ptr<const engine::Template> prefab, engine::Transform* defaultParent);
    ~PoolBase() = default;

    // The template at a resource path, from the current World's library.
    static std::shared_ptr<const engine::Template> Load(const engine::TemplateRef& prefab);

    // A new copy keeping its template placement, under the default parent.
    engine::SceneObject& MakeCopy();
    // A new copy at the top level, then moved under the default parent.
    engine::SceneObject& MakeCopy(bool worldPositionStays);
    // At the end of the frame.
    void DestroyCopy(engine::SceneObject& copy);
    // nullptr without one; throws std::logic_error once the default parent has been destroyed.
    engine::Transform* DefaultParent() const;

    const engine::Template& Prefab() const { return *m_prefab; }
    bool DynamicSize() const { return m_dynamicSize; }

private:
    std::shared_ptr<const engine::Template> m_prefab;
    bool m_dynamicSize = false;
    engine::Ref<engine::SceneObject> m_defaultParent;
    bool m_hasDefaultParent = false;
    engine::World& m_world;
};

}  // namespace ZDGameplay
