#pragma once

#include <cstdint>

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
    void SetColor(const Color& color) {
        if (m_color == color) return;
        m_color = color;
        Changed();
    }
    // Whether pointer routing may stop at this element; a hit on it keeps the pointer from
    // whatever lies behind (other elements, other canvases, the 3D scene).
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) {
        if (m_raycastTarget == target) return;
        m_raycastTarget = target;
        Changed();
    }
    // Changes with every change of what the element draws, so that a renderer can keep what it
    // made of it while it stays the same. No two graphics share a version.
    uint64_t Version() const { return m_version; }

    // The RectNode of this object (added when the graphic is created, if missing).
    RectNode* Node() const;

    void OnCreate() override;
    // Joining or leaving the draw list changes its canvas's layout.
    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() : m_version(NextVersion()) { SetReceivesFrameCalls(false); }
    void Changed() { m_version = NextVersion(); }
    template <class T>
    static void DescribeGraphic(ComponentType<T>& type) {
        type.Field("color", &Graphic::m_color).Field("raycastTarget", &Graphic::m_raycastTarget);
    }

    Color m_color = Color::White();
    bool m_raycastTarget = true;

private:
    static uint64_t NextVersion();

    uint64_t m_version;
};

}  // namespace engine
