/*
 * Turns each POSITION movement found on the object into a two-point line when the first frame
 * comes, leaving the line's look to LineRenderSetup.
 */
#include "motion/PatternDrawer.h"

#include "motion/LineRenderSetup.h"
#include "motion/PatternMovement.h"

namespace ZDGameplay {

void PatternDrawer::Describe(engine::ComponentType<PatternDrawer>& type) {
    type.Field("m_lineRenderPrefab", &PatternDrawer::m_lineRenderPrefab)
        .Field("m_lineMat", &PatternDrawer::m_lineMat)
        .Field("m_lineCurve", &PatternDrawer::m_lineCurve);
}

void PatternDrawer::OnFirstFrame() {
    for (PatternMovement* movement : GetSceneObject().GetComponents<PatternMovement>()) {
        if (movement->GetPatternType() != PatternMovement::TYPE::POSITION) continue;
        engine::LineRenderer* line = LineRenderSetup::Create(GetSceneObject(), m_lineRenderPrefab, m_lineMat, m_lineCurve);
        // Create may hand back null, in which case this movement gets no line and the loop goes on
        // with the next.
        if (line) line->SetPositions({movement->GetStart(), movement->GetEnd()});
    }
}

}  // namespace ZDGameplay
