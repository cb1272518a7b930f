#pragma once

#include <array>
#include <optional>

#include "platform/app/Screen.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/TransformWatch.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/LayoutRect.h"

namespace engine {

class Canvas;

// The layout rectangle of a canvas UI element, placed in its parent's rectangle by anchors.
//
// Spaces. A node's local space has its origin at its pivot; its rectangle (Rect) is given there,
// in canvas units, before its own Transform scale. The node's Transform local position is where
// its pivot sits in the parent's local space, so animations, tweens and code that move the
// Transform move the element. Canvas space is the local space of the root canvas (origin at the
// centre of the screen area, y up); screen space is pixels with the origin at the bottom left.
//
// Placement (as a designer writes it, all in canvas units):
//   anchorMin, anchorMax   fractions of the parent's rectangle (0,0 lower left .. 1,1 upper right)
//                          that the element's corners follow; equal anchors pin a point
//   pivot                  the point of the element's own rectangle (fractions) that is placed
//   sizeDelta              size added to the anchors' span (the whole size for equal anchors)
//   anchoredPosition       position of the pivot relative to the anchors' reference point (the
//                          point of the anchor rectangle at the pivot's fractions)
//   offsetMin, offsetMax   optional instead of sizeDelta/anchoredPosition: the lower-left and the
//                          upper-right corner relative to the lower-left and upper-right anchor
// The anchored position is kept when the parent's rectangle changes size (a resized screen, a
// parent's size change), when the anchors or pivot change and when the node is re-parented: the
// Transform's local x, y follow at the next layout pass (Canvas::UpdateLayout, run before pointer
// routing and drawing) or at once for changes made through this class. A template's "position"
// x, y of a UI object are replaced by the anchored placement when the node is created; z is kept.
//
// A Graphic, a Canvas or a layout group adds a RectNode to its object when it has none. The
// RectNode of a root canvas is sized by the canvas (its own fields are ignored).
class RectNode final : public Component {
public:
    RectNode();

    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 Pivot() const { return m_pivot; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    Vector2 AnchoredPosition() const;
    Vector2 OffsetMin() const { return AnchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot); }
    Vector2 OffsetMax() const { return AnchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot); }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 size);
    void SetAnchoredPosition(Vector2 position);
    // Moves the lower-left (upper-right) corner, keeping the other corner where it is.
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The rectangle in local space (origin at the pivot), canvas units. Computed now from the
    // parents' sizes; a parent without a RectNode counts as an empty rectangle at its origin.
    LayoutRect Rect() const;
    // The parent's rectangle in the parent's local space.
    LayoutRect ParentRect() const;
    // The root canvas this node is laid out in, or nullptr when it is under none.
    Canvas* RootCanvas() const;
    // Local units to canvas space through every Transform between this node and the root canvas
    // (the canvas object's own Transform is not part of it). Computed now.
    Matrix4x4 LocalToCanvasMatrix() const;
    // Local units to screen pixels (x, y; z unused); identity scale when under no canvas.
    Matrix4x4 LocalToScreenMatrix() const;
    // The rectangle's corners in pixels: lower left, upper left, upper right, lower right.
    std::array<Vector2, 4> ScreenCorners() const;
    // The axis-aligned pixel bounds of those corners.
    ScreenRect ScreenBounds() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    void OnCreate() override;
    // While enabled, the node's transform is watched for the UiSystem's layout (see UiSystem.h).
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;
    static void Describe(ComponentType<RectNode>& type);

    // Size of a rectangle with these anchors and sizeDelta inside a parent of `parentSize`, and
    // the reference point the anchored position is measured from (parent's local space).
    static LayoutRect RectIn(const LayoutRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                             Vector2 sizeDelta);
    static Vector2 ReferencePoint(const LayoutRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);

private:
    friend class Canvas;

    // Layout pass step: keeps the anchored position against the parent's current rectangle.
    void Refresh(const LayoutRect& parentRect);
    void Place(const LayoutRect& parentRect);
    Canvas* DrivingCanvas() const;  // a root canvas on this object sizes this node
    void MoveLocalXY(Vector2 xy);
    void LayoutChanged();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_anchoredPosition;               // the placement until the node is placed
    std::optional<Vector2> m_configOffsetMin;  // "offsetMin" of a template, applied when created
    std::optional<Vector2> m_configOffsetMax;
    bool m_placed = false;
    Vector2 m_referencePoint;  // the reference point the Transform's local x, y are measured from
    TransformWatch m_watch;
};

// Geometry shared by nodes and canvas draw items: the corners of a local rectangle in pixels
// (lower left, upper left, upper right, lower right), their bounds, and a hit test.
std::array<Vector2, 4> CornersOf(const LayoutRect& rect, const Matrix4x4& toScreen);
ScreenRect BoundsOf(const std::array<Vector2, 4>& corners);
bool RectContainsScreenPoint(const LayoutRect& rect, const Matrix4x4& toScreen, Vector2 screenPoint);

// An optional 2D field: [x, y], or absent.
template <>
struct FieldCodec<std::optional<Vector2>> {
    static FieldAssign<std::optional<Vector2>> Compile(const nlohmann::json& v, CompileContext& ctx) {
        auto f = detail::ReadFloats(v, ctx, 2, 2);
        return detail::AssignConstant(std::optional<Vector2>(Vector2{f[0], f[1]}));
    }
};

}  // namespace engine
