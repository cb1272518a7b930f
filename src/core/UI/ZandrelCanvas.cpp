/*
 * Sets up the background once on the first frame, then fits a rectangle to the screen's safe area.
 * The fit starts from a full stretch each time, so repeated calls do not add up.
 */
#include "core/UI/ZandrelCanvas.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace ZDCore::UI {

void ZandrelCanvas::Describe(engine::ComponentType<ZandrelCanvas>& type) {
    type.Field("m_canvas", &ZandrelCanvas::m_canvas)
        .Field("m_backgroundImage", &ZandrelCanvas::m_backgroundImage)
        .Field("m_bgSprite", &ZandrelCanvas::m_bgSprite)
        .Field("m_useTopSafeArea", &ZandrelCanvas::m_useTopSafeArea)
        .Field("m_useBottomSafeArea", &ZandrelCanvas::m_useBottomSafeArea);
}

void ZandrelCanvas::OnFirstFrame() {
    // ApplySafeArea works on `rect` and does nothing while it is null, so this must precede the
    // call below.
    if (m_canvas) rect = m_canvas;
    if (engine::Image* background = m_backgroundImage.Get()) {
        if (!m_bgSprite.empty())
            background->SetSprite(m_bgSprite);
        else
            background->GetSceneObject().SetActive(false);
    }
    ApplySafeArea();
}

void ZandrelCanvas::OnTransformChildrenChanged() { ApplySafeArea(); }

void ZandrelCanvas::ApplySafeArea() {
    engine::RectNode* node = rect.Get();
    if (!node) return;
    // The stretch must come before the height is read below, or earlier insets would shrink it.
    node->SetAnchorMin({0, 0});
    node->SetAnchorMax({1, 1});
    node->SetOffsetMin({0, 0});
    node->SetOffsetMax({0, 0});
    const engine::Screen& screen = GetWorld().GetScreen();
    engine::ScreenRect safe = screen.SafeArea();
    if (safe.y <= 0) return;
    float height = node->Rect().height;
    float screenHeight = static_cast<float>(screen.Height());
    // With a 2000 pixel screen, a safe area at y 100 of height 1800 and a node height of 1000, the
    // bottom offset is 50 and the top offset is 1900 / 2000 * 1000 - 1000 = -50.
    if (m_useBottomSafeArea) node->SetOffsetMin({0, safe.y / screenHeight * height});
    if (m_useTopSafeArea) node->SetOffsetMax({0, (safe.y + safe.height) / screenHeight * height - height});
}

}  // namespace ZDCore::UI
