#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Operation.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// A control that runs its press handlers when clicked: pressed and released over the same
// element (see UiEventSystem). The element that catches the pointer is a raycast-target graphic
// on the button's object or below it (a button's caption or icon passes the click up to it).
// Configured fields:
//   interactable   false: the button still catches the pointer (nothing behind it is pressed)
//                  but runs nothing, is never pressed and is never selected
//   onClick        action list run on a click, before the C++ listeners:
//                  [{"target": "/Screen", "component": "GameScreen", "operation": "Retry"}]
// A disabled Button component runs nothing either.
class Button final : public Component {
public:
    using Listener = std::function<void()>;
    using ListenerId = int;

    Button() { SetReceivesFrameCalls(false); }

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // The press that is held began on this button, and the button is interactable.
    bool IsPressed() const { return m_pressed; }

    const ActionList& OnClick() const { return m_onClick; }
    ActionList& OnClick() { return m_onClick; }
    // C++ listeners, run in the order added after the configured actions. A listener may add or
    // remove listeners; the change applies from the next click.
    ListenerId AddListener(Listener listener);
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners() { m_listeners.clear(); }

    // What a click does: the actions, then the listeners; nothing unless the button is
    // interactable, enabled and on an active object.
    void Press();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override;
    static void Describe(ComponentType<Button>& type);

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    bool m_interactable = true;
    ActionList m_onClick;
    std::vector<Entry> m_listeners;
    ListenerId m_nextListenerId = 1;
    bool m_pressed = false;
};

}  // namespace engine
