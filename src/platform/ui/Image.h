#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRect.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A rectangle of colour or of a sprite, whole or partly filled (gauges, timers, wipes).
// Configured fields:
//   color, raycastTarget   see Graphic (raycastTarget defaults to true for images)
//   sprite                 name of the picture drawn in the rectangle; empty: plain colour. The
//                          renderer resolves names (built-in shapes, or image files under assets/)
//   imageType              "Simple" (the whole rectangle) or "Filled" (fillAmount of it)
//   fillMethod             "Horizontal", "Vertical" or "Radial360"
//   fillOrigin             where the fill starts, by method:
//                            Horizontal 0 left, 1 right;  Vertical 0 bottom, 1 top;
//                            Radial360  0 bottom, 1 right, 2 top, 3 left (seen on screen)
//   fillClockwise          Radial360 direction; from the bottom, clockwise half a turn fills the
//                          left half
//   fillAmount             0..1, clamped when read and when set
class Image final : public Graphic {
public:
    Kind GetKind() const override { return Kind::Image; }

    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) {
        m_sprite = std::move(sprite);
        Changed();
    }
    bool HasSprite() const { return !m_sprite.empty(); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) {
        m_type = type;
        Changed();
    }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) {
        m_fillMethod = method;
        Changed();
    }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) {
        m_fillOrigin = origin;
        Changed();
    }
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) {
        m_fillClockwise = clockwise;
        Changed();
    }
    float FillAmount() const;
    void SetFillAmount(float amount);

    // The visible part of `rect` (the node's local rectangle) as a polygon in the same space,
    // to be drawn as a triangle fan from its first point: the four corners for a simple image,
    // the filled part otherwise (a radial fill starts at the centre). Empty when nothing shows.
    std::vector<Vector2> VisibleShape(const LayoutRect& rect) const;

    void OnCreate() override;
    static void Describe(ComponentType<Image>& type);

private:
    std::vector<Vector2> RadialShape(const LayoutRect& rect, float amount) const;

    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1;
};

}  // namespace engine
