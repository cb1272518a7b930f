/*
 * Pointer callbacks set the shared flag before raising Input, so handlers already read the new
 * state.
 */
#include "ui/TouchArea.h"

#include "platform/scene/World.h"

namespace ZDGameplay {

void TouchArea::Describe(engine::ComponentType<TouchArea>& type) {
    type.Field("m_workInScreenTransition", &TouchArea::m_workInScreenTransition);
}

void TouchArea::OnPointerDown(const engine::PointerEvent&) {
    s_pressed = true;
    Input.Invoke(PressType::DOWN);
}

void TouchArea::OnPointerUp(const engine::PointerEvent&) {
    s_pressed = false;
    Input.Invoke(PressType::UP);
}

void TouchArea::OnUpdate() {
    // With several armed areas, the first to update clears s_pressed, so the others return here
    // and stay armed.
    if (!m_workInScreenTransition || !s_pressed || !GetWorld().GetInput().PointerReleased()) return;
    s_pressed = false;
    Input.Invoke(PressType::UP);
    m_workInScreenTransition = false;
}

}  // namespace ZDGameplay
