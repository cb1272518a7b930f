/*
 * Turns the pointer state of one frame into enter, exit, down, up and click calls on scene
 * objects. Process finds the frontmost hit, walks up from it to an object that handles the
 * pointer, and passes that object to SetHover, Press and Release, which send their events through
 * Deliver. The hover and press targets are kept as Refs between frames, since an object may go
 * away while the pointer is held.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {

// Destroyed or disabled components are passed over, so an object whose handlers are all switched
// off lets the search go on to its parent.
bool HandlesPointer(const TypeRegistry& types, const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyRequested() || !c->Enabled()) continue;
        const ComponentTypeInfo* info = types.FindComponentFor(*c);
        if (!info || info->handlesPointer) return true;
    }
    return false;
}

// From the hit's object up to (and including) its canvas's object.
template <class Pred>
SceneObject* FindUpward(const CanvasDrawItem& hit, Pred&& pred) {
    // The canvas's own object is still tested, because the stop check comes after the predicate;
    // its parents are not.
    const Transform* stop = &hit.canvas->GetTransform();
    for (Transform* t = &hit.graphic->GetSceneObject().GetTransform(); t; t = t->Parent()) {
        if (pred(t->GetSceneObject())) return &t->GetSceneObject();
        if (t == stop) break;
    }
    return nullptr;
}

}  // namespace

const char* UiEventSystem::HandlerName(Handler handler) {
    switch (handler) {
        case Handler::Enter: return "OnPointerEnter";
        case Handler::Exit: return "OnPointerExit";
        case Handler::Down: return "OnPointerDown";
        case Handler::Up: return "OnPointerUp";
        case Handler::Click: return "OnPointerClick";
    }
    return "OnPointer";
}

const CanvasDrawItem* UiEventSystem::Raycast(const std::vector<Canvas*>& canvasesBackToFront, Vector2 screenPoint) {
    // The list is in drawing order, so it is walked backwards to meet the frontmost canvas first.
    for (auto it = canvasesBackToFront.rbegin(); it != canvasesBackToFront.rend(); ++it)
        if (const CanvasDrawItem* hit = (*it)->Raycast(screenPoint)) return hit;
    return nullptr;
}

void UiEventSystem::Process(World& world, const std::vector<Canvas*>& canvasesBackToFront) {
    const Input& input = world.GetInput();
    Vector2 position = input.PointerPosition();
    // The flag outlives the release frame and is dropped on the first later frame with the pointer
    // neither held nor released, so ClaimsPointer still covers the release itself.
    if (!input.PointerHeld() && !input.PointerReleased()) m_pressOverUi = false;

    const CanvasDrawItem* hit = Raycast(canvasesBackToFront, position);
    m_pointerOverUi = hit != nullptr;
    const TypeRegistry& types = world.Types();
    SceneObject* handler = hit ? FindUpward(*hit, [&](const SceneObject& o) { return HandlesPointer(types, o); }) : nullptr;

    if (input.PointerWentDown()) {
        SetHover(world, handler, position);
        m_pressOverUi = hit != nullptr;
        Press(world, hit, handler, position);
    } else if (input.PointerHeld()) {
        SetHover(world, handler, position);
    }
    // Not an else branch: when a short tap reports down and release in the same frame, the handler
    // still gets enter, down, up, click and exit in that order.
    if (input.PointerReleased()) {
        Release(world, handler, position);
        SetHover(world, nullptr, position);
    }
}

void UiEventSystem::SetHover(World& world, SceneObject* handler, Vector2 position) {
    SceneObject* previous = m_hover.Get();
    if (previous == handler) return;
    // Stored before the events go out, so a handler that asks for HoverTarget already sees the new
    // one.
    m_hover = handler;
    if (previous) Deliver(world, *previous, Handler::Exit, MakeEvent(position, handler));
    if (handler) Deliver(world, *handler, Handler::Enter, MakeEvent(position, handler));
}

void UiEventSystem::Press(World& world, const CanvasDrawItem* hit, SceneObject* handler, Vector2 position) {
    SceneObject* selectable = hit ? FindUpward(*hit, [](const SceneObject& o) { return o.GetComponent<Button>() != nullptr; })
                                  : nullptr;
    const Button* button = selectable ? selectable->GetComponent<Button>() : nullptr;
    // The search above stops at the nearest Button. If that one cannot be used, the selection
    // becomes empty and is not passed on to a Button further up.
    m_selected = button && button->Interactable() && button->IsActiveAndEnabled() ? selectable : nullptr;
    m_pressTarget = handler;
    if (handler) Deliver(world, *handler, Handler::Down, MakeEvent(position, handler));
}

void UiEventSystem::Release(World& world, SceneObject* handler, Vector2 position) {
    SceneObject* pressed = m_pressTarget.Get();
    // Cleared before delivery, so PressTarget is already empty inside the up and click handlers.
    // MakeEvent then finds no press target either, which is why both press fields are filled in by
    // hand below.
    m_pressTarget.Reset();
    if (!pressed) return;
    PointerEvent event = MakeEvent(position, handler);
    event.pressTarget = pressed;
    event.overPressTarget = handler == pressed;
    Deliver(world, *pressed, Handler::Up, event);
    if (event.overPressTarget) Deliver(world, *pressed, Handler::Click, event);
}

PointerEvent UiEventSystem::MakeEvent(Vector2 position, SceneObject* current) const {
    PointerEvent event;
    event.position = position;
    event.pressTarget = m_pressTarget;
    event.currentTarget = current;
    // The null check keeps two empty targets from comparing as equal.
    event.overPressTarget = current && current == m_pressTarget.Get();
    return event;
}

void UiEventSystem::Deliver(World& world, SceneObject& target, Handler handler, const PointerEvent& event) {
    world.Handlers().CallEach(target, HandlerName(handler), [&](Component& c) {
        switch (handler) {
            case Handler::Enter: c.OnPointerEnter(event); break;
            case Handler::Exit: c.OnPointerExit(event); break;
            case Handler::Down: c.OnPointerDown(event); break;
            case Handler::Up: c.OnPointerUp(event); break;
            case Handler::Click: c.OnPointerClick(event); break;
        }
    });
}

}  // namespace engine
