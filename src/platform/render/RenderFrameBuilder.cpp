/*
 * Fills one reused RenderFrame: Begin empties it, the add calls append, and End trims what went
 * unused, in that order. Batches outlive Begin with their instances emptied, so the indices in
 * m_batchIndex hold until End removes a batch.
 */
#include "platform/render/RenderFrameBuilder.h"

#include <functional>


namespace engine {

size_t RenderFrameBuilder::BatchKeyHash::operator()(const BatchKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<uint64_t>()(k.batchId) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ (static_cast<size_t>(k.layer) << 1) ^ static_cast<size_t>(k.castsShadows);
}

void RenderFrameBuilder::Begin(int width, int height, long frameCount) {
    m_frame.width = width;
    m_frame.height = height;
    m_frame.frame = frameCount;
    m_frame.cameras.clear();
    // Clears `present`, so that the first light offered in the new frame is taken.
    m_frame.light = LightState{};
    for (MeshBatch& batch : m_frame.batches) batch.instances.clear();
    m_frame.particles.clear();
    m_frame.sprites.clear();
    m_frame.ui.clear();
    // Lines keep their point vectors' capacity: only the count is reset.
    m_lineCount = 0;
}

void RenderFrameBuilder::End() {
    // Cuts off strips left from a busier frame: with 5 before and 3 now, the last 2 go.
    m_frame.lines.resize(m_lineCount);
    bool anyEmpty = false;
    for (const MeshBatch& batch : m_frame.batches) anyEmpty = anyEmpty || batch.instances.empty();
    if (!anyEmpty) return;
    std::erase_if(m_frame.batches, [](const MeshBatch& b) { return b.instances.empty(); });
    // Erasing moves later batches down, so the whole index is rebuilt: when B of A, B, C is empty,
    // C goes from 2 to 1.
    m_batchIndex.clear();
    for (size_t i = 0; i < m_frame.batches.size(); ++i) {
        const MeshBatch& b = m_frame.batches[i];
        m_batchIndex[{b.mesh, b.batchId, b.layer, b.castsShadows}] = i;
    }
    // The remembered index may now name another batch or none; SIZE_MAX sends the next instance
    // through the map.
    m_lastIndex = SIZE_MAX;
}

size_t RenderFrameBuilder::BatchIndex(const BatchKey& key) {
    // The value offered is the slot a new batch will take, so each added key must be followed by
    // exactly one push_back to keep map and vector in step.
    auto [it, added] = m_batchIndex.try_emplace(key, m_frame.batches.size());
    if (added) {
        MeshBatch batch;
        batch.mesh = key.mesh;
        batch.batchId = key.batchId;
        batch.layer = key.layer;
        batch.castsShadows = key.castsShadows;
        m_frame.batches.push_back(std::move(batch));
    }
    m_lastKey = key;
    m_lastIndex = it->second;
    return it->second;
}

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

LineStrip& RenderFrameBuilder::NewLine() {
    // Grows only when no old strip is left to reuse. Growing can move the strips, so a returned
    // reference is good only until the next NewLine.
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
