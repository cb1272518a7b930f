#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectNode.h"

namespace ZDCore::UI {

// Keeps the pop-up area inside the screen's safe area, and shows the canvas background.
//
// Configured fields:
//   m_canvas             the rectangle fitted to the safe area (a node below the canvas: a root
//                        canvas sizes its own rectangle); usually this object's RectNode
//   m_backgroundImage    shows m_bgSprite, or is hidden when m_bgSprite is empty
//   m_bgSprite           sprite name
//   m_useTopSafeArea, m_useBottomSafeArea   which edges follow the safe area (both by default)
// On its first frame, and whenever the children of its object change, the rectangle is stretched
// over its parent and, when the safe area starts above the screen's bottom edge, its lower and
// upper edges are moved in by the safe area's margins (scaled from pixels to the parent's height).
class ZandrelCanvas : public engine::Component {
public:
    static void Describe(engine::ComponentType<ZandrelCanvas>& type);

    void OnFirstFrame() override;
    void OnTransformChildrenChanged() override;

    // Fits the rectangle now.
    void ApplySafeArea();

private:
    engine::Ref<engine::RectNode> m_canvas;
    engine::Ref<engine::Image> m_backgroundImage;
    std::string m_bgSprite;
    bool m_useTopSafeArea = true;
    bool m_useBottomSafeArea = true;
    engine::Ref<engine::RectNode> rect;
};

}  // namespace ZDCore::UI
