/*
 * Turns a held pointer into a force on a rigidbody. OnUpdate works out the drag direction once per
 * frame and leaves it in m_directionVec, which OnPhysicsStep reads to push and turn the object.
 * Letting go zeroes that vector, so later physics steps do nothing.
 */
#include "motion/InfinityControls.h"

#include "platform/math/Quaternion.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

void InfinityControls::Describe(engine::ComponentType<InfinityControls>& type) {
    type.Field("m_speed", &InfinityControls::m_speed)
        .Field("m_rotationLerp", &InfinityControls::m_rotationLerp)
        .Field("m_direction", &InfinityControls::m_direction)
        .Field("m_setLookAt", &InfinityControls::m_setLookAt)
        .Field("m_body", &InfinityControls::m_body);
}

void InfinityControls::OnCreate() {
    if (!m_body) m_body = GetComponent<engine::Rigidbody>();
    m_camera = engine::Camera::Main(GetWorld());
}

engine::Vector3 InfinityControls::ViewportPoint(engine::Vector2 screen) const {
    const engine::Camera* camera = m_camera.Get();
    // Without a camera every point is zero, so the press and the pointer coincide.
    return camera ? camera->ScreenToViewportPoint({screen.x, screen.y, 0}) : engine::Vector3{};
}

void InfinityControls::OnUpdate() {
    engine::World& world = GetWorld();
    const engine::Input& input = world.GetInput();
    const engine::UiSystem* ui = engine::UiSystem::Find(world);
    const bool held = input.PointerHeld() && !(ui && ui->Events().PressBeganOverUi());
    // The centre is stored only on the frame the press starts, and before the subtraction below,
    // which would otherwise measure from the previous press.
    if (held && input.PointerWentDown()) m_initialMousePress = ViewportPoint(input.PointerPosition());
    if (!held) {
        m_directionVec = engine::Vector3::Zero();
        return;
    }
    engine::Vector3 d = (ViewportPoint(input.PointerPosition()) - m_initialMousePress).Normalized();
    m_directionVec = {d.x, 0, d.y};
}

void InfinityControls::OnPhysicsStep() { MoveInDirection(m_directionVec); }

void InfinityControls::MoveInDirection(const engine::Vector3& dir) {
    if (dir == engine::Vector3::Zero()) return;
    // The enum's value is the factor itself: INVERT gives -1, flipping both force and facing.
    const float sign = static_cast<float>(static_cast<int>(m_direction));
    if (engine::Rigidbody* body = m_body.Get())
        body->AddForce(dir * (m_speed * sign * GetWorld().GetTime().FixedDeltaTime()), engine::ForceMode::Force);
    if (!m_setLookAt) return;
    const engine::Vector3 facing = dir * sign;
    engine::Transform& t = GetTransform();
    engine::Quaternion target = engine::Quaternion::LookRotation({facing.x, 0, facing.z});
    // Each step covers a share of the angle still left: at 0.5, 80 degrees becomes 40, then 20.
    t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), target, m_rotationLerp));
}
