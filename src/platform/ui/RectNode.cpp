/*
 * Places a UI element in its parent's rectangle and converts its geometry to canvas space and
 * pixels. Sizes are computed on demand by walking up the parents, while the position lives in the
 * Transform once the node is placed. Before that, m_anchoredPosition holds it; afterwards it is
 * the Transform's local x, y minus m_referencePoint, so that point must change together with the
 * Transform. Setters request a layout pass through the UiSystem, and Refresh moves the node when
 * its reference point has shifted.
 */
#include "platform/ui/RectNode.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace engine {

RectNode::RectNode() { SetReceivesFrameCalls(false); }

// Only the parent's size matters here, not its position. In an 800 x 600 parent, anchors (0,0) to
// (1,1) with sizeDelta (-20,-20) give 780 x 580; a centred pivot puts the lower-left corner at
// (-390,-290).
LayoutRect RectNode::RectIn(const LayoutRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 sizeDelta) {
    Vector2 size = Vector2::Scale(parent.Size(), anchorMax - anchorMin) + sizeDelta;
    return LayoutRect::FromMinSize(-Vector2::Scale(pivot, size), size);
}

// For a parent from (-400,-300) sized 800 x 600, anchors (0,0) to (1,0) and a centred pivot give
// the fractions (0.5,0), hence the point (0,-300).
Vector2 RectNode::ReferencePoint(const LayoutRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parent.Min() + Vector2::Scale(parent.Size(), anchor);
}

Canvas* RectNode::DrivingCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

// Recurses through ParentRect until it meets a root canvas or a parent without a RectNode. Nothing
// is cached, so the cost grows with the depth.
LayoutRect RectNode::Rect() const {
    if (Canvas* canvas = DrivingCanvas()) return canvas->Rect();
    return RectIn(ParentRect(), m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta);
}

LayoutRect RectNode::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    if (!parent) return {};
    RectNode* node = parent->GetSceneObject().GetComponent<RectNode>();
    // With an empty parent rectangle the anchors' span is zero, and the node's size is just its
    // sizeDelta.
    return node ? node->Rect() : LayoutRect{};
}

Vector2 RectNode::AnchoredPosition() const {
    // Once placed, the stored field is no longer updated and the Transform is the source, so
    // outside moves of the Transform show up here.
    if (!m_placed) return m_anchoredPosition;
    const Vector3& local = GetTransform().LocalPosition();
    return Vector2{local.x, local.y} - m_referencePoint;
}

void RectNode::SetSizeDelta(Vector2 size) {
    if (m_sizeDelta == size) return;
    // The reference point does not depend on the node's own size, so unlike the anchor and pivot
    // setters this one needs no Refresh.
    m_sizeDelta = size;
    LayoutChanged();
}

void RectNode::SetAnchoredPosition(Vector2 position) {
    if (!m_placed) {
        if (m_anchoredPosition == position) return;
        m_anchoredPosition = position;
        LayoutChanged();
        return;
    }
    MoveLocalXY(m_referencePoint + position);
}

void RectNode::SetAnchorMin(Vector2 anchor) {
    if (m_anchorMin == anchor) return;
    m_anchorMin = anchor;
    LayoutChanged();
    // Refresh still finds the old m_referencePoint and can therefore carry the anchored position
    // over to the new anchors.
    if (m_placed) Refresh(ParentRect());
}

void RectNode::SetAnchorMax(Vector2 anchor) {
    if (m_anchorMax == anchor) return;
    m_anchorMax = anchor;
    LayoutChanged();
    if (m_placed) Refresh(ParentRect());
}

void RectNode::SetPivot(Vector2 pivot) {
    if (m_pivot == pivot) return;
    m_pivot = pivot;
    LayoutChanged();
    if (m_placed) Refresh(ParentRect());
}

void RectNode::SetOffsetMin(Vector2 offset) {
    // Must be taken before m_sizeDelta changes, since OffsetMin depends on it.
    Vector2 change = offset - OffsetMin();
    if (change == Vector2{}) return;
    m_sizeDelta -= change;
    LayoutChanged();
    // The pivot shifts by the part of the change that keeps the upper-right corner still. With
    // left 0, right 100 and pivot 0.5, moving left to 20 gives size 80 and moves the pivot from 50
    // to 60, so right stays 100.
    SetAnchoredPosition(AnchoredPosition() + Vector2::Scale(change, Vector2::One() - m_pivot));
}

void RectNode::SetOffsetMax(Vector2 offset) {
    Vector2 change = offset - OffsetMax();
    if (change == Vector2{}) return;
    m_sizeDelta += change;
    LayoutChanged();
    // Mirror case: moving right from 100 to 120 gives size 120 and pivot 60, so left stays 0.
    SetAnchoredPosition(AnchoredPosition() + Vector2::Scale(change, m_pivot));
}

void RectNode::OnCreate() {
    // Offsets go in before Place: until then they edit the stored anchored position, which Place
    // uses. Each setter keeps the other corner, so both can be applied in turn.
    if (m_configOffsetMin) SetOffsetMin(*m_configOffsetMin);
    if (m_configOffsetMax) SetOffsetMax(*m_configOffsetMax);
    if (!DrivingCanvas()) Place(ParentRect());
}

void RectNode::OnEnable() {
    if (UiSystem* ui = UiSystem::Find(GetWorld())) {
        m_watch.Start(GetTransform(), ui->LayoutMoves());
        ui->LayoutChanged();
    }
}

void RectNode::OnDisable() {
    m_watch.Stop();
    LayoutChanged();
}

void RectNode::OnTransformChildrenChanged() { LayoutChanged(); }

void RectNode::LayoutChanged() {
    if (UiSystem* ui = UiSystem::Find(GetWorld())) ui->LayoutChanged();
}

void RectNode::Place(const LayoutRect& parentRect) {
    m_referencePoint = ReferencePoint(parentRect, m_anchorMin, m_anchorMax, m_pivot);
    // Overwrites whatever local x, y the Transform had; from the next line on, that Transform is
    // what AnchoredPosition reads.
    MoveLocalXY(m_referencePoint + m_anchoredPosition);
    m_placed = true;
}

void RectNode::Refresh(const LayoutRect& parentRect) {
    if (!m_placed) {
        Place(parentRect);
        return;
    }
    Vector2 reference = ReferencePoint(parentRect, m_anchorMin, m_anchorMax, m_pivot);
    // An unmoved reference point leaves the Transform alone, including any offset an animation
    // gave it.
    if (reference == m_referencePoint) return;
    // Read before m_referencePoint is replaced, because AnchoredPosition subtracts it. If the
    // reference x goes from 400 to 500 with the Transform at 390, the anchored x of -10 is kept
    // and the node moves to 490.
    Vector2 anchored = AnchoredPosition();
    m_referencePoint = reference;
    MoveLocalXY(reference + anchored);
}

void RectNode::MoveLocalXY(Vector2 xy) {
    Transform& t = GetTransform();
    const Vector3& local = t.LocalPosition();
    // Writes only on a real difference, and keeps z.
    if (local.x != xy.x || local.y != xy.y) t.SetLocalPosition({xy.x, xy.y, local.z});
}

Canvas* RectNode::RootCanvas() const {
    // Starts at the node's own object, so a node beside a root canvas finds that one.
    for (Transform* t = &GetTransform(); t; t = t->Parent()) {
        Canvas* canvas = t->GetSceneObject().GetComponent<Canvas>();
        if (canvas && canvas->IsRootCanvas()) return canvas;
    }
    return nullptr;
}

Matrix4x4 RectNode::LocalToCanvasMatrix() const {
    Canvas* root = RootCanvas();
    const Transform* stop = root ? &root->GetTransform() : nullptr;
    Matrix4x4 m;
    // Each parent is multiplied on the left, so a point passes through the innermost Transform
    // first. Without a root canvas the walk runs to the top of the hierarchy.
    for (const Transform* t = &GetTransform(); t && t != stop; t = t->Parent())
        m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * m;
    return m;
}

Matrix4x4 RectNode::LocalToScreenMatrix() const {
    Canvas* root = RootCanvas();
    return root ? root->CanvasToScreenMatrix() * LocalToCanvasMatrix() : LocalToCanvasMatrix();
}

std::array<Vector2, 4> RectNode::ScreenCorners() const {
    return CornersOf(Rect(), LocalToScreenMatrix());
}

ScreenRect RectNode::ScreenBounds() const { return BoundsOf(ScreenCorners()); }

bool RectNode::ContainsScreenPoint(Vector2 screenPoint) const {
    return RectContainsScreenPoint(Rect(), LocalToScreenMatrix(), screenPoint);
}

std::array<Vector2, 4> CornersOf(const LayoutRect& rect, const Matrix4x4& toScreen) {
    auto at = [&](float x, float y) {
        Vector3 p = toScreen.MultiplyPoint3x4({x, y, 0});
        return Vector2{p.x, p.y};
    };
    Vector2 lo = rect.Min(), hi = rect.Max();
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

ScreenRect BoundsOf(const std::array<Vector2, 4>& corners) {
    // Seeded from a real corner, not from zero, so bounds away from the origin do not stretch to
    // it.
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectContainsScreenPoint(const LayoutRect& rect, const Matrix4x4& toScreen, Vector2 screenPoint) {
    // Taking the pixel back to local space tests a rectangle turned in the screen plane against
    // its own edges, not its larger pixel bounds.
    Vector3 local = toScreen.Inverse().MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
    return rect.Contains({local.x, local.y});
}

void RectNode::Describe(ComponentType<RectNode>& type) {
    type.Field("anchorMin", &RectNode::m_anchorMin)
        .Field("anchorMax", &RectNode::m_anchorMax)
        .Field("pivot", &RectNode::m_pivot)
        .Field("sizeDelta", &RectNode::m_sizeDelta)
        .Field("anchoredPosition", &RectNode::m_anchoredPosition)
        .Field("offsetMin", &RectNode::m_configOffsetMin)
        .Field("offsetMax", &RectNode::m_configOffsetMax);
}

}  // namespace engine
