#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

class Spline;

// Shows a Spline as a drawn line: on its first frame it sets up a line (see LineRenderSetup) as a
// child and gives it floor(m_accuracy) + 1 points of the path, from t = 0 by steps of
// 1 / m_accuracy (so the last one lies just before the end); with m_updateInRealtime it samples
// the path again every physics step, so that a moving or changing path stays drawn. The points
// are the spline's GetPoint (world coordinates for a world-space spline), given to the line as
// they are.
//
// Configured fields: m_updateInRealtime, m_spline (a Spline of the same file; missing: the error
// "Spline is null" and nothing drawn), m_lineRenderPrefab (template with a LineRenderer, may be
// null), m_lineMat and m_lineCurve (material and [time, width] keys of a line it makes itself),
// m_accuracy (samples per unit of the path parameter, default 100).
class SplineDrawer : public engine::Component {
public:
    static void Describe(engine::ComponentType<SplineDrawer>& type);

    engine::LineRenderer* LineRender() const { return m_lr.Get(); }
    // The samples of the line: floor(m_accuracy) + 1 points (none for a negative accuracy).
    std::vector<engine::Vector3> AddPointsSpline() const;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    void Sample();

    bool m_updateInRealtime = false;
    engine::Ref<Spline> m_spline;
    engine::TemplateRef m_lineRenderPrefab;
    std::shared_ptr<engine::Material> m_lineMat;
    std::vector<engine::Vector2> m_lineCurve;
    float m_accuracy = 100;
    engine::Ref<engine::LineRenderer> m_lr;
};

}  // namespace ZDGameplay
