#pragma once

#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/scene/Ref.h"

namespace engine {

class Canvas;
class SceneObject;
class World;
struct CanvasDrawItem;

// The canvas UI's pointer routing and its selected object. Driven by the UiSystem once a frame
// (in the input stage, after the canvases' layout pass); readable by anyone afterwards.
//
// Routing of the primary pointer, with touch semantics (there is no hover without a press):
//   hit        the frontmost raycast-target graphic under the pointer, over every root canvas
//              (overlay canvases before camera canvases, higher sorting order first, within a
//              canvas the last drawn first)
//   handler    the object that receives events for a hit: the hit's object or its nearest parent
//              (up to the canvas object) with an enabled component whose type declares an
//              OnPointer* handler (components of unregistered types count as handlers); none
//              when nobody on the way handles the pointer
//   press      when the pointer goes down: enter (on the handler), then down; the handler
//              becomes the press target; the selected object becomes the nearest interactable
//              Button on the hit's object or its parents, or none (a press elsewhere deselects)
//   move       while held: exit / enter when the handler under the pointer changes
//   release    up on the press target wherever the pointer is, then click on it when the
//              pointer is over it again, then exit
// Every handler is called on each enabled component of the receiving object (active objects
// only); an exception from one is logged with the object named and the others still run.
// Whatever lies behind a hit (other elements, other canvases) receives nothing; the 3D scene's
// pointer routing is kept out by the UiSystem's claim (see UiSystem.h). Code that reads the
// pointer from Input directly asks ClaimsPointer() whether the UI has it.
class UiEventSystem {
public:
    // One frame of routing over the canvases, given back to front (UiSystem::Canvases).
    void Process(World& world, const std::vector<Canvas*>& canvasesBackToFront);

    // The frontmost raycast target under a pixel over the canvases (back to front), or nullptr.
    static const CanvasDrawItem* Raycast(const std::vector<Canvas*>& canvasesBackToFront, Vector2 screenPoint);

    SceneObject* SelectedObject() const { return m_selected.Get(); }
    void SetSelectedObject(SceneObject* object) { m_selected = object; }
    // The object the held pointer pressed (empty when none is held or it is gone).
    SceneObject* PressTarget() const { return m_pressTarget.Get(); }
    // The handler under the held pointer.
    SceneObject* HoverTarget() const { return m_hover.Get(); }
    // A raycast target was under the pointer in this frame's routing.
    bool PointerOverUi() const { return m_pointerOverUi; }
    // The press that is held, or was released in this frame, began over a raycast target.
    bool PressBeganOverUi() const { return m_pressOverUi; }
    // This frame's pointer belongs to the UI: it is over a raycast target or its press began on one.
    bool ClaimsPointer() const { return m_pointerOverUi || m_pressOverUi; }

private:
    enum class Handler { Enter, Exit, Down, Up, Click };
    static const char* HandlerName(Handler handler);

    void SetHover(World& world, SceneObject* handler, Vector2 position);
    void Press(World& world, const CanvasDrawItem* hit, SceneObject* handler, Vector2 position);
    void Release(World& world, SceneObject* handler, Vector2 position);
    void Deliver(World& world, SceneObject& target, Handler handler, const PointerEvent& event);
    PointerEvent MakeEvent(Vector2 position, SceneObject* current) const;

    Ref<SceneObject> m_selected;
    Ref<SceneObject> m_pressTarget;
    Ref<SceneObject> m_hover;
    bool m_pointerOverUi = false;
    bool m_pressOverUi = false;
};

}  // namespace engine
