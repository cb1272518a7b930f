/*
 * Walks a frame's lists once per camera and tallies the draw calls they would cost, without
 * touching a graphics API. Draw only forwards to the static Count, which keeps no state between
 * frames.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/render/CanvasRuns.h"

namespace engine {

RenderStats NullRenderBackend::Draw(const RenderFrame& frame) { return Count(frame); }

RenderStats NullRenderBackend::Count(const RenderFrame& frame) {
    RenderStats stats;
    stats.cameras = static_cast<int>(frame.cameras.size());
    for (const CameraView& camera : frame.cameras) {
        for (const MeshBatch& batch : frame.batches) {
            // Totals add up over cameras: a batch of 10 instances seen by two cameras gives 2 mesh
            // draw calls and 20 instances.
            if (batch.instances.empty() || !camera.Draws(batch.layer)) continue;
            ++stats.meshDrawCalls;
            stats.instances += static_cast<int>(batch.instances.size());
        }
        bool anyLine = false;
        for (const LineStrip& line : frame.lines) {
            // A strip needs two points to have a segment; a shorter one neither counts nor causes
            // a line call.
            if (line.points.size() < 2 || !camera.Draws(line.layer)) continue;
            anyLine = true;
            ++stats.lineStrips;
        }
        bool anySprite = false;
        for (const SpriteQuad& s : frame.sprites) {
            if (!camera.Draws(s.layer)) continue;
            anySprite = true;
            ++stats.sprites;
        }
        bool anyParticle = false;
        for (const ParticleSprite& p : frame.particles) {
            if (!camera.Draws(p.layer)) continue;
            anyParticle = true;
            ++stats.particles;
        }
        stats.drawCalls += (anyLine ? 1 : 0) + (anySprite ? 1 : 0) + (anyParticle ? 1 : 0);
    }
    for (const UiItem& item : frame.ui) (item.kind == UiItem::Kind::Image ? stats.uiImages : stats.uiLabels)++;
    // meshDrawCalls already sums over the cameras, so it is added once, after the loop. The canvas
    // costs one call per run, however many cameras there are.
    stats.drawCalls += stats.meshDrawCalls + static_cast<int>(CanvasRuns(frame.ui).size());
    return stats;
}

}  // namespace engine
