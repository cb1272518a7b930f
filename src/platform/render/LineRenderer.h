#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponent.h"

namespace engine {

// A polyline drawn as a flat ribbon that faces the camera, unlit. Its colour runs from
// startColor to endColor along the line, times the material's _Color x _BaseColor when a material
// is set. Its width at a point is the width curve's value at that point's position along the
// line (0 first point, 1 last, by point index), or, without a curve, startWidth to endWidth.
// Configured fields: "positions", "useWorldSpace" (else the points are in the object's local
// space), "startWidth", "endWidth", "widthCurve" (list of [time, width] keys, linear between
// keys), "startColor", "endColor", "material".
class LineRenderer final : public RenderComponent {
public:
    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    // New points are at the origin; fewer drops the last ones. Negative counts read as 0.
    void SetPositionCount(int count);
    // Index outside 0..count-1 throws std::out_of_range.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return m_positions; }

    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

    void SetWidth(float start, float end);
    float StartWidth() const { return m_startWidth; }
    float EndWidth() const { return m_endWidth; }
    // Keys (time 0..1, width); empty: startWidth..endWidth.
    void SetWidthCurve(std::vector<Vector2> keys) { m_widthCurve = std::move(keys); }
    const std::vector<Vector2>& WidthCurve() const { return m_widthCurve; }
    // Width at position t (0..1) along the line.
    float WidthAt(float t) const;

    void SetColors(const Color& start, const Color& end);
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    void Collect(RenderFrameBuilder& builder) const override;

    static void Describe(ComponentType<LineRenderer>& type);

private:
    std::vector<Vector3> m_positions;
    bool m_useWorldSpace = true;
    float m_startWidth = 0.1f;  // world units
    float m_endWidth = 0.1f;
    std::vector<Vector2> m_widthCurve;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    std::shared_ptr<Material> m_material;
};

}  // namespace engine
