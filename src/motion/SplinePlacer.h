#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

class Spline;

// Fills a Spline with copies of a template when its object starts (first frame), as children of
// its own object: ceil(m_density) copies at t = 0, 1/m_density, 2/m_density, ... (the end of the
// path gets none), each at the world point GetPoint(t) with no rotation, or, with
// m_faceDirection, turned to look along the path there (the spline's direction at t), with the
// placer's own axis m_rotationDirection as up. Does nothing afterwards.
//
// Configured fields: m_spline (missing: the error "Spline is null"), m_density (copies per unit of
// the path parameter, default 3; not above 0: nothing, silently), m_objectToSpawn (the template;
// missing: the error "Object to spawn on spline is null"), m_faceDirection, m_rotationDirection
// ("UP", "DOWN", "FORWARD", "BACKWARD", "LEFT", "RIGHT"; another number turns with no up).
class SplinePlacer : public engine::Component {
public:
    enum class DirectionVector : int { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };

    static void Describe(engine::ComponentType<SplinePlacer>& type);

    void OnFirstFrame() override;

private:
    engine::Ref<Spline> m_spline;
    float m_density = 3;
    engine::TemplateRef m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;
};

}  // namespace ZDGameplay
