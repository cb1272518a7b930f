/*
 * Checks the spline, then the template, then the density, and fills the path in one loop that
 * makes a copy and, if asked, turns it. A missing reference ends the work before anything is
 * created.
 */
#include "motion/SplinePlacer.h"

#include "motion/DirectionAxis.h"
#include "motion/Spline.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

void SplinePlacer::Describe(engine::ComponentType<SplinePlacer>& type) {
    type.Field("m_spline", &SplinePlacer::m_spline)
        .Field("m_density", &SplinePlacer::m_density)
        .Field("m_objectToSpawn", &SplinePlacer::m_objectToSpawn)
        .Field("m_faceDirection", &SplinePlacer::m_faceDirection)
        .Field("m_rotationDirection", &SplinePlacer::m_rotationDirection);
}

void SplinePlacer::OnFirstFrame() {
    engine::World& world = GetWorld();
    if (!m_spline) {
        world.GetLog().Write(engine::LogLevel::Error, "Spline is null", &GetSceneObject());
        return;
    }
    if (!m_objectToSpawn) {
        world.GetLog().Write(engine::LogLevel::Error, "Object to spawn on spline is null", &GetSceneObject());
        return;
    }
    // The negated test turns away NaN as well as 0 and below, and keeps the division below from
    // dividing by zero.
    if (!(m_density > 0)) return;
    engine::Transform& own = GetTransform();
    const float step = 1.0f / m_density;
    float t = 0;
    // Here k is the number of copies made so far. With a density of 2.5 the copies land at t = 0,
    // 0.4 and 0.8, and the loop ends at k = 3. Counting copies instead of testing t keeps rounding
    // in the sum from adding or losing one.
    for (int k = 1;; ++k) {
        engine::SceneObject& copy =
            world.Instantiate(m_objectToSpawn, m_spline->GetPoint(t), engine::Quaternion::Identity(), &own);
        if (m_faceDirection) {
            engine::Vector3 up = DirectionAxis::Of(own, static_cast<int>(m_rotationDirection));
            copy.GetTransform().LookAt(copy.GetTransform().Position() + m_spline->GetDirection(t), up);
        }
        t += step;
        if (!(m_density > static_cast<float>(k))) break;
    }
}

}  // namespace ZDGameplay
