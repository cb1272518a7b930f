/*
 * Makes and destroys a pool's copies in the World that was current at construction, whichever
 * World is current later. Both ways of making a copy ask for the default parent first or last, so
 * either throws once that parent is destroyed.
 */
#include "motion/PoolBase.h"

#include <stdexcept>

#include "platform/scene/World.h"

namespace ZDGameplay {

PoolBase::PoolBase(bool dynamicSize, std::shared_ptr<const engine::Template> prefab, engine::Transform* defaultParent)
    : m_prefab(std::move(prefab)),
      m_dynamicSize(dynamicSize),
      m_defaultParent(defaultParent ? &defaultParent->GetSceneObject() : nullptr),
      m_hasDefaultParent(defaultParent != nullptr),
      m_world(engine::World::Current()) {
    if (!m_prefab || m_prefab->nodes.empty()) throw std::invalid_argument("Pool: no template given");
}

std::shared_ptr<const engine::Template> PoolBase::Load(const engine::TemplateRef& prefab) {
    return engine::World::Current().Templates().Get(prefab);
}

engine::SceneObject& PoolBase::MakeCopy() { return m_world.Instantiate(*m_prefab, DefaultParent()); }

engine::SceneObject& PoolBase::MakeCopy(bool worldPositionStays) {
    engine::SceneObject& copy = m_world.Instantiate(*m_prefab);
    // Reparenting after creation lets worldPositionStays decide whether the world or the local
    // placement survives the move.
    copy.GetTransform().SetParent(DefaultParent(), worldPositionStays);
    return copy;
}

void PoolBase::DestroyCopy(engine::SceneObject& copy) { m_world.Destroy(copy); }

engine::Transform* PoolBase::DefaultParent() const {
    // The flag tells a pool made without a parent from one whose parent has gone, since the
    // reference alone reads null in both cases.
    if (!m_hasDefaultParent) return nullptr;
    engine::SceneObject* parent = m_defaultParent.Get();
    if (!parent) throw std::logic_error("Pool: the default parent has been destroyed");
    return &parent->GetTransform();
}

}  // namespace ZDGameplay
