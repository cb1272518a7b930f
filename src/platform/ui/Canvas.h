#pragma once

#include <vector>

#include "platform/app/Screen.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasDrawItem.h"
#include "platform/ui/LayoutRect.h"

namespace engine {

class Camera;
class Graphic;
class RectNode;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a canvas UI tree: it covers the screen, sizes its own RectNode from the screen and
// the CanvasScaler on its object, lays out the elements below it and lists what they draw.
//
// Configured fields:
//   renderMode     "ScreenSpaceOverlay" (drawn over everything) or "ScreenSpaceCamera" (drawn
//                  by `worldCamera` at `planeDistance` in front of it, behind overlay canvases)
//   worldCamera    the object of the camera of a ScreenSpaceCamera canvas (may be null)
//   planeDistance  world units in front of the camera
//   sortingOrder   canvases of one mode draw in rising order (a higher order is in front)
// Canvas space: origin at the centre of the covered screen area, y up, in canvas units; one unit
// is ScaleFactor() pixels. An overlay canvas covers the whole screen; a ScreenSpaceCamera canvas
// covers its camera's pixel rectangle (the whole screen while it has no enabled camera), so the
// scaler sizes it from that rectangle.
//
// A Canvas below another Canvas is part of the outer one (laid out and drawn with it, its own
// fields unused). With a UiSystem in the World, enabled root canvases are laid out and take the
// pointer every frame (see UiSystem.h).
class Canvas final : public Component {
public:
    Canvas() { SetReceivesFrameCalls(false); }

    CanvasRenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { m_renderMode = mode; }
    SceneObject* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(SceneObject* camera) { m_worldCamera = camera; }
    // The enabled Camera on the world camera's object that a ScreenSpaceCamera canvas follows, or
    // nullptr (overlay canvases follow none).
    Camera* FollowedCamera() const;
    float PlaneDistance() const { return m_planeDistance; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // No Canvas on any parent object.
    bool IsRootCanvas() const;

    // The screen area covered, in pixels (see above).
    ScreenRect PixelRect() const;
    // Pixels per canvas unit (the CanvasScaler's factor; 1 without a scaler).
    float ScaleFactor() const;
    // The canvas rectangle in canvas space: centred on the origin, PixelRect's size over ScaleFactor.
    LayoutRect Rect() const;
    Matrix4x4 CanvasToScreenMatrix() const;
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const;
    // The screen's safe area (Screen::SafeArea) in canvas space.
    LayoutRect SafeArea() const;

    // Layout pass: keeps every active node's anchored placement against its parent's current
    // rectangle, lets layout groups arrange their children, and rebuilds the draw list. Run by
    // the UiSystem before pointer routing and before drawing; a renderer may run it again.
    void UpdateLayout();
    // The screen area or the scale differ from those of the last layout pass.
    bool AreaChanged() const;
    // Changes with every layout pass (every new draw list); no two canvases share a stamp.
    uint64_t LayoutStamp() const { return m_layoutStamp; }
    // The enabled graphics of active objects under the canvas, from the last UpdateLayout, in
    // draw order: depth first from the canvas object, children in sibling order, the graphics of
    // one object in component order. Later items are drawn in front.
    const std::vector<CanvasDrawItem>& DrawList() const { return m_drawList; }
    // The frontmost item of the draw list that is a raycast target and contains the pixel, or
    // nullptr.
    const CanvasDrawItem* Raycast(Vector2 screenPoint) const;

    void OnCreate() override;   // adds a RectNode when the object has none
    void OnEnable() override;   // joins the World's UiSystem, if there is one
    void OnDisable() override;
    static void Describe(ComponentType<Canvas>& type);

private:
    void VisitChildren(SceneObject& parent, const LayoutRect& parentRect, const Matrix4x4& parentToScreen);
    void AddGraphics(SceneObject& object, const RectNode* node, const LayoutRect& rect, const Matrix4x4& toScreen);

    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<SceneObject> m_worldCamera;
    float m_planeDistance = 100;
    int m_sortingOrder = 0;
    std::vector<CanvasDrawItem> m_drawList;
    uint64_t m_layoutStamp = 0;
    ScreenRect m_laidOutArea;  // PixelRect and ScaleFactor at the last layout pass
    float m_laidOutScale = 0;
};

}  // namespace engine
