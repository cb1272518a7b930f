#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class RectNode;

// Base of the canvas elements that draw (Image, Text): a colour and whether the element catches
// the pointer. Drawn in its object's RectNode rectangle when the object is under a canvas; the
// draw order is the canvas's depth-first walk in sibling order (see Canvas::DrawList).
class Graphic : public Component {
public:
    enum class Kind { Image, Text };
    virtual Kind GetKind() const = 0;

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    // Whether pointer routing may stop at this element; a hit on it keeps the pointer from
    // whatever lies behind (other elements, other canvases, the 3D scene).
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    // The RectNode of this object (added when the graphic is created, if missing).
    RectNode* Node() const;

    void OnCreate() override;

protected:
    Graphic() { SetReceivesFrameCalls(false); }
    template <class T>
    static void DescribeGraphic(ComponentType<T>& type) {
        type.Field("color", &Graphic::m_color).Field("raycastTarget", &Graphic::m_raycastTarget);
    }

    Color m_color = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace engine
