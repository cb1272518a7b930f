/*
 * Finds the point of a floor's top under a burnt-out grain and leaves soot and embers there. Each
 * instance lists itself in a table shared by the world, through which callers reach it; they ask
 * TopBelow for a point and pass that point to Burn. The first burn also hides the marked objects
 * under the same root.
 */
#include "play/effects/BurnMarks.h"

#include <algorithm>
#include <cmath>

#include "play/effects/HideWhenLit.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

void BurnMarks::OnCreate() {
    m_soot = GetComponent<engine::DecalField>();
    m_embers = GetComponent<engine::ParticleEffect>();
    // Without a parent that has a box, m_floor stays empty and TopBelow finds nothing.
    if (engine::Transform* parent = GetTransform().Parent()) m_floor = parent->GetSceneObject().GetComponent<engine::BoxCollider>();
    GetWorld().Services().Get<Floors>().live.push_back(this);
}

void BurnMarks::OnDestroyed() {
    std::vector<BurnMarks*>& live = GetWorld().Services().Get<Floors>().live;
    // The list holds raw pointers, so the entry must go with the object.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::optional<engine::Vector3> BurnMarks::TopBelow(const engine::Vector3& point, float reach) const {
    if (!m_floor || !m_floor->IsActiveAndEnabled() || !GetSceneObject().ActiveInHierarchy()) return std::nullopt;
    const engine::Transform& slab = m_floor->GetTransform();
    const engine::Vector3 half = m_floor->Size() * 0.5f, centre = m_floor->Center();
    // In the slab's own space a turned or scaled floor is still a plain box. With a size of 4 by 1
    // by 6, local x counts to 2 either way and z to 3, edges included.
    const engine::Vector3 local = slab.InverseTransformPoint(point) - centre;
    if (std::fabs(local.x) > half.x || std::fabs(local.z) > half.z) return std::nullopt;
    const engine::Vector3 top = slab.TransformPoint(centre + engine::Vector3{local.x, half.y, local.z});
    // Heights are compared in world units: with the top at 2.0 and a reach of 1.0, a point passes
    // from 1.95 to 3.0.
    if (point.y < top.y - SINK || point.y > top.y + reach) return std::nullopt;
    return top;
}

void BurnMarks::Burn(const engine::Vector3& floorPoint) {
    if (m_soot) m_soot->Stamp({floorPoint.x, floorPoint.y + LIFT, floorPoint.z});
    if (m_embers) m_embers->EmitAt({floorPoint.x, floorPoint.y + 0.1f, floorPoint.z}, m_embersPerGrain);
    if (!m_anyBurnt) {
        m_anyBurnt = true;
        HideWhatWaitsForTheFire();
    }
}

// Once per level: what is marked in this floor's level, and showing, goes.
void BurnMarks::HideWhatWaitsForTheFire() {
    const HideWhenLit::Waiting* waiting = GetWorld().Services().Find<HideWhenLit::Waiting>();
    if (!waiting) return;
    const engine::Transform* level = GetTransform().Root();
    // A copy: deactivating runs handlers, which may mark or unmark objects.
    const std::vector<HideWhenLit*> marked = waiting->live;
    for (HideWhenLit* hidden : marked) {
        engine::SceneObject& object = hidden->GetSceneObject();
        if (object.ActiveInHierarchy() && object.GetTransform().Root() == level) object.SetActive(false);
    }
}

void BurnMarks::Describe(engine::ComponentType<BurnMarks>& t) { t.Field("m_embersPerGrain", &BurnMarks::m_embersPerGrain); }
