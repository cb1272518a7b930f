/*
 * Turns a spline into a list of points and hands them to a line renderer. The first frame creates
 * the line and fills it once; later physics steps refill it only when m_updateInRealtime is set.
 */
#include "motion/SplineDrawer.h"

#include "motion/LineRenderSetup.h"
#include "motion/Spline.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

void SplineDrawer::Describe(engine::ComponentType<SplineDrawer>& type) {
    type.Field("m_updateInRealtime", &SplineDrawer::m_updateInRealtime)
        .Field("m_spline", &SplineDrawer::m_spline)
        .Field("m_lineRenderPrefab", &SplineDrawer::m_lineRenderPrefab)
        .Field("m_lineMat", &SplineDrawer::m_lineMat)
        .Field("m_lineCurve", &SplineDrawer::m_lineCurve)
        .Field("m_accuracy", &SplineDrawer::m_accuracy);
}

void SplineDrawer::OnFirstFrame() {
    if (!m_spline) {
        GetWorld().GetLog().Write(engine::LogLevel::Error, "Spline is null", &GetSceneObject());
        return;
    }
    m_lr = LineRenderSetup::Create(GetSceneObject(), m_lineRenderPrefab, m_lineMat, m_lineCurve);
    Sample();
}

void SplineDrawer::OnPhysicsStep() {
    if (m_updateInRealtime) Sample();
}

// Steps by single-precision addition, as the path parameter is accumulated everywhere else.
std::vector<engine::Vector3> SplineDrawer::AddPointsSpline() const {
    std::vector<engine::Vector3> points;
    if (!m_spline || m_accuracy < 0) return points;
    float t = 0;
    for (int k = 1;; ++k) {
        points.push_back(m_spline->GetPoint(t));
        t += 1.0f / m_accuracy;
        // Tested after the push, so accuracy 0 still gives the start point; accuracy 2.5 gives
        // three, at 0, 0.4 and 0.8. The negated form also ends the loop when m_accuracy is NaN.
        if (!(m_accuracy >= static_cast<float>(k))) break;
    }
    return points;
}

void SplineDrawer::Sample() {
    engine::LineRenderer* line = m_lr.Get();
    // m_lr is empty until OnFirstFrame creates the line, which it skips without a spline.
    if (!line) return;
    std::vector<engine::Vector3> points = AddPointsSpline();
    // The size is read before the list is moved away.
    line->SetPositionCount(static_cast<int>(points.size()));
    line->SetPositions(std::move(points));
}

}  // namespace ZDGameplay
