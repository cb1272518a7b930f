/*
 * Holds a polyline's points, widths and colours and, on Collect, turns them into a LineStrip in
 * world space. Collect walks the points, asks WidthAt for a width at each one, and sets the two
 * end colours once for the whole strip. The point accessors check their index, so the count must
 * be set before points are written one by one.
 */
#include "platform/render/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// The sign is tested before the cast, because a negative int turned into size_t would ask for an
// enormous vector.
void LineRenderer::SetPositionCount(int count) { m_positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount())
        throw std::out_of_range("LineRenderer::SetPosition: index " + std::to_string(index) + " of " +
                                std::to_string(PositionCount()) + " points");
    m_positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount())
        throw std::out_of_range("LineRenderer::GetPosition: index " + std::to_string(index) + " of " +
                                std::to_string(PositionCount()) + " points");
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetWidth(float start, float end) {
    m_startWidth = start;
    m_endWidth = end;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    m_startColor = start;
    m_endColor = end;
}

float LineRenderer::WidthAt(float t) const {
    // Without a curve t is not clamped, so values outside 0..1 extrapolate past the end widths.
    if (m_widthCurve.empty()) return m_startWidth + (m_endWidth - m_startWidth) * t;
    if (t <= m_widthCurve.front().x) return m_widthCurve.front().y;
    // Finds the first key at or after t, which needs keys in ascending time. Of two keys at the
    // same time, the first gives the width at that instant and the second starts the next stretch,
    // making a step.
    for (size_t i = 1; i < m_widthCurve.size(); ++i) {
        const Vector2& a = m_widthCurve[i - 1];
        const Vector2& b = m_widthCurve[i];
        if (t > b.x) continue;
        float span = b.x - a.x;
        // With keys (0, 1) and (0.5, 3), t = 0.25 gives 1 + 2 * 0.25 / 0.5 = 2.
        return span <= 0 ? b.y : a.y + (b.y - a.y) * (t - a.x) / span;
    }
    return m_widthCurve.back().y;
}

void LineRenderer::Collect(RenderFrameBuilder& builder) const {
    // Leaving before NewLine keeps empty strips out of the frame, and two or more points keep
    // `last` at 1 or above for the division below.
    if (m_positions.size() < 2) return;
    LineStrip& line = builder.NewLine();
    const Transform& transform = GetTransform();
    const float last = static_cast<float>(m_positions.size() - 1);
    for (size_t i = 0; i < m_positions.size(); ++i) {
        // Only the position is transformed; widths are passed on as they are, so the object's
        // scale does not thicken the line.
        line.points.push_back(m_useWorldSpace ? m_positions[i] : transform.TransformPoint(m_positions[i]));
        line.widths.push_back(WidthAt(static_cast<float>(i) / last));
    }
    Color tint = m_material ? m_material->Albedo() : Color::White();
    line.startColor = m_startColor * tint;
    line.endColor = m_endColor * tint;
    line.layer = GetSceneObject().Layer();
}

void LineRenderer::Describe(ComponentType<LineRenderer>& type) {
    type.Field("positions", &LineRenderer::m_positions)
        .Field("useWorldSpace", &LineRenderer::m_useWorldSpace)
        .Field("startWidth", &LineRenderer::m_startWidth)
        .Field("endWidth", &LineRenderer::m_endWidth)
        .Field("widthCurve", &LineRenderer::m_widthCurve)
        .Field("startColor", &LineRenderer::m_startColor)
        .Field("endColor", &LineRenderer::m_endColor)
        .Field("material", &LineRenderer::m_material);
}

}  // namespace engine
