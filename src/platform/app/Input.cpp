#include "platform/app/Input.h"

#include <cstddef>
#include <utility>

namespace engine {

void Input::BeginFrame() {
    m_wentDown = false;
    m_released = false;
    m_changed = false;
    m_backPressed = std::exchange(m_backQueued, false);
    // A release ends the frame's events: what follows it (the mouse moving off, the next press)
    // waits for the next frame, so the release is read where the button went up even when a slow
    // frame gathered the move away too.
    size_t applied = 0;
    while (applied < m_queue.size()) {
        const Event& e = m_queue[applied++];
        if (!(e.position == m_position)) m_changed = true;
        m_position = e.position;
        switch (e.kind) {
            case Kind::Down:
                if (!m_held) m_wentDown = true;
                m_held = true;
                m_changed = true;
                break;
            case Kind::Up:
                if (m_held) m_released = true;
                m_held = false;
                m_changed = true;
                break;
            case Kind::Move:
                break;
        }
        if (e.kind == Kind::Up) break;
    }
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace engine
