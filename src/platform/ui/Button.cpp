/*
 * Runs a button's click handlers and tracks whether it is held. The pointer events drive
 * m_pressed, which a press sets only while the button is interactable, and which release,
 * disabling the component or SetInteractable(false) clears; a click goes to Press.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/input/PointerEvent.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) m_pressed = false;
}

Button::ListenerId Button::AddListener(Listener listener) {
    ListenerId id = m_nextListenerId++;
    m_listeners.push_back({id, std::move(listener)});
    return id;
}

bool Button::RemoveListener(ListenerId id) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Entry& e) { return e.id == id; });
    if (it == m_listeners.end()) return false;
    m_listeners.erase(it);
    return true;
}

// The checks run once, before the actions, so an action that makes the button non-interactable
// does not stop the listeners. The copy is taken after the actions and so includes a listener
// added during Invoke.
void Button::Press() {
    if (!m_interactable || !IsActiveAndEnabled()) return;
    m_onClick.Invoke();
    std::vector<Entry> run = m_listeners;  // a listener may change the list
    for (const Entry& e : run) e.listener();
}

void Button::OnPointerDown(const PointerEvent&) { m_pressed = m_interactable; }

void Button::OnPointerUp(const PointerEvent&) { m_pressed = false; }

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::OnDisable() { m_pressed = false; }

void Button::Describe(ComponentType<Button>& type) {
    type.Field("interactable", &Button::m_interactable).Field("onClick", &Button::m_onClick);
    type.Operation("SetInteractable", &Button::SetInteractable);
}

}  // namespace engine
