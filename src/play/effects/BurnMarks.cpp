#include "play/effects/BurnMarks.h"

#include "play/effects/HideWhenLit.h"
#include "platform/scene/SceneObject.h"

void BurnMarks::OnCreate() {
    m_soot = GetComponent<engine::DecalField>();
    m_embers = GetComponent<engine::ParticleEffect>();
}

void BurnMarks::Burn(const engine::Vector3& floorPoint) {
    if (m_soot) m_soot->Stamp({floorPoint.x, floorPoint.y + LIFT, floorPoint.z});
    if (m_embers) m_embers->EmitAt({floorPoint.x, floorPoint.y + 0.1f, floorPoint.z}, m_embersPerGrain);
    if (!m_anyBurnt) {
        m_anyBurnt = true;
        HideWhatWaitsForTheFire();
    }
}

// Once per level: the walk over the level's tree (by then holding every poured grain) is paid once.
void BurnMarks::HideWhatWaitsForTheFire() {
    engine::SceneObject& level = GetTransform().Root()->GetSceneObject();
    for (HideWhenLit* hidden : level.GetComponentsInChildren<HideWhenLit>()) hidden->GetSceneObject().SetActive(false);
}

void BurnMarks::Describe(engine::ComponentType<BurnMarks>& t) { t.Field("m_embersPerGrain", &BurnMarks::m_embersPerGrain); }
