/*
 * Refills one RenderFrame in place, between a Begin that resets the per-frame lists and an End
 * that closes the line list. Line strips are recycled by a running count, so the frame's line list
 * has its right length only after End.
 */
#include "platform/render/RenderFrameBuilder.h"

namespace engine {

void RenderFrameBuilder::Begin(int width, int height, long frameCount) {
    m_frame.width = width;
    m_frame.height = height;
    m_frame.frame = frameCount;
    m_frame.cameras.clear();
    m_frame.light = LightState{};
    m_frame.particles.clear();
    m_frame.sprites.clear();
    // Lines keep their point vectors' capacity: only the count is reset.
    m_lineCount = 0;
}

void RenderFrameBuilder::End() { m_frame.lines.resize(m_lineCount); }

void RenderFrameBuilder::AddGroundSprite(const Vector3& centre, float size, const Color& color, int layer, float softness) {
    const float h = size * 0.5f;
    SpriteQuad quad;
    quad.corners[0] = centre + Vector3{-h, 0, -h};
    quad.corners[1] = centre + Vector3{h, 0, -h};
    quad.corners[2] = centre + Vector3{h, 0, h};
    quad.corners[3] = centre + Vector3{-h, 0, h};
    quad.color = color;
    quad.round = true;
    quad.layer = layer;
    quad.softness = softness;
    m_frame.sprites.push_back(quad);
}

// Reuses a strip of the last frame before growing the list. Growing may move the strips, so the
// returned reference holds only until the next call.
LineStrip& RenderFrameBuilder::NewLine() {
    if (m_lineCount == m_frame.lines.size()) m_frame.lines.emplace_back();
    LineStrip& line = m_frame.lines[m_lineCount++];
    line.points.clear();
    line.widths.clear();
    return line;
}

void RenderFrameBuilder::OfferLight(const LightState& light) {
    if (!m_frame.light.present) m_frame.light = light;
}

}  // namespace engine
