/*
 * Counts what TouchArea::Input raises and rewrites the label each time. Creation and destruction
 * pair the subscription, as the static event outlives this component.
 */
#include "ui/TouchAreaReadout.h"

#include <string>

void TouchAreaReadout::OnCreate() { ZDGameplay::TouchArea::Input.Subscribe(this, &TouchAreaReadout::TouchArea_Input); }

void TouchAreaReadout::OnDestroyed() { ZDGameplay::TouchArea::Input.Unsubscribe(this, &TouchAreaReadout::TouchArea_Input); }

void TouchAreaReadout::TouchArea_Input(ZDGameplay::TouchArea::PressType press) {
    const bool down = press == ZDGameplay::TouchArea::PressType::DOWN;
    (down ? m_downs : m_ups) += 1;
    // Without a label the counts still advance.
    if (engine::Text* label = m_label.Get())
        label->SetText(std::string(down ? "DOWN" : "UP") + " (" + std::to_string(m_downs) + " down, " +
                       std::to_string(m_ups) + " up)");
}
