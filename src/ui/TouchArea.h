#pragma once

#include "core/Events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Turns presses and releases on a UI region (a raycast-target graphic on its object or below)
// into one global press event, Input, shared by every touch area: DOWN when a press begins on an
// area, UP when that press is released (wherever the pointer is then). While a press is held
// s_pressed is true.
//
// A press released after its area went away (a screen transition hid or destroyed it) reaches no
// area. An area with m_workInScreenTransition set catches that release, once: in the frame of the
// release it raises UP itself and disarms. Main thread only.
class TouchArea : public engine::Component {
public:
    enum class PressType : int { DOWN = 0, UP = 1 };
    using InputEvent = ZDCore::Events::Event<PressType>;

    // A press on any touch area is in progress.
    static inline bool s_pressed = false;
    static inline InputEvent Input;

    static void Describe(engine::ComponentType<TouchArea>& type);

    bool WorksInScreenTransition() const { return m_workInScreenTransition; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnUpdate() override;

private:
    bool m_workInScreenTransition = false;
};

}  // namespace ZDGameplay
