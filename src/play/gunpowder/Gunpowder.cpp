#include "play/gunpowder/Gunpowder.h"

#include <algorithm>

#include "play/LevelActivity.h"
#include "play/gunpowder/GunpowderSpawner.h"
#include "play/hazards/DestructableBase.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"

namespace {
template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}
}  // namespace

void Gunpowder::OnCreate() {
    m_trigger = GetComponent<engine::SphereCollider>();
    m_rigidbody = GetComponent<engine::Rigidbody>();
    m_mesh = GetComponent<engine::MeshRenderer>();
    FallGunpowder();
}

void Gunpowder::FallGunpowder() {
    engine::Random& random = GetWorld().GetRandom();
    float s = GetTransform().LocalScale().y;
    m_fallToPosition = random.Range(0.5f * s, GUNPOWDER_MAX_RANDOM_HEIGHT_OFFSET * s);
    m_fallSpeed = random.Range(GUNPOWDER_MIN_FALL_SPEED, GUNPOWDER_MAX_FALL_SPEED);
    if (m_rigidbody) m_rigidbody->SetVelocity({0, -m_fallSpeed, 0});
    m_falling = true;
}

void Gunpowder::OnUpdate() {
    if (!m_falling) return;
    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.Position();
    if (p.y <= m_fallToPosition && m_blown && !OverFloor(p)) {
        m_falling = false;
        GetWorld().Destroy(GetSceneObject());
    } else if (p.y <= m_fallToPosition) {
        t.SetPosition({p.x, m_fallToPosition, p.z});
        if (m_trigger) m_trigger->SetEnabled(true);
        if (m_rigidbody) m_rigidbody->SetKinematic(true);
        m_falling = false;
        // A grain at rest has nothing to do each frame; thousands of them lie in a trail.
        SetReceivesFrameCalls(false);
    } else if (p.y <= REMOVE_BELOW_Y) {
        m_falling = false;
        GetWorld().Destroy(GetSceneObject());
    }
}

bool Gunpowder::OverFloor(const engine::Vector3& p) const {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(GetWorld());
    if (!physics) return true;
    engine::Ray down(p + engine::Vector3::Up(), engine::Vector3::Down());
    return physics->RayCast(down, 3.0f, engine::LayerMask(GunpowderSpawner::FLOOR_LAYER_MASK)).has_value();
}

void Gunpowder::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.GetSceneObject();
    Gunpowder* grain = object.GetComponent<Gunpowder>();
    if (grain && !Contains(m_nearbyGunpowder, grain)) {
        m_nearbyGunpowder.emplace_back(grain);
        if (m_nearbyGunpowder.size() >= MAX_NEIGHBOURING_GUNPOWDER && m_trigger) m_trigger->SetEnabled(false);
        return;
    }
    DestructableBase* hazard = object.GetComponent<DestructableBase>();
    // "Breakable" hazards (fences) break only by blows, never by fire.
    if (hazard && !hazard->GetSceneObject().CompareTag("Breakable") && !Contains(m_destructables, hazard))
        m_destructables.emplace_back(hazard);
}

void Gunpowder::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject& object = other.GetSceneObject();
    if (Gunpowder* grain = object.GetComponent<Gunpowder>(); grain && Contains(m_nearbyGunpowder, grain)) {
        std::erase_if(m_nearbyGunpowder, [grain](const engine::Ref<Gunpowder>& r) { return r.Get() == grain; });
        if (m_trigger) m_trigger->SetEnabled(true);
        return;
    }
    if (DestructableBase* hazard = object.GetComponent<DestructableBase>(); hazard && Contains(m_destructables, hazard))
        std::erase_if(m_destructables, [hazard](const engine::Ref<DestructableBase>& r) { return r.Get() == hazard; });
}

void Gunpowder::BurnGunpowder() {
    if (m_ignited) return;
    m_ignited = true;
    // The lists are read by index, not copied (a copy per burning grain was a noticeable part of
    // a burning frame): grains and hazards enter and leave them only in the physics step, and the
    // bounds are checked afresh at every entry in case a hazard's handler ever changes them.
    bool glowing = false;
    for (size_t i = 0; i < m_nearbyGunpowder.size(); ++i) {
        Gunpowder* n = m_nearbyGunpowder[i].Get();
        if (!n || n->m_ignited) continue;
        // Every burning grain that reaches an unlit neighbour sets off that neighbour's hazards,
        // even when another grain has already scheduled it.
        for (size_t h = 0; h < n->m_destructables.size(); ++h)
            if (DestructableBase* d = n->m_destructables[h].Get()) d->DoDamage(false);
        // One ignition per grain: in a dense field each grain is reached by up to sixteen burning
        // neighbours, and the first schedule is always the one that lights it. The delay runs on
        // the grain it lights, so it holds whatever happens to the grain that scheduled it.
        if (!n->m_burnScheduled) {
            n->m_burnScheduled = true;
            n->StartRoutine(n->IgniteAfterDelay());
        }
        // One glow: glows started by one call would all run in step and end together.
        if (!glowing) {
            glowing = true;
            StartRoutine(Glow());
        }
    }
}

engine::Routine Gunpowder::IgniteAfterDelay() {
    LevelActivity::Token spreading = LevelActivity::Begin(GetWorld());  // the fire is on its way
    co_await engine::WaitForSeconds{IGNITE_DELAY_SECONDS};
    BurnGunpowder();
}

// CoroutineUtils::LerpColour's clamped linear tween, written out for the grain: a burning trail
// runs hundreds of glows at once, and the tween's callbacks were most of a glow's cost.
engine::Routine Gunpowder::Glow() {
    const engine::Time& time = GetWorld().GetTime();
    float elapsed = 0;
    while (!(elapsed > BURN_GLOW_SECONDS)) {
        elapsed += time.DeltaTime();
        float t = std::clamp(elapsed / BURN_GLOW_SECONDS, 0.0f, 1.0f);
        UpdateGunpowderColour(engine::Color::Lerp(BURN_START_COLOUR, BURN_END_COLOUR, t));
        co_await engine::NextFrame{};
    }
    DestroyGunpowder(BURN_END_COLOUR);
}

void Gunpowder::UpdateGunpowderColour(const engine::Color& colour) {
    if (m_mesh) m_mesh->GetMaterial().SetEmissionColor(colour);
}

void Gunpowder::DestroyGunpowder(const engine::Color& /*ignored*/) { GetWorld().Destroy(GetSceneObject()); }

void Gunpowder::BlowGunpowder(const engine::Vector3& force) {
    // Blown away, the grain leaves everything it reached. A neighbour whose full trigger is off
    // would never hear it leave, and the fire would jump the gap through it; so it unlinks itself
    // now, and collects afresh wherever it comes down.
    for (auto& ref : m_nearbyGunpowder)
        if (Gunpowder* n = ref.Get())
            std::erase_if(n->m_nearbyGunpowder, [this](const engine::Ref<Gunpowder>& r) { return r.Get() == this; });
    m_nearbyGunpowder.clear();
    m_destructables.clear();
    if (m_trigger) m_trigger->SetEnabled(true);
    if (m_rigidbody) m_rigidbody->AddForce(force, engine::ForceMode::Impulse);
    m_blown = true;
}
