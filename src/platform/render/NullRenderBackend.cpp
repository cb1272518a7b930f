#include "platform/render/NullRenderBackend.h"

#include "platform/render/CanvasRuns.h"

namespace engine {

namespace {
bool Draws(const CameraView& camera, int layer) { return (camera.cullingMask >> layer) & 1u; }
}  // namespace

RenderStats NullRenderBackend::Draw(const RenderFrame& frame) { return Count(frame); }

RenderStats NullRenderBackend::Count(const RenderFrame& frame) {
    RenderStats stats;
    stats.cameras = static_cast<int>(frame.cameras.size());
    for (const CameraView& camera : frame.cameras) {
        for (const MeshBatch& batch : frame.batches) {
            if (batch.instances.empty() || !Draws(camera, batch.layer)) continue;
            ++stats.meshDrawCalls;
            stats.instances += static_cast<int>(batch.instances.size());
        }
        bool anyLine = false;
        for (const LineStrip& line : frame.lines) {
            if (line.points.size() < 2 || !Draws(camera, line.layer)) continue;
            anyLine = true;
            ++stats.lineStrips;
        }
        bool anySprite = false;
        for (const SpriteQuad& s : frame.sprites) {
            if (!Draws(camera, s.layer)) continue;
            anySprite = true;
            ++stats.sprites;
        }
        bool anyParticle = false;
        for (const ParticleSprite& p : frame.particles) {
            if (!Draws(camera, p.layer)) continue;
            anyParticle = true;
            ++stats.particles;
        }
        stats.drawCalls += (anyLine ? 1 : 0) + (anySprite ? 1 : 0) + (anyParticle ? 1 : 0);
    }
    for (const UiItem& item : frame.ui) (item.kind == UiItem::Kind::Image ? stats.uiImages : stats.uiLabels)++;
    stats.drawCalls += stats.meshDrawCalls + static_cast<int>(CanvasRuns(frame.ui).size());
    return stats;
}

}  // namespace engine
