#include "platform/app/Input.h"

#include <utility>

namespace engine {

void Input::BeginFrame() {
    m_wentDown = false;
    m_released = false;
    m_changed = false;
    m_backPressed = std::exchange(m_backQueued, false);
    for (const Event& e : m_queue) {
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
    }
    m_queue.clear();
}

}  // namespace engine
