#pragma once

#include "platform/camera/Camera.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

// A floating joystick for a physics body: where the finger goes down is the stick's centre, and
// while it is held the body is pushed, every physics step, along the floor in the direction from
// that centre to the finger (screen right is world x, screen up world z), optionally turning to
// face where it is pushed. The push is a continuous force of m_speed x (fixed step length) along
// that unit direction. A press that began on the UI steers nothing.
//
// Configured fields:
//   m_speed          push strength (default 10)
//   m_rotationLerp   fraction of the way to the push's facing turned per physics step (0.5)
//   m_direction      "NON_INVERT" (1) or "INVERT" (-1): the sign of the push and of the facing
//   m_setLookAt      turn to face the push
//   m_body           the body pushed; default: the Rigidbody on this object
// The main camera (taken when created) turns pointer pixels into viewport points.
class InfinityControls : public engine::Component {
public:
    enum class Direction : int { NON_INVERT = 1, INVERT = -1 };

    static void Describe(engine::ComponentType<InfinityControls>& type);

    // Pushes the body along `dir` (nothing for the zero vector) and turns it when m_setLookAt.
    void MoveInDirection(const engine::Vector3& dir);
    // The current push direction: unit length in the horizontal plane, or zero.
    engine::Vector3 GetMoveDirecrtion() const { return m_directionVec; }
    float GetSpeed() const { return m_speed; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    engine::Vector3 ViewportPoint(engine::Vector2 screen) const;

    float m_speed = 10;
    float m_rotationLerp = 0.5f;
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    engine::Ref<engine::Rigidbody> m_body;
    engine::Vector3 m_initialMousePress;
    engine::Vector3 m_directionVec;
    engine::Ref<engine::Camera> m_camera;
};
