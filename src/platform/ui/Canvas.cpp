/*
 * Turns a tree of scene objects into a flat list of things to draw in screen pixels, and answers
 * which of them lies under a pixel. The covered pixel area and the scale factor give the canvas
 * rectangle and the canvas-to-screen matrix, and UpdateLayout carries both down the tree,
 * appending draw items parent before child. Raycast reads that stored list, so it sees positions
 * as of the last layout pass. Geometry queries such as Rect and SafeArea are instead worked out
 * afresh on each call.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so this canvas does not count itself; a disabled Canvas on a
    // parent still counts.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetSceneObject().GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::FollowedCamera() const {
    if (m_renderMode != CanvasRenderMode::ScreenSpaceCamera || !m_worldCamera) return nullptr;
    Camera* camera = m_worldCamera->GetComponent<Camera>();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

ScreenRect Canvas::PixelRect() const {
    if (const Camera* camera = FollowedCamera()) return camera->PixelRect();
    const Screen& screen = GetWorld().GetScreen();
    return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1;
    ScreenRect area = PixelRect();
    return scaler->ScaleFactorFor({area.width, area.height});
}

LayoutRect Canvas::Rect() const {
    ScreenRect area = PixelRect();
    Vector2 size = Vector2{area.width, area.height} / ScaleFactor();
    // The minimum corner is minus half the size, which puts the origin in the centre: 2160 x 3840
    // pixels at factor 2 give 1080 x 1920 units from (-540, -960).
    return LayoutRect::FromMinSize(size * -0.5f, size);
}

Matrix4x4 Canvas::CanvasToScreenMatrix() const {
    ScreenRect area = PixelRect();
    float scale = ScaleFactor();
    Vector3 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0};
    // Canvas (0, 0) lands on the centre of the area: with 1080 x 1920 pixels at (0, 0) and factor
    // 2, canvas (10, 0) becomes pixel (560, 960).
    return Matrix4x4::TRS(centre, Quaternion::Identity(), {scale, scale, 1});
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
    Vector3 p = CanvasToScreenMatrix().MultiplyPoint3x4({canvasPoint.x, canvasPoint.y, 0});
    return {p.x, p.y};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) const {
    ScreenRect area = PixelRect();
    Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    // Inverse of CanvasToScreenPoint; the division relies on the factor being above 0.
    return (screenPoint - centre) / ScaleFactor();
}

LayoutRect Canvas::SafeArea() const {
    ScreenRect safe = GetWorld().GetScreen().SafeArea();
    Vector2 lo = ScreenToCanvasPoint({safe.x, safe.y});
    Vector2 hi = ScreenToCanvasPoint({safe.x + safe.width, safe.y + safe.height});
    return LayoutRect::FromMinSize(lo, hi - lo);
}

namespace {
// One counter for every canvas, so that layout stamps are never shared (see LayoutStamp).
uint64_t s_lastLayoutStamp = 0;
}  // namespace

// True before the first pass too, because the remembered scale starts at 0 and a real factor is
// above 0.
bool Canvas::AreaChanged() const { return !(PixelRect() == m_laidOutArea) || ScaleFactor() != m_laidOutScale; }

void Canvas::UpdateLayout() {
    m_drawList.clear();
    // Taken before the early return below, so a pass that leaves the list empty also gets a new
    // stamp; 0 means no pass has run.
    m_layoutStamp = ++s_lastLayoutStamp;
    m_laidOutArea = PixelRect();
    m_laidOutScale = ScaleFactor();
    SceneObject& self = GetSceneObject();
    if (!self.ActiveInHierarchy() || !IsRootCanvas()) return;
    LayoutRect rect = Rect();
    Matrix4x4 toScreen = CanvasToScreenMatrix();
    // The canvas object's own graphics go in first and so lie behind those of its descendants.
    AddGraphics(self, GetComponent<RectNode>(), rect, toScreen);
    VisitChildren(self, rect, toScreen);
}

void Canvas::VisitChildren(SceneObject& parent, const LayoutRect& parentRect, const Matrix4x4& parentToScreen) {
    VerticalLayoutGroup* group = parent.GetComponent<VerticalLayoutGroup>();
    // Must run before the loop, which reads the children's anchors, sizes and positions.
    if (group && group->Enabled()) group->Arrange(parentRect);
    for (Transform* child : parent.GetTransform().Children()) {
        SceneObject& object = child->GetSceneObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) continue;
        RectNode* node = object.GetComponent<RectNode>();
        LayoutRect rect;
        if (node) {
            const VerticalLayoutGroup* stack = object.GetComponent<VerticalLayoutGroup>();
            // The height is fitted before the node's rectangle is computed from its size delta;
            // later, this pass would still use the old height.
            if (stack && stack->Enabled() && stack->FitHeight())
                node->SetSizeDelta({node->SizeDelta().x, stack->PreferredHeight()});
            node->Refresh(parentRect);
            rect = RectNode::RectIn(parentRect, node->AnchorMin(), node->AnchorMax(), node->Pivot(), node->SizeDelta());
        }
        // Built after Refresh, so that the local position matches the parent's current rectangle.
        // An object without a RectNode still passes its transform on, but its children are
        // anchored in a default LayoutRect.
        Matrix4x4 toScreen =
            parentToScreen * Matrix4x4::TRS(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
        AddGraphics(object, node, rect, toScreen);
        VisitChildren(object, rect, toScreen);
    }
}

void Canvas::AddGraphics(SceneObject& object, const RectNode* node, const LayoutRect& rect,
                         const Matrix4x4& toScreen) {
    if (!node) return;  // a graphic draws in its node's rectangle
    // Runs for every node of every canvas twice a frame: no list of the node's graphics is made.
    for (const auto& component : object.Components()) {
        Graphic* graphic = component->IsDestroyRequested() ? nullptr : dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->Enabled()) continue;
        CanvasDrawItem item;
        item.graphic = graphic;
        item.node = node;
        item.canvas = this;
        item.rect = rect;
        item.localToScreen = toScreen;
        item.corners = CornersOf(rect, toScreen);
        item.bounds = BoundsOf(item.corners);
        Vector3 up = toScreen.MultiplyVector({0, 1, 0});
        // The length of the transformed up vector is unaffected by rotation: at scale 2 turned by
        // 90 degrees, up is 2 pixels long sideways and the result is still 2.
        item.pixelScale = std::sqrt(up.x * up.x + up.y * up.y);
        item.order = static_cast<int>(m_drawList.size());
        m_drawList.push_back(item);
    }
}

const CanvasDrawItem* Canvas::Raycast(Vector2 screenPoint) const {
    // Items whose bounds (widened for rounding) miss the point are passed by without the exact test.
    constexpr float SLACK = 0.01f;
    // Walks from the back of the list because later items are in front; the first hit is the
    // frontmost.
    for (auto it = m_drawList.rbegin(); it != m_drawList.rend(); ++it) {
        const ScreenRect& b = it->bounds;
        if (screenPoint.x < b.x - SLACK || screenPoint.x > b.x + b.width + SLACK || screenPoint.y < b.y - SLACK ||
            screenPoint.y > b.y + b.height + SLACK)
            continue;
        if (it->graphic->RaycastTarget() && RectContainsScreenPoint(it->rect, it->localToScreen, screenPoint))
            return &*it;
    }
    return nullptr;
}

void Canvas::OnCreate() {
    // AddGraphics skips objects without a RectNode, so graphics on the canvas object itself depend
    // on this one.
    if (!GetComponent<RectNode>()) GetSceneObject().AddComponent<RectNode>();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Describe(ComponentType<Canvas>& type) {
    type.Field("renderMode", &Canvas::m_renderMode)
        .Field("worldCamera", &Canvas::m_worldCamera)
        .Field("planeDistance", &Canvas::m_planeDistance)
        .Field("sortingOrder", &Canvas::m_sortingOrder);
}

}  // namespace engine
